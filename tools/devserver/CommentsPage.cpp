// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CommentsPage.h"

#include "Credentials.h"
#include "History.h"

#include <QJsonArray>

namespace tarvola::devserver {

namespace {

/** Whether the signed-in pair checks; nothing when the header names neither cookie. */
std::optional<bool> signedIn(const Credentials &credentials, const QByteArray &header)
{
    // Optionals keep a cookie that is absent apart from one sent with an empty value.
    std::optional<QString> id, auth;
    for (const QByteArray &part : header.split(';')) {
        const QByteArray item = part.trimmed();
        // The offsets 8 and 10 are the lengths of "tarv_id=" and "tarv_auth=". If a name is
        // repeated, the later value wins.
        if (item.startsWith("tarv_id="))
            id = QString::fromUtf8(item.mid(8));
        else if (item.startsWith("tarv_auth="))
            auth = QString::fromUtf8(item.mid(10));
    }
    if (!id && !auth)
        return std::nullopt;
    // Half a pair is refused, not treated as a guest. An id needs at least three characters, so a
    // bare "DE" fails here.
    if (!id || !auth || id->size() < 3)
        return false;
    if (id->startsWith(QLatin1String("DE")))
        return credentials.checkSite(*id, *auth);
    return credentials.checkNetwork(*id, *auth);
}

} // namespace

QString CommentsPage::escape(const QString &text)
{
    // The order of the replacements does not matter: none of the inserted texts contains a
    // character that a later one replaces.
    QString out = text;
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

std::optional<QJsonObject> CommentsPage::reply(const History &history,
                                               const Credentials &credentials,
                                               const QByteArray &cookieHeader, const QString &id)
{
    // Checked before the lookup, so a bad pair is refused whether or not the player exists. An
    // unknown player gives an empty "data" array instead.
    const std::optional<bool> who = signedIn(credentials, cookieHeader);
    if (who && !*who)
        return std::nullopt;
    QJsonArray rows;
    if (const History::Record *r = history.find(id)) {
        for (const History::Comment &c : r->comments) {
            QJsonObject row{
                {QStringLiteral("day"), c.day.toString(QStringLiteral("dd.MM.yyyy"))},
                {QStringLiteral("about"), escape(c.about)},
                {QStringLiteral("nice"), c.nice ? QJsonValue(*c.nice) : QJsonValue()},
                {QStringLiteral("female"), c.female},
            };
            // A failed pair has already returned, so a value here means true. Guests get rows
            // without the "author" key.
            if (who)
                row.insert(QStringLiteral("author"), c.author);
            rows.append(row);
        }
    }
    return QJsonObject{{QStringLiteral("data"), rows}};
}

} // namespace tarvola::devserver
