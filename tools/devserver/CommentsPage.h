// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tarvola::devserver {

class Credentials;
class History;

/**
 * The site's comments about one player (/com-json.php): a list reply whose rows hold the day,
 * the text (with "<", ">" and the double quote written as "&lt;", "&gt;" and "&quot;"), the
 * kind (nice true, false or null), the author's player id and whether the author is female.
 * The Cookie header decides who asks: a signed-in player sends "tarv_id" and "tarv_auth", and
 * only he sees who wrote what; a request without them gets the rows without authors; a request
 * whose pair does not check, or that has only one of the two, is refused.
 */
class CommentsPage
{
public:
    /** The reply, or nothing when the cookies are refused. */
    static std::optional<QJsonObject> reply(const History &history, const Credentials &credentials,
                                            const QByteArray &cookieHeader, const QString &id);
    /** The text as the site writes it. */
    static QString escape(const QString &text);
};

} // namespace tarvola::devserver
