// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

namespace tarvola::app {

/**
 * The player's practice settings in the store "info": the bots' pace, the pool the game is played
 * to, and whether the player may take back his last card while its trick is open. A value that
 * is missing or not one of the choices reads as the default (normal pace, pool 16, no take-back).
 */
class PracticeOptions
{
public:
    enum class Pace { Slow, Normal, Fast };

    static const QString PACE;
    static const QString POOL;
    static const QString TAKE_BACK;
    /** The pools to choose from, shortest game first. */
    static const QList<int> POOLS;
    static constexpr int DEFAULT_POOL = 16;

    static Pace pace();
    static void setPace(Pace pace);
    static int pool();
    /** Stores the pool when it is one of POOLS; anything else is not stored. */
    static void setPool(int pool);
    static bool takeBack();
    static void setTakeBack(bool allowed);

    /** How long a bot thinks at a pace. */
    static int botDelayMs(Pace pace);
    /** The store's text of a pace: "slow", "normal", "fast". */
    static QString name(Pace pace);
};

} // namespace tarvola::app
