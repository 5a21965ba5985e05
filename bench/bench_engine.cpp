// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Complete bot-only games, deal to settlement, on one core.

#include "Bot.h"
#include "Table.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace tarvola::engine;

namespace {

// A game that stops at the hand limit or on a refused choice leaves finished false, and main()
// counts it as unfinished.
struct GameStats
{
    long hands = 0;
    long decisions = 0;
    bool finished = false;
};

GameStats playGame(std::uint64_t seed)
{
    GameStats stats;
    // The last argument cycles through 0, 1 and 2 as the seeds rise.
    Table table(seed, Settings{}, static_cast<int>(seed % 3));
    // No two bots in the whole run share a seed: game seed 1 gives 4, 5 and 6, game seed 2 gives
    // 7, 8 and 9.
    std::array<Bot, 3> bots = {Bot(seed * 3 + 1), Bot(seed * 3 + 2), Bot(seed * 3 + 3)};
    // Bounds the loop, so a game that never reaches GameOver still returns.
    constexpr long HAND_LIMIT = 100000;
    while (stats.hands < HAND_LIMIT) {
        const Decision &decision = table.current();
        if (decision.kind == DecisionKind::GameOver) {
            // The last hand ends in GameOver instead of HandOver, so it is counted here.
            ++stats.hands;
            stats.finished = true;
            break;
        }
        if (decision.kind == DecisionKind::HandOver) {
            ++stats.hands;
            table.nextHand();
            continue;
        }
        const auto seat = static_cast<std::size_t>(decision.seat);
        const Choice choice = bots[seat].choose(table.view(decision.seat), decision);
        // A refused choice would leave the loop facing the same decision, so the game is abandoned
        // and stays unfinished.
        if (!table.apply(decision.seat, choice))
            break;
        ++stats.decisions;
    }
    return stats;
}

} // namespace

int main(int argc, char **argv)
{
    // An optional first argument sets the number of games; anything else keeps the default.
    long games = 2000;
    if (argc > 1 && std::atol(argv[1]) > 0)
        games = std::atol(argv[1]);
    long hands = 0;
    long decisions = 0;
    long unfinished = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < games; ++g) {
        // Seeds run from 1 to games, so two runs with the same count play from the same seeds.
        const GameStats stats = playGame(static_cast<std::uint64_t>(g) + 1);
        hands += stats.hands;
        decisions += stats.decisions;
        unfinished += stats.finished ? 0 : 1;
    }
    // The time includes building each game's table and bots.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("BENCH engine_hands_per_second %.0f hands/s\n",
                static_cast<double>(hands) / seconds);
    std::printf("BENCH engine_games_per_second %.1f games/s\n",
                static_cast<double>(games) / seconds);
    std::printf("BENCH engine_decisions_per_second %.0f decisions/s\n",
                static_cast<double>(decisions) / seconds);
    std::printf("BENCH engine_hands_per_game %.1f hands\n",
                static_cast<double>(hands) / static_cast<double>(games));
    std::printf("BENCH engine_unfinished_games %ld games\n", unfinished);
    // One unfinished game is enough to make the exit code 1.
    return unfinished == 0 ? 0 : 1;
}
