// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "OkStandIn.h"

#include <QHttpServerRequest>
#include <QJsonObject>

namespace tarvola::devserver {

// Plays Odnoklassniki's side of a sign-in for one fixed user, in three steps that depend on each
// other. The authorize page puts a short code into the redirect address and remembers it in
// _codes; a POST to /oauth/token.do trades the code and the application's secret for a token; a
// signed call to /fb.do trades the token for the user's data. Only the code step uses _codes,
// while tokens go through issue() and holder(). Nullopt passes a request on.
const StandInUser OkStandIn::USER{QStringLiteral("1004"), QStringLiteral("Павел"),
                                  QStringLiteral("Орлов"), false, QStringLiteral("Тула")};

namespace {
// The members are flat, not nested under an error member as for Mail.ru, and error_data is present
// as an explicit null.
QJsonObject error(int code, const QString &message)
{
    return {{QStringLiteral("error_code"), code},
            {QStringLiteral("error_msg"), message},
            {QStringLiteral("error_data"), QJsonValue::Null}};
}
} // namespace

std::optional<StandInReply> OkStandIn::route(const QHttpServerRequest &request)
{
    const QString path = request.url().path();
    const QString query = request.url().query(QUrl::FullyEncoded);
    // The token exchange is a POST and the other steps are GETs, so each branch tests the method
    // itself.
    const bool get = request.method() == QHttpServerRequest::Method::Get;
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    const QString success = QStringLiteral("/oauth/success.html");

    if (get && under(path, "ok/web", QStringLiteral("/oauth/authorize"))) {
        // The redirect address is checked against mailru/connect, not ok/web, because the landing
        // page is the one MrStandIn serves.
        const std::optional<QString> back = redirectTo(query, "mailru/connect", success);
        if (queryValue(query, QStringLiteral("client_id")) != setting("ok/app_id") ||
            queryValue(query, QStringLiteral("response_type")) != QLatin1String("code") || !back)
            return page(QStringLiteral("Одноклассники"),
                        QStringLiteral("<p>Неверные параметры входа.</p>"), 400);
        // A code of its own kind: it buys one token, with the same redirect address.
        const QString code = issue(QString()).left(20);
        // Stored while the page is built, since the accept address already contains the code. The
        // token request must repeat this same redirect address.
        _codes.insert(code, {USER.id, *back});
        const QString redirect = *back;
        return authorizePage(QStringLiteral("Одноклассники"), USER,
                             redirect + QStringLiteral("?code=") + code,
                             redirect + QStringLiteral("?error=access_denied"));
    }
    if (post && under(path, "ok/api", QStringLiteral("/oauth/token.do"))) {
        const QString form = QString::fromUtf8(request.body());
        const QString code = queryValue(form, QStringLiteral("code"));
        // contains() comes first because value() of an unknown code gives an empty address, which
        // would equal a missing redirect_uri. The secret must be configured, or a missing
        // client_secret would equal the empty setting. A failed attempt leaves the code in _codes,
        // so it can still be exchanged with the right fields.
        const bool ok =
            _codes.contains(code) &&
            queryValue(form, QStringLiteral("redirect_uri")) == _codes.value(code).second &&
            queryValue(form, QStringLiteral("client_id")) == setting("ok/app_id") &&
            !setting("ok/secret_key").isEmpty() &&
            queryValue(form, QStringLiteral("client_secret")) == setting("ok/secret_key") &&
            queryValue(form, QStringLiteral("grant_type")) == QLatin1String("authorization_code");
        if (!ok)
            return json(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_grant")},
                                    {QStringLiteral("error_description"),
                                     QStringLiteral("Expired code or wrong application")}},
                        400);
        // take() also removes the code, so a second exchange of it ends in invalid_grant.
        const QString user = _codes.take(code).first;
        return json(QJsonObject{{QStringLiteral("access_token"), issue(user)},
                                {QStringLiteral("token_type"), QStringLiteral("session")},
                                {QStringLiteral("expires_in"), QStringLiteral("1800")}});
    }
    if (get && under(path, "ok/api", QStringLiteral("/photo.png")))
        return picture(QStringLiteral("ok") + USER.id);
    if (get && under(path, "ok/api", QStringLiteral("/fb.do"))) {
        // The signature: every item but the token and sig, sorted and joined, then the MD5 of
        // the token and the secret key.
        QStringList items;
        QString sig;
        for (const QString &item : rawItems(query)) {
            // Neither sig nor the token joins the sorted items; the token enters the signature
            // through the inner digest.
            if (item.startsWith(QLatin1String("sig=")))
                sig = item.mid(4);
            else if (!item.startsWith(QLatin1String("access_token=")))
                items << item;
        }
        const QString token = queryValue(query, QStringLiteral("access_token"));
        // With token t and secret s, the query method=m&application_key=k gives
        // md5("application_key=kmethod=m" + md5("ts")).
        const QString expected =
            md5(sorted(items).join(QString()) + md5(token + setting("ok/secret_key")));
        if (setting("ok/secret_key").isEmpty() || sig != expected)
            return json(error(104, QStringLiteral("PARAM_SIGNATURE : Invalid signature")));
        // API calls name the application by its public key, while the sign-in and the exchange use
        // ok/app_id.
        if (queryValue(query, QStringLiteral("application_key")) != setting("ok/public_key") ||
            queryValue(query, QStringLiteral("method")) != QLatin1String("users.getCurrentUser"))
            return json(error(101, QStringLiteral("PARAM_API_KEY : Unknown application")));
        // Tested after the signature, so a correctly signed call with a token that is not this
        // user's gets 102 rather than 104.
        if (holder(token) != USER.id)
            return json(error(102, QStringLiteral("PARAM_SESSION_EXPIRED : Session expired")));
        // city and country are plain strings here, and pic_2 leads back to the photo branch above.
        return json(QJsonObject{
            {QStringLiteral("uid"), USER.id},
            {QStringLiteral("first_name"), USER.first},
            {QStringLiteral("last_name"), USER.last},
            {QStringLiteral("gender"),
             USER.female ? QStringLiteral("female") : QStringLiteral("male")},
            {QStringLiteral("pic_2"), setting("ok/api") + QStringLiteral("/photo.png")},
            {QStringLiteral("location"),
             QJsonObject{{QStringLiteral("city"), USER.city},
                         {QStringLiteral("country"), QStringLiteral("RUSSIAN_FEDERATION")}}}});
    }
    return std::nullopt;
}

} // namespace tarvola::devserver
