// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/PlayerInfo.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tarvola::devserver {
class PracticeServer;
}

namespace tarvola::views {

/**
 * Starts practice: the game server of the development server, run in the program on a port of
 * the loopback interface, with one table and bots. It hands the game screen a practice identity
 * whose server list names that port and whose data keeps the server alive: the server stops when
 * the last game screen that plays on it leaves the stack. While one runs, starting again gives
 * the same server, so two taps never make two. The bots go into the player directory from here,
 * with their names and default pictures, so nothing is asked of the site.
 */
class PracticeSession
{
public:
    /** The practice player's id; no site knows it. */
    static const QString PLAYER_ID;
    /** The port to listen on; 0, the default, lets the system choose. */
    static quint16 PORT;
    /** A bot delay that wins over the chosen pace (tests and benchmarks play at 0). */
    static std::optional<int> BOT_DELAY_MS;
    /** Deals and bots the same on every start (the screen matrix); absent: fresh each time. */
    static std::optional<std::uint64_t> SEED;

    /**
     * The identity record for the game screen, the server started if none runs; nothing, with
     * the error text, when no port can be had.
     */
    static std::optional<app::PlayerInfo> start(QString *error = nullptr);
    /** Whether a practice server runs now. */
    static bool running();
    /** The running server's port; 0 when none runs. */
    static quint16 port();
    /** The running server; nullptr when none runs. */
    static devserver::PracticeServer *server();
};

} // namespace tarvola::views
