// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "MatrixDevice.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tarvola::platform {
class Navigator;
}
namespace tarvola::testing {
class FakeGameServer;
class FakeSite;
} // namespace tarvola::testing
namespace tarvola::views {
class Main;
}

namespace tarvola::screens {

/**
 * One picture of the matrix in the making: a fresh program (its own store folder, services and
 * player directory) on one emulated device in one language, with a navigator of the device's
 * logical size and local stand-ins for the game server and the site. A scene drives it into the
 * state to be drawn; the runner grabs the navigator afterwards. Lives for one picture.
 */
class Shot
{
public:
    Shot(const MatrixDevice &device, const QString &locale);
    ~Shot();
    Shot(const Shot &) = delete;
    Shot &operator=(const Shot &) = delete;

    const MatrixDevice &device() const { return _device; }
    QString locale() const { return _locale; }
    bool isTablet() const;
    platform::Navigator &nav() { return *_nav; }
    /** The stand-in site, for scenes that give it replies of their own. */
    testing::FakeSite &site() { return *_site; }

    /** Lets slides, flights and deferred layouts finish. */
    void settle();
    /** The navigator as the device shows it, in device pixels. */
    QImage grab();

    /** Stores a signed-in site account of the demo player, as the site sign-in leaves it. */
    void storeSignedIn();

    /** Pushes the game screen, connected to the stand-in server, logged in, directory loaded. */
    views::Main *pushMain();
    /** Sends one server message to the game screen and waits until it has been routed. */
    void send(const QJsonObject &message);
    /** The same, from JSON text. */
    void send(const char *json);
    views::Main *main() const { return _main; }

    /** The signed-in player's id and the ids of the other players the stand-in site knows. */
    static QString ownId();
    static QStringList playerIds();

private:
    void serveSite();

    const MatrixDevice &_device;
    QString _locale;
    QTemporaryDir _data;
    std::unique_ptr<testing::FakeGameServer> _server;
    std::unique_ptr<testing::FakeSite> _site;
    std::unique_ptr<platform::Navigator> _nav;
    views::Main *_main = nullptr;
};

} // namespace tarvola::screens
