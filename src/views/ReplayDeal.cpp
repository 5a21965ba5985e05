// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ReplayDeal.h"

#include <QJsonValue>

namespace tarvola::views {

namespace {

// Parses a deal row and works out the table at any step of it. The constructor checks the row's
// shape and keeps its parts; seats() then joins the per-seat arrays, and step() starts from the
// full hands and plays the first tricks again, so no state passes from one step to the next. Ids
// and cards are compared as text, so strings and numbers both go through one conversion first, and
// other JSON types become an empty string.
QString textOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    // Fifteen digits keep an id such as 123456789 intact; the default of six would turn it into
    // 1.23457e+08, which matches no key.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// Anything but an array gives an empty list. An unusable element becomes an empty string, so the
// others keep their positions.
QStringList codes(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &c : v.toArray())
        out << textOf(c);
    return out;
}

std::optional<QStringList> pair(const QJsonValue &v)
{
    if (!v.isArray() || v.toArray().size() != 2)
        return std::nullopt;
    return codes(v);
}

bool three(const QJsonValue &v)
{
    return v.isArray() && v.toArray().size() == 3;
}

/** The seat of a pos entry; -1 for anything outside 0 to 2, which ends the seats. */
int seatOf(const QJsonValue &v)
{
    if (!v.isDouble())
        return -1;
    const double d = v.toDouble();
    return d == 0 || d == 1 || d == 2 ? int(d) : -1;
}

} // namespace

ReplayDeal::ReplayDeal(const QJsonObject &row)
{
    // Read before the shape check, so even a row that cannot be replayed has a number and day for
    // the title.
    _rid = textOf(row.value(QLatin1String("rid")));
    _day = textOf(row.value(QLatin1String("day")));
    const QJsonValue cards = row.value(QLatin1String("cards"));
    const QJsonValue bid = row.value(QLatin1String("bid"));
    const QJsonValue pos = row.value(QLatin1String("pos"));
    const QJsonValue id = row.value(QLatin1String("id"));
    const QJsonValue avatar = row.value(QLatin1String("avatar"));
    if (!cards.isObject() || !three(bid) || !three(pos) || !three(id) || !three(avatar))
        return;
    _valid = true;
    _bid = bid.toArray();
    _pos = pos.toArray();
    _id = id.toArray();
    _avatar = avatar.toArray();
    _cards = cards.toObject();
    _allPassed = true;
    // A single bid that differs, or is not a string, clears the flag for good.
    for (const QJsonValue &b : _bid)
        _allPassed = _allPassed && b.isString() && b.toString() == QStringLiteral("Пас");
    _talon = pair(_cards.value(QLatin1String("TALON")));
    _discard = pair(_cards.value(QLatin1String("DISCARD")));
    const QJsonValue trix = _cards.value(QLatin1String("TRIX"));
    const QJsonValue winner = _cards.value(QLatin1String("WINNER"));
    for (const QJsonValue &t : trix.toArray())
        _trix << codes(t);
    for (const QJsonValue &w : winner.toArray())
        _winner << textOf(w);
    // The step count is set only for two arrays of equal, nonzero length, because step() reads
    // both at the same index. Ten tricks with nine winners leave it unset.
    if (trix.isArray() && winner.isArray() && !_trix.isEmpty() && _trix.size() == _winner.size())
        _steps = int(_trix.size());
}

// Each pos entry is an index into id, bid and avatar as well as the result. A pos of [0, 2, -1]
// fills seats 0 and 2; [0, -1, 2] stops at the -1 and fills seat 0 only.
std::array<std::optional<ReplayDeal::Seat>, 3> ReplayDeal::seats() const
{
    std::array<std::optional<Seat>, 3> out;
    if (!_valid)
        return out;
    for (const QJsonValue &v : _pos) {
        const int p = seatOf(v);
        if (p < 0)
            break;
        Seat s;
        s.id = textOf(_id.at(p));
        s.bid = textOf(_bid.at(p));
        s.avatar = textOf(_avatar.at(p));
        out[size_t(p)] = s;
    }
    return out;
}

ReplayDeal::Step ReplayDeal::step(int s, bool forward) const
{
    Step out;
    out.number = s;
    if (!_valid)
        return out;
    // Clamping keeps every trick and winner index below within the lists.
    s = qBound(0, s, _steps);
    out.number = s;
    std::array<std::optional<QString>, 3> played;
    std::array<std::optional<Seat>, 3> seated = seats();
    for (int p = 0; p < 3; ++p) {
        if (!seated[size_t(p)])
            continue;
        Seat &seat = *seated[size_t(p)];
        // Hands are stored under the player's id in the same object as the tricks.
        seat.hand = codes(_cards.value(seat.id));
        if (s == 0) {
            seat.trix = QLatin1Char('(') + QString::number(p + 1) + QLatin1Char(')');
            continue;
        }
        int taken = 0;
        for (int k = 0; k < s; ++k) {
            if (_winner.at(k) == seat.id)
                ++taken;
            const QStringList &trick = _trix.at(k);
            // Finds the one card this player gave to the trick and takes it out of the hand; the
            // break is needed as the removal shifts the indexes. At step 3 a hand of ten is down
            // to seven if each trick held one of its cards. The played card is overwritten trick
            // by trick, so the latest find remains.
            for (qsizetype i = seat.hand.size() - 1; i >= 0; --i) {
                if (trick.contains(seat.hand.at(i))) {
                    if (forward)
                        seat.card = seat.hand.at(i);
                    seat.hand.removeAt(i);
                    break;
                }
            }
        }
        seat.trix = QLatin1Char('[') + QString::number(taken) + QLatin1Char(']');
        // Only the winner of the latest trick gets it as the previous trick.
        if (_winner.at(s - 1) == seat.id)
            seat.prev = _trix.at(s - 1);
        played[size_t(p)] = seat.card;
    }
    out.seats = seated;
    if (forward && _allPassed && (s == 1 || s == 2)) {
        for (const QString &code : _trix.at(s - 1)) {
            // An empty optional differs from every code, so an unoccupied seat rules nothing out.
            // If a trick lists A, B, C and D and the players gave A, B and C, D goes on the table.
            if (code != played[0] && code != played[1] && code != played[2]) {
                out.table = {code};
                break;
            }
        }
    }
    return out;
}

// Puts words in place of the suit symbols and adds a trailing space, so "7♠" becomes "7пик ". Text
// without a symbol only gains the space.
QString ReplayDeal::cardLabel(const QString &code)
{
    QString text = code;
    text.replace(QStringLiteral("♠"), QStringLiteral("пик"));
    text.replace(QStringLiteral("♣"), QStringLiteral("треф"));
    text.replace(QStringLiteral("♦"), QStringLiteral("буб"));
    text.replace(QStringLiteral("♥"), QStringLiteral("черв"));
    return text + QLatin1Char(' ');
}

} // namespace tarvola::views
