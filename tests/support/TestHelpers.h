// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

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

} // namespace tarvola::testing
