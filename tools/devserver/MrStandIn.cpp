// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MrStandIn.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>

namespace tarvola::devserver {

// Plays Mail.ru's side of a sign-in for one fixed user, answering GET requests only. The authorize
// page hands out a token in the redirect address, and the client then calls /platform/api with
// that token as session_key. That call is checked in order for its signature, its method and
// application, and its session, and the first failure decides the error code. The redirect page
// and the photo need no token, and nullopt passes a request on to the next network.
const StandInUser MrStandIn::USER{QStringLiteral("1003"), QStringLiteral("Мария"),
                                  QStringLiteral("Кузнецова"), true, QStringLiteral("Омск")};

namespace {
// Nests the code and the message under one error member, for example
// {"error":{"error_code":104,"error_msg":"..."}}.
QJsonObject error(int code, const QString &message)
{
    return {{QStringLiteral("error"), QJsonObject{{QStringLiteral("error_code"), code},
                                                  {QStringLiteral("error_msg"), message}}}};
}
} // namespace

std::optional<StandInReply> MrStandIn::route(const QHttpServerRequest &request)
{
    const QString path = request.url().path();
    // The signature covers the items of the query, so they are read from its encoded form rather
    // than from decoded values.
    const QString query = request.url().query(QUrl::FullyEncoded);
    if (request.method() != QHttpServerRequest::Method::Get)
        return std::nullopt;
    if (under(path, "mailru/connect", QStringLiteral("/oauth/authorize"))) {
        const std::optional<QString> back =
            redirectTo(query, "mailru/connect", QStringLiteral("/oauth/success.html"));
        if (queryValue(query, QStringLiteral("client_id")) != setting("mailru/app_id") ||
            queryValue(query, QStringLiteral("response_type")) != QLatin1String("token") || !back)
            return page(QStringLiteral("Mail.ru"),
                        QStringLiteral("<p>Неверные параметры входа.</p>"), 400);
        const QString redirect = *back;
        // Acceptance and refusal both come back in the fragment. x_mailru_vid tells the client the
        // user id, which the signature of the later API call needs as uids.
        return authorizePage(QStringLiteral("Mail.ru"), USER,
                             redirect +
                                 QStringLiteral("#refresh_token=r&expires_in=86400"
                                                "&access_token=") +
                                 issue(USER.id) +
                                 QStringLiteral("&token_type=bearer"
                                                "&x_mailru_vid=") +
                                 USER.id,
                             redirect + QStringLiteral("#error=access_denied"));
    }
    // Odnoklassniki ends its sign-in on the same page.
    if (under(path, "mailru/connect", QStringLiteral("/oauth/success.html")))
        return redirectPage();
    if (under(path, "mailru/api", QStringLiteral("/photo.png")))
        return picture(QStringLiteral("mr") + USER.id);
    if (under(path, "mailru/api", QStringLiteral("/platform/api"))) {
        // The signature: the uid, every item but sig sorted and joined, the private key.
        QStringList items;
        QString sig;
        // sig is taken out wherever it stands, because a digest cannot cover itself; if it is
        // repeated, the last one counts.
        for (const QString &item : rawItems(query)) {
            if (item.startsWith(QLatin1String("sig=")))
                sig = item.mid(4);
            else
                items << item;
        }
        const QString uids = queryValue(query, QStringLiteral("uids"));
        // Items are joined without a separator: b=2&uids=1003&a=1 gives the MD5 of
        // 1003a=1b=2uids=1003 followed by the key.
        const QString expected =
            md5(uids + sorted(items).join(QString()) + setting("mailru/private_key"));
        // With no private key configured every call is refused, since anyone could compute a
        // signature over an empty key.
        if (setting("mailru/private_key").isEmpty() || sig != expected)
            return json(error(104, QStringLiteral("Signature is invalid")));
        if (queryValue(query, QStringLiteral("method")) != QLatin1String("users.getInfo") ||
            queryValue(query, QStringLiteral("app_id")) != setting("mailru/app_id"))
            return json(error(3, QStringLiteral("Unknown method or application")));
        // uids is compared as a whole, so a list such as 1003,1003 is refused even though it names
        // the right user.
        if (holder(queryValue(query, QStringLiteral("session_key"))) != USER.id || uids != USER.id)
            return json(error(102, QStringLiteral("Session key is invalid")));
        // sex is a number here, 1 for female. pic_big is a full address under mailru/api, so
        // fetching it leads back to the photo branch above.
        const QJsonObject user{
            {QStringLiteral("uid"), USER.id},
            {QStringLiteral("first_name"), USER.first},
            {QStringLiteral("last_name"), USER.last},
            {QStringLiteral("sex"), USER.female ? 1 : 0},
            {QStringLiteral("pic_big"), setting("mailru/api") + QStringLiteral("/photo.png")},
            {QStringLiteral("location"),
             QJsonObject{
                 {QStringLiteral("country"),
                  QJsonObject{{QStringLiteral("id"), 24},
                              {QStringLiteral("name"), QStringLiteral("Россия")}}},
                 {QStringLiteral("city"),
                  QJsonObject{{QStringLiteral("id"), 55}, {QStringLiteral("name"), USER.city}}}}}};
        // The reply is an array even for one user, whereas an error is an object.
        return json(QJsonArray{user});
    }
    return std::nullopt;
}

} // namespace tarvola::devserver
