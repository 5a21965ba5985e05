// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DirectoryRecord.h"

namespace tarvola::table {

namespace {

// Takes a boolean, a number or a text. Any number but 0 is true, and so are "T", "1" and "True" in
// any case; "yes", null or a missing key is false.
bool flagOf(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    const QString s = v.toString().toLower();
    return s == QLatin1String("t") || s == QLatin1String("1") || s == QLatin1String("true");
}

} // namespace

QString DirectoryRecord::textOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    // Sixteen digits keep 1234567890 whole, where the default six would give 1.23457e+09.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 16);
    return {};
}

DirectoryRecord DirectoryRecord::fromReply(const QJsonObject &entry)
{
    DirectoryRecord r;
    r.id = textOf(entry.value(QLatin1String("ID")));
    r.name = textOf(entry.value(QLatin1String("FIRST")));
    r.avatar = textOf(entry.value(QLatin1String("AVATAR")));
    r.female = flagOf(entry.value(QLatin1String("FEMALE")));
    r.city = textOf(entry.value(QLatin1String("CITY")));
    r.money = entry.value(QLatin1String("MONEY"));
    const QJsonValue nice = entry.value(QLatin1String("NICE"));
    // textOf() turns a boolean into an empty text, so true and false are spelled out as "t" and
    // "f" first.
    r.nice = nice.isBool() ? QString(nice.toBool() ? QStringLiteral("t") : QStringLiteral("f"))
                           : textOf(nice);
    r.green = entry.value(QLatin1String("GREEN"));
    r.red = entry.value(QLatin1String("RED"));
    // Set here and not read from the entry: being in the reply counts as online.
    r.online = true;
    return r;
}

QJsonObject DirectoryRecord::toJson() const
{
    // An undefined value is not stored by QJsonObject, so a MONEY, GREEN or RED missing from the
    // reply leaves its key out here too.
    return QJsonObject{
        {QStringLiteral("id"), id},         {QStringLiteral("name"), name},
        {QStringLiteral("avatar"), avatar}, {QStringLiteral("female"), female},
        {QStringLiteral("city"), city},     {QStringLiteral("money"), money},
        {QStringLiteral("nice"), nice},     {QStringLiteral("green"), green},
        {QStringLiteral("red"), red},       {QStringLiteral("online"), online},
    };
}

} // namespace tarvola::table
