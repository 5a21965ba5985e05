// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ChartData.h"

#include "ReplyShapes.h"

#include <algorithm>
#include <cmath>

namespace tarvola::app {

// Converts the cells of a chart reply into labels and amounts and groups them by row into pie
// slices or history periods. ReplyShapes::chartPoints picks the cells by position, and its empty
// result is passed on as nullopt, distinct from an empty list of points. Both readers then use
// text for the name and amount for the figures.
QString ChartData::text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The bound keeps the cast within qint64, so 12.0 reads "12"; 2.5 takes the general format
        // below.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

double ChartData::amount(const QJsonValue &value)
{
    double d = 0;
    if (value.isDouble()) {
        d = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            d = 0;
    }
    // Qt also parses texts such as "inf" and "nan" as numbers, so the result is checked again here
    // and those become 0.
    return std::isfinite(d) ? d : 0;
}

std::optional<QList<ChartData::Slice>> ChartData::slices(const QJsonValue &reply,
                                                         const QString &prefix)
{
    const auto points = ReplyShapes::chartPoints(reply, {0, 1});
    if (!points)
        return std::nullopt;
    QList<Slice> out;
    out.reserve(points->size());
    for (const ReplyShapes::ChartPoint &p : *points)
        out.append({prefix + text(p[0]), std::max(0.0, amount(p[1]))});
    return out;
}

std::optional<QList<ChartData::Period>> ChartData::periods(const QJsonValue &reply, int count)
{
    QList<int> positions;
    // The bound is inclusive because cell 0 is the name: a count of 2 asks for cells 0, 1 and 2.
    for (int i = 0; i <= count; ++i)
        positions.append(i);
    const auto points = ReplyShapes::chartPoints(reply, positions);
    if (!points)
        return std::nullopt;
    QList<Period> out;
    out.reserve(points->size());
    for (const ReplyShapes::ChartPoint &p : *points) {
        Period period{text(p[0]), {}};
        period.values.reserve(count);
        for (int i = 1; i <= count; ++i)
            period.values.append(amount(p[i]));
        out.append(period);
    }
    return out;
}

} // namespace tarvola::app
