// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "HandRecord.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>

namespace tarvola::devserver {

/**
 * The deals published by the site's daily games list: rows of hands really played on this
 * server, newest first, the oldest dropped beyond the capacity. Only hands that were played
 * card by card are kept, since a replay of the others would show nothing but the deal.
 * Owned by the DevServer; the lobby adds, the site reads.
 */
class DealArchive
{
public:
    /** The players of a hand in table seat order. */
    struct Seats
    {
        std::array<QString, 3> ids;
        std::array<QString, 3> names;
        std::array<QString, 3> avatars;
    };

    /** The deals kept per player for the card history. */
    static constexpr int PLAYER_CAPACITY = 100;

    explicit DealArchive(int capacity = 60) : _capacity(capacity) {}

    /** Adds the hand when it was played; returns whether it was kept. */
    bool add(const engine::HandRecord &record, const Seats &seats, const QString &day);
    QJsonArray rows() const;
    /** The deals one player took part in, newest first (the card history). */
    QJsonArray rowsOf(const QString &id) const;
    int size() const { return int(_rows.size()); }

    /** The deal row of one hand: rid, day, id, name, bid, trix, money, pos, avatar, cards. */
    static QJsonObject row(const engine::HandRecord &record, const Seats &seats, int rid,
                           const QString &day);

private:
    int _capacity;
    int _nextRid = 1;
    QList<QJsonObject> _rows;
    QHash<QString, QList<QJsonObject>> _byPlayer;
};

} // namespace tarvola::devserver
