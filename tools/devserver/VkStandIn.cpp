// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "VkStandIn.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>

namespace tarvola::devserver {

// Plays VK for a single fixed user, answering GET requests only. The sign-in page offers an allow
// link that carries a fresh token to the redirect page, users.get then describes the user, and its
// reply points to the picture served here. Every path is matched against the vk/oauth or vk/api
// setting, and anything else returns nothing, which leaves the request to others.
const StandInUser VkStandIn::USER{QStringLiteral("1001"), QStringLiteral("Ольга"),
                                  QStringLiteral("Петрова"), true, QStringLiteral("Томск")};

std::optional<StandInReply> VkStandIn::route(const QHttpServerRequest &request)
{
    const QString path = request.url().path();
    // The query stays encoded so that a "%26" inside a value is not taken for a separator;
    // queryValue() decodes after splitting.
    const QString query = request.url().query(QUrl::FullyEncoded);
    if (request.method() != QHttpServerRequest::Method::Get)
        return std::nullopt;
    if (under(path, "vk/oauth", QStringLiteral("/authorize"))) {
        const std::optional<QString> back =
            redirectTo(query, "vk/oauth", QStringLiteral("/blank.html"));
        // This check comes before issue(), so a refused request gets a 400 page and leaves no
        // token behind.
        if (queryValue(query, QStringLiteral("client_id")) != setting("vk/api_id") ||
            queryValue(query, QStringLiteral("response_type")) != QLatin1String("token") || !back)
            return page(QStringLiteral("VK"), QStringLiteral("<p>Неверные параметры входа.</p>"),
                        400);
        const QString redirect = *back;
        // The token is issued when the page is built, not when the link is followed, so each load
        // adds one even if the player cancels. Both outcomes travel in the fragment, which
        // redirectTo() has made sure is still free. The lifetime of 86400 is only reported: the
        // token map stores no expiry.
        return authorizePage(QStringLiteral("VK"), USER,
                             redirect + QStringLiteral("#access_token=") + issue(USER.id) +
                                 QStringLiteral("&expires_in=86400&user_id=") + USER.id,
                             redirect +
                                 QStringLiteral("#error=access_denied&error_reason=user_denied"));
    }
    if (under(path, "vk/oauth", QStringLiteral("/blank.html")))
        return redirectPage();
    if (under(path, "vk/api", QStringLiteral("/photo.png")))
        return picture(QStringLiteral("vk") + USER.id);
    if (under(path, "vk/api", QStringLiteral("/method/users.get"))) {
        // An error is still sent with HTTP status 200, so a client has to look for "error" in the
        // body. A missing "v" gets the same answer as an unknown user.
        if (queryValue(query, QStringLiteral("user_ids")) != USER.id ||
            queryValue(query, QStringLiteral("v")).isEmpty())
            return json(QJsonObject{
                {QStringLiteral("error"),
                 QJsonObject{{QStringLiteral("error_code"), 113},
                             {QStringLiteral("error_msg"), QStringLiteral("Invalid user id")}}}});
        // The id is compared as text above but sent as a number, 1001.
        const QJsonObject user{
            {QStringLiteral("id"), USER.id.toLongLong()},
            {QStringLiteral("first_name"), USER.first},
            {QStringLiteral("last_name"), USER.last},
            {QStringLiteral("sex"), USER.female ? 1 : 2},
            {QStringLiteral("photo_big"), setting("vk/api") + QStringLiteral("/photo.png")},
            {QStringLiteral("city"),
             QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("title"), USER.city}}}};
        // The response is an array even for one user.
        return json(QJsonObject{{QStringLiteral("response"), QJsonArray{user}}});
    }
    return std::nullopt;
}

} // namespace tarvola::devserver
