// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

namespace tarvola::devserver {

class History;

/**
 * The site's chart replies of one player, made from the History: the category statistics
 * (/stats-json.php, title game, pass, misere or catch), the reputation (/rep-json.php), the
 * matches (/matches-json.php) and the money history (/money-json.php). Each reply is an object
 * whose "rows" hold the cells ("c") of one point each, every cell's value under "v". An unknown
 * player or title gets no rows.
 */
class StatsPages
{
public:
    /** Slices of the category: name and count, the largest first. */
    static QJsonObject stats(const History &history, const QString &title, const QString &id);
    /** Slices "приятно", "неприятно" and "всё равно", counted over the comments. */
    static QJsonObject reputation(const History &history, const QString &id);
    /** Per week: the week, completed, interrupted, quit and won games. */
    static QJsonObject matches(const History &history, const QString &id);
    /** Per week: the week, the week leader's winnings, the player's winnings and losses. */
    static QJsonObject money(const History &history, const QString &id);
};

} // namespace tarvola::devserver
