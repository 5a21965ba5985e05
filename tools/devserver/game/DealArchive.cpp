// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DealArchive.h"

#include "TableMessage.h"

namespace tarvola::devserver {

namespace {

// Turns finished hands into JSON rows and keeps the latest ones in two places: one list for the
// whole server and one per player. add() builds the row once through row() and puts it at the
// front of both, so rows() and rowsOf() need no sorting. The lists have separate limits, so a deal
// dropped from the common list can still be in a player's own.
QJsonArray texts(const std::vector<std::string> &list)
{
    QJsonArray out;
    for (const std::string &s : list)
        out.append(QString::fromStdString(s));
    return out;
}

} // namespace

bool DealArchive::add(const engine::HandRecord &record, const Seats &seats, const QString &day)
{
    if (!record.played || record.trickList.empty())
        return false;
    // A refused hand returns before this line and uses up no rid, so kept deals are numbered 1, 2,
    // 3 without gaps.
    const QJsonObject deal = row(record, seats, _nextRid++, day);
    _rows.prepend(deal);
    while (_rows.size() > _capacity)
        _rows.removeLast();
    for (const QString &id : seats.ids) {
        if (id.isEmpty())
            continue;
        QList<QJsonObject> &own = _byPlayer[id];
        own.prepend(deal);
        while (own.size() > PLAYER_CAPACITY)
            own.removeLast();
    }
    return true;
}

QJsonArray DealArchive::rows() const
{
    QJsonArray out;
    for (const QJsonObject &r : _rows)
        out.append(r);
    return out;
}

QJsonArray DealArchive::rowsOf(const QString &id) const
{
    QJsonArray out;
    // value() gives an empty list for an unknown id and, unlike operator[], adds no entry.
    for (const QJsonObject &r : _byPlayer.value(id))
        out.append(r);
    return out;
}

QJsonObject DealArchive::row(const engine::HandRecord &record, const Seats &seats, int rid,
                             const QString &day)
{
    QJsonArray ids, names, bids, trix, money, pos, avatars;
    QJsonObject cards;
    for (int s = 0; s < 3; ++s) {
        const auto i = std::size_t(s);
        ids.append(seats.ids[i]);
        names.append(seats.names[i]);
        avatars.append(seats.avatars[i]);
        bids.append(QString::fromStdString(record.bids[i]));
        trix.append(record.tricks[i]);
        money.append(qint64(record.money[i]));
        pos.append(s);
        // Hands are keyed by player id, while the arrays go by seat; equal ids would overwrite
        // each other.
        cards.insert(seats.ids[i], TableMessage::codes(record.startHands[i]));
    }
    cards.insert(QStringLiteral("TALON"), texts(record.talonCodes()));
    cards.insert(QStringLiteral("DISCARD"), texts(record.discardCodes()));
    QJsonArray tricks, winners;
    // Both arrays grow once per trick, so WINNER[k] belongs to TRIX[k] even when the winner is
    // empty.
    for (std::size_t k = 0; k < record.trickList.size(); ++k) {
        tricks.append(texts(record.trickCodes(k)));
        const int w = record.trickList[k].winner;
        // An all-pass talon trick that nobody followed was taken by nobody.
        winners.append(w >= 0 && w < 3 ? seats.ids[std::size_t(w)] : QString());
    }
    cards.insert(QStringLiteral("TRIX"), tricks);
    cards.insert(QStringLiteral("WINNER"), winners);
    return QJsonObject{
        {QStringLiteral("rid"), rid},        {QStringLiteral("day"), day},
        {QStringLiteral("id"), ids},         {QStringLiteral("name"), names},
        {QStringLiteral("bid"), bids},       {QStringLiteral("trix"), trix},
        {QStringLiteral("money"), money},    {QStringLiteral("pos"), pos},
        {QStringLiteral("avatar"), avatars}, {QStringLiteral("cards"), cards},
    };
}

} // namespace tarvola::devserver
