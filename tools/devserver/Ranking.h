// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace tarvola::devserver {

class History;
class Players;
struct Profile;

/**
 * The site's leaderboard (/top-json.php): every player and bot the server knows, ranked by the
 * games filed in the history of this server, so the board moves as games end. Points are the
 * money won less the money lost in those games; ties go to the one with more games, then to
 * the richer. Medals count the games a player ended as the best winner. Computed on
 * each request from what Players and History hold; keeps nothing itself.
 */
class Ranking
{
public:
    struct Standing
    {
        const Profile *player = nullptr;
        qint64 points = 0;
        int games = 0;
        int medals = 0;
    };

    /** Everybody, best first; without a history everybody stands at 0. */
    static QList<Standing> standings(const Players &players, const History *history);
    /** A leaderboard row: id, pos, name, city, avatar, female, online, medals, money, and the
     * points and games it was ranked by. */
    static QJsonObject row(const Standing &standing, int pos);
    /** The list reply: every row, or with an id only that player's (none for an unknown id). */
    static QJsonObject reply(const Players &players, const History *history, const QString &id);
};

} // namespace tarvola::devserver
