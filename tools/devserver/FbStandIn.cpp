// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FbStandIn.h"

#include <QHttpServerRequest>
#include <QJsonObject>

namespace tarvola::devserver {

// Plays Facebook's side of a sign-in for one fixed user, answering GET requests only. The
// authorize step checks the application, the response type and the redirect address, then builds a
// page whose accept address already carries a token from issue(). The player lands on the redirect
// page, and /me later turns the token back into a user through holder(). A request that fits no
// branch yields nullopt, which lets the Site try the next network.
const StandInUser FbStandIn::USER{QStringLiteral("1002"), QStringLiteral("Ivan"),
                                  QStringLiteral("Smirnov"), false, QStringLiteral("Riga")};

std::optional<StandInReply> FbStandIn::route(const QHttpServerRequest &request)
{
    const QString path = request.url().path();
    // Kept percent-encoded, so an encoded & or = inside a value, such as a redirect address, is
    // not taken for a separator.
    const QString query = request.url().query(QUrl::FullyEncoded);
    if (request.method() != QHttpServerRequest::Method::Get)
        return std::nullopt;
    if (under(path, "facebook/graph", QStringLiteral("/oauth/authorize"))) {
        // Empty when the address is not accepted; the check below then answers 400, so *back is
        // read only when it holds a value.
        const std::optional<QString> back =
            redirectTo(query, "facebook/web", QStringLiteral("/connect/login_success.html"));
        if (queryValue(query, QStringLiteral("client_id")) != setting("facebook/app_id") ||
            queryValue(query, QStringLiteral("response_type")) != QLatin1String("token") || !back)
            return page(QStringLiteral("Facebook"),
                        QStringLiteral("<p>Неверные параметры входа.</p>"), 400);
        const QString redirect = *back;
        const QString state = queryValue(query, QStringLiteral("state"));
        // The token travels in the fragment, which a browser does not send to the server, while a
        // refusal travels in the query. The state is encoded again so that it stays one value: a&b
        // goes out as a%26b.
        return authorizePage(QStringLiteral("Facebook"), USER,
                             redirect + QStringLiteral("#access_token=") + issue(USER.id) +
                                 QStringLiteral("&expires_in=5183999&state=") +
                                 QString::fromLatin1(QUrl::toPercentEncoding(state)),
                             redirect + QStringLiteral("?error=access_denied"));
    }
    if (under(path, "facebook/web", QStringLiteral("/connect/login_success.html")))
        return redirectPage();
    // For this user the path ends in /1002/picture and the picture name is fb1002; no token is
    // asked for.
    if (under(path, "facebook/graph", QStringLiteral("/") + USER.id + QStringLiteral("/picture")))
        return picture(QStringLiteral("fb") + USER.id);
    if (under(path, "facebook/graph", QStringLiteral("/me"))) {
        if (holder(queryValue(query, QStringLiteral("access_token"))) != USER.id)
            return json(
                QJsonObject{{QStringLiteral("error"),
                             QJsonObject{{QStringLiteral("message"),
                                          QStringLiteral("Invalid OAuth access token.")},
                                         {QStringLiteral("type"), QStringLiteral("OAuthException")},
                                         {QStringLiteral("code"), 190}}}},
                400);
        // The city is nested as the name of a location object, not given as a plain string.
        return json(QJsonObject{
            {QStringLiteral("id"), USER.id},
            {QStringLiteral("first_name"), USER.first},
            {QStringLiteral("last_name"), USER.last},
            {QStringLiteral("gender"),
             USER.female ? QStringLiteral("female") : QStringLiteral("male")},
            {QStringLiteral("location"), QJsonObject{{QStringLiteral("id"), QStringLiteral("1")},
                                                     {QStringLiteral("name"), USER.city}}}});
    }
    return std::nullopt;
}

} // namespace tarvola::devserver
