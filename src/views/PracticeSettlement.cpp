// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "PracticeSettlement.h"

#include "protocol/JsonInt.h"
#include "table/DirectoryRecord.h"
#include "table/UserDirectory.h"

#include <QJsonObject>

#include <array>
#include <optional>

namespace tarvola::views {

// Writes the result of a finished game as text, one line per seat in the order of positions 0, 1
// and 2, whatever order the records come in. text sorts the records into three slots, takes each
// name from the player directory and has money write the sum with its sign: 12 becomes "+12", and
// a loss gets the minus sign U+2212 instead of a hyphen.
QString PracticeSettlement::money(qint64 amount)
{
    if (amount > 0)
        return QLatin1Char('+') + QString::number(amount);
    if (amount < 0)
        return QChar(0x2212) + QString::number(-amount);
    return QStringLiteral("0");
}

QString PracticeSettlement::text(const QJsonArray &users)
{
    std::array<std::optional<QJsonObject>, 3> seats;
    for (const QJsonValue &v : users) {
        const QJsonObject r = v.toObject();
        const int pos = protocol::JsonInt::toInt(r.value(QStringLiteral("pos")));
        // Positions outside 0 to 2 are left out, and of two records with the same position the
        // later one counts.
        if (pos >= 0 && pos < 3)
            seats[std::size_t(pos)] = r;
    }
    QStringList lines;
    for (const std::optional<QJsonObject> &seat : seats) {
        if (!seat)
            continue;
        const QString id = table::DirectoryRecord::textOf(seat->value(QStringLiteral("id")));
        const table::DirectoryRecord *record = table::UserDirectory::cachedUser(id);
        // A player the directory does not know, or knows without a name, is shown by id.
        const QString name = record && !record->name.isEmpty() ? record->name : id;
        const qint64 amount = protocol::JsonInt::toInt(seat->value(QStringLiteral("money")));
        lines << name + QStringLiteral(": ") + money(amount);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace tarvola::views
