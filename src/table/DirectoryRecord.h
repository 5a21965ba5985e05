// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tarvola::table {

/**
 * What the site's player directory tells about one player. Exactly these ten fields; the
 * numbers that other screens judge by their own rules (money, reputation counts) are kept as
 * the site sent them.
 */
struct DirectoryRecord
{
    QString id;
    QString name;
    QString avatar;
    bool female = false;
    QString city;
    QJsonValue money;
    QString nice;
    QJsonValue green;
    QJsonValue red;
    bool online = true;

    /** The record from one entry of the site's reply (upper-case keys). */
    static DirectoryRecord fromReply(const QJsonObject &entry);
    /** The record as a plain object with the ten lower-case keys, e.g. for the profile screen. */
    QJsonObject toJson() const;
    /** A field of a reply as text: a text as it is, a number in full, anything else empty. */
    static QString textOf(const QJsonValue &value);
};

} // namespace tarvola::table
