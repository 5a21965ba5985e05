// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tarvola::app {

/**
 * The points of the statistics charts, read from a chart reply without any widget: the slices
 * of a pie (a name and a size per row) and the periods of the history charts (a name and a
 * few amounts per row). Cells are taken by position; a row without one of the named cells
 * makes the whole reply unreadable, cells beyond them are ignored and a reply without "rows"
 * has no points. Values the site sends in an odd form still give a sound chart: a size or an
 * amount that is no number counts as 0, and a pie slice is never below 0.
 */
class ChartData
{
public:
    struct Slice
    {
        QString label;
        double data = 0;
    };

    struct Period
    {
        QString yw;
        QList<double> values;
    };

    /** One slice per row from cells 0 and 1; the prefix goes before each name. */
    static std::optional<QList<Slice>> slices(const QJsonValue &reply, const QString &prefix = {});
    /** One period per row from cell 0 and the `count` cells after it. */
    static std::optional<QList<Period>> periods(const QJsonValue &reply, int count);

    /** A cell's value as text: a text as it is, a number as players read it, else empty. */
    static QString text(const QJsonValue &value);
    /** A cell's value as an amount: a number, or a text that reads as one; else 0. */
    static double amount(const QJsonValue &value);
};

} // namespace tarvola::app
