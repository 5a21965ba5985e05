// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>

namespace tarvola::screens {

class Shot;

/**
 * The scripted server messages of the game screen's pictures: a lobby, a bidding, a trick in
 * play, open hands, a score sheet and a chat. The screen matrix draws them and the layout test
 * measures the same states.
 */
class TableStates
{
public:
    /** Sends the players and tables of a lobby. */
    static void lobby(Shot &shot);
    /** Ten cards each, the talon closed, the player's bid with a misère offered. */
    static QJsonObject bidding();
    /** Two cards in the trick, the player's turn with a countdown; then a speech bubble. */
    static void play(Shot &shot);
    /** The talon taken: the player's twelve cards, two of them to discard. */
    static QJsonObject discarding();
    /** Both opponents' hands open on the table beside the player's ten cards. */
    static QJsonObject openHands();
    /** A table with three players' scores after several deals. */
    static QJsonObject scored();
    /** A table and a few lines of chat. */
    static void chat(Shot &shot);
};

} // namespace tarvola::screens
