// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ReplyShapes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace tarvola::app {

// Turns the bytes of a reply into a JSON value and picks list rows, a single record or chart
// points out of it. parse() comes first, and its value is handed to the other functions, which
// keep no state. They begin with toObject(), which gives an empty object for any other type, so an
// unexpected reply reads like one with its keys missing.
std::optional<QJsonValue> ReplyShapes::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isObject())
        return QJsonValue(document.object());
    if (document.isArray())
        return QJsonValue(document.array());
    return std::nullopt;
}

QJsonArray ReplyShapes::listRows(const QJsonValue &reply)
{
    const QJsonObject object = reply.toObject();
    const QJsonValue data = object.value(QLatin1String("data"));
    // The type decides, not the presence: a "data" that is null or an object still lets an
    // "aaData" array through.
    if (data.isArray())
        return data.toArray();
    const QJsonValue aaData = object.value(QLatin1String("aaData"));
    if (aaData.isArray())
        return aaData.toArray();
    return {};
}

QJsonValue ReplyShapes::loadingRows(const QJsonValue &reply)
{
    const QJsonObject object = reply.toObject();
    const QJsonValue data = object.value(QLatin1String("data"));
    // Unlike listRows(), a "data" of the wrong type, such as a text, wins over "aaData" and is
    // handed on. With neither key the result is undefined.
    if (!data.isUndefined() && !data.isNull())
        return data;
    return object.value(QLatin1String("aaData"));
}

std::optional<QJsonValue> ReplyShapes::singleRow(const QJsonValue &reply)
{
    const QJsonArray rows = listRows(reply);
    // The size is tested first, so first() is never called on an empty array.
    if (rows.size() != 1 || !rows.first().isObject())
        return std::nullopt;
    return rows.first();
}

// With positions 1 and 0, a row whose "c" holds the "v" values "Mon" and 5 becomes the point 5,
// "Mon". One bad row discards the points gathered so far, so a caller never gets a partial chart.
std::optional<QList<ReplyShapes::ChartPoint>> ReplyShapes::chartPoints(const QJsonValue &reply,
                                                                       const QList<int> &positions)
{
    QList<ChartPoint> points;
    const QJsonArray rows = reply.toObject().value(QLatin1String("rows")).toArray();
    points.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        const QJsonValue cells = row.toObject().value(QLatin1String("c"));
        if (!cells.isArray())
            return std::nullopt;
        const QJsonArray c = cells.toArray();
        ChartPoint point;
        point.reserve(positions.size());
        for (const int at : positions) {
            // Must come before at(), which requires a valid index.
            if (at < 0 || at >= c.size())
                return std::nullopt;
            // A null cell is the data table's empty cell: present, with no value.
            point.append(c.at(at).toObject().value(QLatin1String("v")));
        }
        points.append(point);
    }
    return points;
}

} // namespace tarvola::app
