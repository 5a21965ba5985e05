// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>

#include <optional>

namespace tarvola::app {

/**
 * How the site's JSON replies are read, without any widget: the list reply (rows under "data",
 * else "aaData"), the loading screens' laxer rule, and the chart reply (rows of cells read by
 * position). Every function takes what the site sent and never trusts its shape.
 */
class ReplyShapes
{
public:
    /** The reply body as one JSON value; nothing when it is not JSON. */
    static std::optional<QJsonValue> parse(const QByteArray &body);

    /**
     * The rows of a list reply: "data" when it is an array, else "aaData" when that is an
     * array, else no rows.
     */
    static QJsonArray listRows(const QJsonValue &reply);

    /**
     * What a loading screen hands its list screen: "data", or "aaData" when "data" is absent
     * or null, whatever its type; the list screen turns anything but an array into no rows.
     */
    static QJsonValue loadingRows(const QJsonValue &reply);

    /** The single record of a list reply: the one row when there is exactly one object. */
    static std::optional<QJsonValue> singleRow(const QJsonValue &reply);

    /** One chart point: the "v" of each named cell, in the order the positions were named. */
    using ChartPoint = QList<QJsonValue>;

    /**
     * The points of a chart reply, one per element of "rows", each from the cells at the
     * given positions of its "c". A missing "rows" gives no points; a row without a "c" array
     * or without a cell at a named position gives nothing at all (the screen leaves).
     */
    static std::optional<QList<ChartPoint>> chartPoints(const QJsonValue &reply,
                                                        const QList<int> &positions);
};

} // namespace tarvola::app
