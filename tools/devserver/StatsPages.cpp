// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "StatsPages.h"

#include "History.h"

#include <QJsonArray>
#include <QList>
#include <QPair>

#include <algorithm>

namespace tarvola::devserver {

namespace {

// Turns one player's History record into chart rows. The category and reputation replies pass a
// map of counts through slices(), which filters and orders it; the matches and money replies walk
// the record's weeks and build their rows directly. All of them look the player up first and
// return an empty "rows" array when there is no record. Nothing is kept between calls, and the
// record pointer is used only within one.
QJsonObject row(std::initializer_list<QJsonValue> values)
{
    QJsonArray cells;
    for (const QJsonValue &v : values)
        cells.append(QJsonObject{{QStringLiteral("v"), v}});
    return QJsonObject{{QStringLiteral("c"), cells}};
}

QJsonObject reply(const QJsonArray &rows)
{
    return QJsonObject{{QStringLiteral("rows"), rows}};
}

QJsonObject slices(const QMap<QString, int> &counts)
{
    QList<QPair<QString, int>> list;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // A category with a zero count gets no slice at all.
        if (it.value() > 0)
            list.append({it.key(), it.value()});
    }
    // The list arrives in key order, and the stable sort keeps that order among equal counts: a=2,
    // b=5, c=2 becomes b, a, c.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    QJsonArray rows;
    for (const auto &[name, count] : list)
        rows.append(row({name, count}));
    return reply(rows);
}

} // namespace

QJsonObject StatsPages::stats(const History &history, const QString &title, const QString &id)
{
    const History::Record *r = history.find(id);
    if (!r)
        return reply({});
    if (title == QLatin1String("game"))
        return slices(r->game);
    if (title == QLatin1String("pass"))
        return slices(r->pass);
    if (title == QLatin1String("misere"))
        return slices(r->misere);
    // The title "catch" reads the field caught; catch is a C++ keyword and cannot name a member.
    if (title == QLatin1String("catch"))
        return slices(r->caught);
    return reply({});
}

QJsonObject StatsPages::reputation(const History &history, const QString &id)
{
    const History::Record *r = history.find(id);
    if (!r)
        return reply({});
    QMap<QString, int> counts;
    for (const History::Comment &c : r->comments) {
        // The unset case is tested first, because an empty optional must not be dereferenced.
        const QString kind = !c.nice   ? QStringLiteral("всё равно")
                             : *c.nice ? QStringLiteral("приятно")
                                       : QStringLiteral("неприятно");
        // A missing kind starts at zero, so two pleasant comments and one without a verdict give
        // "приятно" 2 and "всё равно" 1, with no slice for "неприятно".
        ++counts[kind];
    }
    return slices(counts);
}

QJsonObject StatsPages::matches(const History &history, const QString &id)
{
    const History::Record *r = history.find(id);
    QJsonArray rows;
    if (r) {
        for (auto it = r->weeks.cbegin(); it != r->weeks.cend(); ++it) {
            const History::Week &w = it.value();
            // Cells carry no names, so their order alone tells the reader which value is which.
            rows.append(row({it.key(), w.completed, w.interrupted, w.quit, w.win}));
        }
    }
    return reply(rows);
}

QJsonObject StatsPages::money(const History &history, const QString &id)
{
    const History::Record *r = history.find(id);
    QJsonArray rows;
    if (r) {
        for (auto it = r->weeks.cbegin(); it != r->weeks.cend(); ++it) {
            const History::Week &w = it.value();
            // The second cell is asked of the whole history by week, the last two come from this
            // player's record.
            rows.append(row({it.key(), history.leaderWon(it.key()), w.won, w.lost}));
        }
    }
    return reply(rows);
}

} // namespace tarvola::devserver
