// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

class QImage;

namespace tarvola::testing {

/**
 * Gives a test its own store folder and the development deployment settings, and resets the
 * application's services so each test starts as a fresh program would.
 */
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString dataDir() const { return _dir.path(); }
    /** Drops the services, as a restart of the program would. */
    void restart();

private:
    QTemporaryDir _dir;
};

/** The image as the bytes of a PNG file, as the site serves a picture. */
QByteArray pngBytes(const QImage &image);

/** One entry of the lobby's list as the server sends it: the table's id and who sits there. */
QVariant lobbyTable(const QString &id, const QStringList &players);

} // namespace tarvola::testing
