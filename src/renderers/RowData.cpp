// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "RowData.h"

#include "protocol/TarvEvent.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QModelIndex>

#include <cmath>

namespace tarvola::renderers {

using protocol::TarvEvent;

// Gives the row delegates one way to read model values, whether they arrive as Qt containers or as
// JSON. A delegate first gets a row's map from record(), then passes single fields to text(),
// list() or number(), which convert what they recognise and otherwise return a null or empty
// result instead of failing. dispatchAction() is the way back, sending a chosen action out from a
// list. Nothing is stored between calls.
QVariantMap RowData::record(const QModelIndex &index)
{
    if (!index.isValid())
        return {};
    return record(index.data(Qt::UserRole));
}

QVariantMap RowData::record(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return value.toMap();
    case QMetaType::QVariantHash: {
        QVariantMap out;
        const QVariantHash h = value.toHash();
        for (auto it = h.begin(); it != h.end(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }
    case QMetaType::QJsonObject:
        return value.toJsonObject().toVariantMap();
    case QMetaType::QJsonValue:
        return value.toJsonValue().toObject().toVariantMap();
    default:
        // Any other type gives an empty map, which lets label lookups fall back to the display
        // role.
        return {};
    }
}

QString RowData::text(const QVariant &value)
{
    QVariant v = value;
    if (v.typeId() == QMetaType::QJsonValue)
        v = v.toJsonValue().toVariant();
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toString();
    // Floating values go through numberText(), so 3.0 reads as 3.
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(v.toDouble());
    default:
        // Booleans, lists and missing values end here as a null string, which differs from an
        // empty one for callers that test isNull().
        return {};
    }
}

std::optional<QVariantList> RowData::list(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return value.toList();
    case QMetaType::QStringList: {
        QVariantList out;
        const QStringList l = value.toStringList();
        out.reserve(l.size());
        for (const QString &s : l)
            out << s;
        return out;
    }
    case QMetaType::QJsonArray:
        return value.toJsonArray().toVariantList();
    case QMetaType::QJsonValue:
        if (value.toJsonValue().isArray())
            return value.toJsonValue().toArray().toVariantList();
        // A JSON value that is no array gives no list at all, so callers can tell it from an empty
        // one.
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<double> RowData::number(const QVariant &value)
{
    QVariant v = value;
    if (v.typeId() == QMetaType::QJsonValue)
        v = v.toJsonValue().toVariant();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString RowData::numberText(double value)
{
    // The range is tested before the cast, since converting an infinite or too large double to an
    // integer is undefined. So 12.0 gives 12, while 1e15 takes the general form below.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Twelve significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    return QString::number(value, 'g', 12);
}

bool RowData::dispatchAction(QAbstractItemView *list, const QString &event,
                             const std::optional<QString> &arg)
{
    if (!list)
        return false;
    // The last argument makes the event bubble, and a missing arg is handed on as missing, not as
    // empty text.
    TarvEvent ev(TarvEvent::ACTION, event, arg, true);
    return TarvEvent::dispatch(list, ev);
}

} // namespace tarvola::renderers
