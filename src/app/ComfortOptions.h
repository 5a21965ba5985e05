// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarvola::app {

/**
 * The player's comfort and accessibility options, each a flag of the store "info" that is off
 * when absent, so a player who never opened them sees the table as it always was.
 */
class ComfortOptions
{
public:
    /** Spades black, hearts red, diamonds blue, clubs green. */
    static const QString FOUR_COLOUR;
    /** The player's own hand drawn larger. */
    static const QString LARGE_CARDS;
    /** A first tap lifts a card, a second one plays it. */
    static const QString TAP_TO_PLAY;
    /** A lifted card waits for a tap on the table's middle. */
    static const QString CONFIRM_PLAY;
    /** Card flights and the coin scatter are placed at once. */
    static const QString REDUCED_MOTION;
    /** The table's sounds are silenced. */
    static const QString MUTE_SOUNDS;

    static bool isOn(const QString &key);
    static void set(const QString &key, bool on);

    static bool fourColour() { return isOn(FOUR_COLOUR); }
    static bool largeCards() { return isOn(LARGE_CARDS); }
    static bool tapToPlay() { return isOn(TAP_TO_PLAY); }
    static bool confirmPlay() { return isOn(CONFIRM_PLAY); }
    /** The player's choice, or the system's reduced-motion setting where it reports one. */
    static bool reducedMotion();
    static bool soundsOn() { return !isOn(MUTE_SOUNDS); }
};

} // namespace tarvola::app
