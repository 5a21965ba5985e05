// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CommentList.h"

#include "Tarvola.h"

#include <optional>

namespace tarvola::app {

// Turns the rows of a comments reply into item maps, then counts, filters and labels them. The
// kind is judged once from "nice" while an item is built, picks the face and is stored in the map;
// counting and filtering read that stored kind back. Items must therefore come from item() to be
// listed or counted.
const QString CommentList::FEMALE_HAPPY = QStringLiteral(":/avatars/female_happy.svg");
const QString CommentList::FEMALE_SAD = QStringLiteral(":/avatars/female_sad.svg");
const QString CommentList::MALE_HAPPY = QStringLiteral(":/avatars/male_happy.svg");
const QString CommentList::MALE_SAD = QStringLiteral(":/avatars/male_sad.svg");

namespace {

// The writer in item() and the reader in kindOfItem() share this key and must agree on it.
const QString KIND = QStringLiteral("kind");

/** A text compared loosely with a Boolean is read as a number: blank is 0, junk is none. */
std::optional<double> looseNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // An unparsable text gives nullopt rather than 0, since 0 would make the comment negative.
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

CommentList::Kind CommentList::kindOf(const QJsonValue &nice)
{
    std::optional<double> n;
    switch (nice.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return Kind::Neutral;
    case QJsonValue::Bool:
        return nice.toBool() ? Kind::Positive : Kind::Negative;
    case QJsonValue::Double:
        n = nice.toDouble();
        break;
    case QJsonValue::String:
        n = looseNumber(nice.toString());
        break;
    default:
        // Lists and objects are no kind: such a comment is neither listed nor counted.
        return Kind::None;
    }
    // The match is exact: 1 and " 1 " are positive, while 2, "0.5" and the text "true" fall
    // through to None.
    if (n && *n == 1)
        return Kind::Positive;
    if (n && *n == 0)
        return Kind::Negative;
    return Kind::None;
}

QString CommentList::clean(const QJsonValue &about)
{
    // Null, missing, list and object values leave the text empty; numbers and Booleans are turned
    // into text below.
    QString text = about.isString() ? about.toString() : QString();
    if (about.isDouble())
        text = QString::number(about.toDouble(), 'g', 15);
    else if (about.isBool())
        text = about.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return text;
}

QString CommentList::face(Kind kind, const QJsonValue &female)
{
    const bool happy = kind == Kind::Positive || kind == Kind::Neutral;
    // Only a JSON true selects the female pictures; 1 or "true" gets the male ones.
    if (female.isBool() && female.toBool())
        return happy ? FEMALE_HAPPY : FEMALE_SAD;
    return happy ? MALE_HAPPY : MALE_SAD;
}

QVariantMap CommentList::item(const QJsonObject &row)
{
    const QJsonValue nice = row.value(QLatin1String("nice"));
    const Kind kind = kindOf(nice);
    QVariantMap item{
        {QStringLiteral("day"), row.value(QLatin1String("day")).toVariant()},
        {QStringLiteral("about"), clean(row.value(QLatin1String("about")))},
        {QStringLiteral("nice"), QVariant::fromValue(nice)},
        {QStringLiteral("avatar"), face(kind, row.value(QLatin1String("female")))},
        {KIND, int(kind)},
    };
    // The key is tested rather than the value, so an author sent as null still gets an entry and
    // only a missing one leaves it out.
    if (row.contains(QLatin1String("author")))
        item.insert(QStringLiteral("author"), row.value(QLatin1String("author")).toVariant());
    return item;
}

QVector<QVariant> CommentList::items(const QJsonArray &rows)
{
    QVector<QVariant> out;
    out.reserve(rows.size());
    // toObject() gives an empty object for a row that is none. Its "nice" is then undefined, so
    // the item is Neutral and counts among those without a mark.
    for (const QJsonValue &row : rows)
        out.append(item(row.toObject()));
    return out;
}

CommentList::Kind CommentList::kindOfItem(const QVariant &item)
{
    const QVariant kind = item.toMap().value(KIND);
    // A missing kind must be caught before the cast: toInt() would give 0, which is Positive.
    return kind.isValid() ? Kind(kind.toInt()) : Kind::None;
}

CommentList::Counts CommentList::count(const QVector<QVariant> &items)
{
    Counts c;
    // Items of kind None add to no counter, so the three counts can sum to less than the number of
    // items.
    for (const QVariant &item : items) {
        switch (kindOfItem(item)) {
        case Kind::Positive:
            ++c.good;
            break;
        case Kind::Negative:
            ++c.bad;
            break;
        case Kind::Neutral:
            ++c.without;
            break;
        case Kind::None:
            break;
        }
    }
    return c;
}

bool CommentList::listed(const QVariant &item, bool good, bool bad, bool without)
{
    switch (kindOfItem(item)) {
    case Kind::Positive:
        return good;
    case Kind::Negative:
        return bad;
    case Kind::Neutral:
        return without;
    case Kind::None:
        break;
    }
    return false;
}

QStringList CommentList::labels(const Counts &counts, bool shortTexts)
{
    const QString end = shortTexts ? QStringLiteral("_short") : QStringLiteral("_long");
    // The suffix completes the text key: "comments.good" with short texts looks up
    // "comments.good_short", and a count of 3 then adds " 3".
    const auto label = [&](const char *key, int n) {
        return Tarvola::text(QLatin1String(key) + end) + QLatin1Char(' ') + QString::number(n);
    };
    return {label("comments.good", counts.good), label("comments.bad", counts.bad),
            label("comments.without", counts.without)};
}

} // namespace tarvola::app
