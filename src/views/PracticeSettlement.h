// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QString>

namespace tarvola::views {

/**
 * The settlement of a finished practice game as the game screen shows it: one line per seat,
 * the player first and then the left and right seats, each with the name the directory knows
 * and the money of the seat's record, signed.
 */
class PracticeSettlement
{
public:
    /** The lines of the seat records of a table message ("users"); empty without seats. */
    static QString text(const QJsonArray &users);
    /** A sum of money as the settlement writes it: "+12", "−5", "0". */
    static QString money(qint64 amount);
};

} // namespace tarvola::views
