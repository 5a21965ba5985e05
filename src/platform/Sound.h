// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace tarvola::platform {

/**
 * Short sound effects from the program's resources ("beep" plays :/sounds/beep.wav). Each clip
 * is loaded once, on first use, and shared. We keep our own record of what was started, since
 * a device without sound output reports its effects as playing forever.
 */
class Sound
{
public:
    static void play(const QString &name);
    static void stopAll();
    /** The clips started since the last clearLog, oldest first. */
    static QStringList log();
    static void clearLog();
};

} // namespace tarvola::platform
