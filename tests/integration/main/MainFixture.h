// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "FakeGameServer.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/PlayerInfo.h"
#include "platform/Navigator.h"
#include "views/Main.h"

#include <QTcpServer>

namespace tarvola::testing {

/** A signed-in record as a sign-in screen hands it to the game screen. */
inline app::PlayerInfo validInfo(int authLength = 32)
{
    app::PlayerInfo info;
    info.record = QJsonObject{{QStringLiteral("ID"), QStringLiteral("DE42")},
                              {QStringLiteral("AUTH"), QString(authLength, QLatin1Char('a'))},
                              {QStringLiteral("FIRST"), QStringLiteral("Анна")},
                              {QStringLiteral("LAST"), QString()},
                              {QStringLiteral("FEMALE"), true},
                              {QStringLiteral("zoom"), QStringLiteral("left from an earlier run")}};
    info.zoom = app::AvatarSource{QStringLiteral(":/avatars/female_happy.svg"), {}};
    return info;
}

/** A port on 127.0.0.1 that refuses connections. */
inline quint16 refusingPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

/** The game screen on a navigator, pointed at the given ports of 127.0.0.1. */
struct MainFixture
{
    TestEnvironment env;
    platform::Navigator nav;
    views::Main *main = nullptr;

    explicit MainFixture(const QList<quint16> &ports, const app::PlayerInfo &info = validInfo())
    {
        QStringList p;
        for (quint16 port : ports)
            p << QString::number(port);
        app::Deployment::instance().set(QStringLiteral("game/host"), QStringLiteral("127.0.0.1"));
        app::Deployment::instance().set(QStringLiteral("game/ports"), p.join(QLatin1Char(',')));
        nav.resize(800, 600);
        nav.show();
        nav.push([] { return new views::Main; }, QVariant::fromValue(info), QStringLiteral("Main"));
        main = static_cast<views::Main *>(nav.top());
    }
    // The bar's buttons live in the navigator's action bar while the screen is on top.
    QWidget *comp(const char *name) const
    {
        return nav.findChild<QWidget *>(QString::fromLatin1(name));
    }
    bool shown(const char *name) const { return comp(name) && comp(name)->isVisible(); }
};

} // namespace tarvola::testing
