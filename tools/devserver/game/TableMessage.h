// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Table.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <array>

namespace tarvola::devserver {

/** What the host knows of a seat beyond the engine: who sits there and how the seat looks. */
struct SeatState
{
    QString id;
    bool dark = false;
    /** Seconds left for the seat's move; 0 when it is not the seat's move. */
    int act = 0;
    /** Shown instead of the bid, such as the wish for another game. */
    QString agree;
};

/**
 * Builds the table message of one viewer from the engine's table: the seats turned so that the
 * viewer is "pos" 0, face-up hands only where the viewer may see them, the trick, the last
 * trick, the middle of the table, the score columns, and the viewer's turn. Plain functions of
 * their input; the table host sends what they build.
 */
class TableMessage
{
public:
    static const QString ALL_PASS_TITLE;
    static const QString MISERE_LABEL;
    static const QString ONEMORE_LABEL;

    struct Input
    {
        const engine::Table *table = nullptr;
        std::array<SeatState, 3> seats;
        QString gameNumber;
        /** The trick just completed still lies in the middle, before it goes to its winner. */
        bool showLastTrick = false;
    };

    /**
     * The message for a seated viewer (0 to 2) or a watcher (-1, who sees seat 0 at the bottom
     * and gets "kib"). offerTurn adds the viewer's decision as "turn" (and misère as "aux");
     * offerOneMore adds another game to "aux".
     */
    static QJsonObject build(const Input &input, int viewer, bool offerTurn, bool offerOneMore);

    /** The client's event name for a decision: BID, TAKE, DISCARD, DECLARE, DEFEND, OPEN, PLAY. */
    static QString eventName(engine::DecisionKind kind);
    /** The contract, the highest call, or the all-pass title; empty before the first call. */
    static QString title(const engine::Table &table);
    /** Card codes by suit in alternating colours (♠ ♦ ♣ ♥), high cards first in each suit. */
    static QJsonArray codes(engine::CardSet cards);
    static QString code(engine::Card card);
    /** The viewer's position of a seat. */
    static int positionOf(int seat, int viewer)
    {
        return (seat - (viewer < 0 ? 0 : viewer) + 3) % 3;
    }
};

} // namespace tarvola::devserver
