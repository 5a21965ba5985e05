// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Ranking.h"

#include "History.h"
#include "Players.h"

#include <QJsonArray>

#include <algorithm>

namespace tarvola::devserver {

// Adds up each player's weeks in the history, sorts the totals and shapes them as JSON rows,
// recomputing everything on each call. A Standing points into the Players data rather than copying
// it, so it must not outlive that profile.
QList<Ranking::Standing> Ranking::standings(const Players &players, const History *history)
{
    QList<Standing> list;
    // ranked() lists everybody; its order only settles ties below.
    for (const Profile *p : players.ranked()) {
        Standing s;
        s.player = p;
        // Without a history, or without a record for this player, the totals stay 0 and the player
        // is still listed.
        if (const History::Record *r = history ? history->find(p->id) : nullptr) {
            for (const History::Week &w : r->weeks) {
                s.points += w.won - w.lost;
                s.games += w.completed;
                s.medals += w.win;
            }
        }
        list.append(s);
    }
    // The stable sort keeps the order of ranked() for equal points and games; 50 points from 3
    // games come before 50 from 2.
    std::stable_sort(list.begin(), list.end(), [](const Standing &a, const Standing &b) {
        if (a.points != b.points)
            return a.points > b.points;
        return a.games > b.games;
    });
    return list;
}

// The caller supplies the place, counted from 1, and the player pointer must not be null.
QJsonObject Ranking::row(const Standing &s, int pos)
{
    const Profile &p = *s.player;
    return QJsonObject{
        {QStringLiteral("id"), p.id},         {QStringLiteral("pos"), pos},
        {QStringLiteral("name"), p.name},     {QStringLiteral("city"), p.city},
        {QStringLiteral("avatar"), p.avatar}, {QStringLiteral("female"), p.female},
        {QStringLiteral("online"), p.online}, {QStringLiteral("medals"), s.medals},
        {QStringLiteral("money"), p.money},   {QStringLiteral("points"), s.points},
        {QStringLiteral("games"), s.games},
    };
}

QJsonObject Ranking::reply(const Players &players, const History *history, const QString &id)
{
    QJsonArray rows;
    const QList<Standing> list = standings(players, history);
    // The place is taken from the whole board before filtering, so the third player asked for by
    // id still has pos 3.
    for (int i = 0; i < list.size(); ++i) {
        if (id.isEmpty() || list[i].player->id == id)
            rows.append(row(list[i], i + 1));
    }
    return QJsonObject{{QStringLiteral("data"), rows}};
}

} // namespace tarvola::devserver
