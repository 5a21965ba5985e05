// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class QAbstractItemView;
class QModelIndex;

namespace tarvola::renderers {

/**
 * Reading the records that list models hand to the row renderers, and the one way a row's tap
 * reaches the game screen. A record is the item's Qt::UserRole value: a QVariantMap or a
 * QJsonObject (both read the same). Lists inside it may be QStringList, QVariantList or
 * QJsonArray; numbers may be numbers or numeric texts.
 */
class RowData
{
public:
    /** The record of a row, empty when the item holds no record. */
    static QVariantMap record(const QModelIndex &index);
    static QVariantMap record(const QVariant &value);
    /** A text or a number as text; anything else (absent, lists, null) gives a null string. */
    static QString text(const QVariant &value);
    /** The entries of a list value; std::nullopt when the value is not a list. */
    static std::optional<QVariantList> list(const QVariant &value);
    /** The value as a number when it is one or is a text that reads as one. */
    static std::optional<double> number(const QVariant &value);
    /** A number as players read it: integers without a fraction. */
    static QString numberText(double value);

    /**
     * Sends an "action" event with the given name and argument to the list; it bubbles up the
     * list's parents to whoever handles actions (the game screen).
     */
    static bool dispatchAction(QAbstractItemView *list, const QString &event,
                               const std::optional<QString> &arg);
};

} // namespace tarvola::renderers
