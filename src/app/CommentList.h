// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace tarvola::app {

/**
 * The rules of the comments list, without any widget: how a row of the site's reply becomes an
 * item (the text cleaned of exactly three entities, the face chosen by kind and sex), which
 * kind a comment is by the loose comparison of its "nice", the counts of each kind over all
 * items, and the labels of the three boxes. Items are QVariantMaps with "day", "about", "nice"
 * (a QJsonValue, as the site sent it), "author" (absent when the row had none), "avatar" (a
 * picture's resource path) and "kind" (an int of Kind, so that filtering need not judge again).
 */
class CommentList
{
public:
    enum class Kind { Positive, Negative, Neutral, None };

    static const QString FEMALE_HAPPY;
    static const QString FEMALE_SAD;
    static const QString MALE_HAPPY;
    static const QString MALE_SAD;

    struct Counts
    {
        int good = 0;
        int bad = 0;
        int without = 0;
        bool operator==(const Counts &) const = default;
    };

    /** Equal to true (true, 1, "1"), to false (false, 0, "0", ""), null or missing, or none. */
    static Kind kindOf(const QJsonValue &nice);
    /** "&lt;", "&gt;" and "&quot;" back to their characters, in this order; nothing else. */
    static QString clean(const QJsonValue &about);
    /** Happy for a positive or neutral comment, sad otherwise; female only for a true female. */
    static QString face(Kind kind, const QJsonValue &female);

    static QVariantMap item(const QJsonObject &row);
    /** The items of the reply's rows, in order; a row that is no object gives an empty item. */
    static QVector<QVariant> items(const QJsonArray &rows);
    static Kind kindOfItem(const QVariant &item);

    static Counts count(const QVector<QVariant> &items);
    /** Whether the item is listed with these boxes selected. */
    static bool listed(const QVariant &item, bool good, bool bad, bool without);
    /** The three labels: the short texts or the long ones, a space and the count. */
    static QStringList labels(const Counts &counts, bool shortTexts);
};

} // namespace tarvola::app
