// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "OK.h"

#include <QCryptographicHash>
#include <QNetworkRequest>

#include <algorithm>

namespace tarvola::views {

namespace {
// Runs a sign-in by OAuth authorization code, then a signed request for the current user.
// authorizeUrl opens the flow, and the code from the redirect reaches useValues through _values;
// there it is posted for a token, which handleCodeComplete puts back into _values before fetchInfo
// asks for the details. When no OK screen is there to take the token reply, detachedToken makes
// the details request instead. Both ways build the address with detailsUrl and read the reply with
// userOf and recordOf.
QStringList sortedItems(const QString &appKey)
{
    QStringList items{QStringLiteral("application_key=") + appKey,
                      QStringLiteral("method=users.getCurrentUser"), QStringLiteral("format=JSON")};
    // The signature covers the items in sorted order, and both the signed text and the query start
    // from this list. With the key "K" the order is application_key=K, format=JSON,
    // method=users.getCurrentUser.
    std::sort(items.begin(), items.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return items;
}

QString md5(const QString &text)
{
    // The UTF-8 bytes are hashed and written as 32 lowercase hex digits, which are plain ASCII, so
    // fromLatin1 loses nothing.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
} // namespace

QString OK::APP_ID()
{
    return setting("ok/app_id");
}

QString OK::APP_KEY()
{
    return setting("ok/public_key");
}

QString OK::APP_SECRET()
{
    return setting("ok/secret_key");
}

QString OK::AUTH_URL()
{
    return setting("ok/web") + QStringLiteral("/oauth/authorize?");
}

QString OK::APP_URL()
{
    // The authorization request and the token request both take the redirect address from here,
    // since OAuth requires the two to be identical.
    return setting("mailru/connect") + QStringLiteral("/oauth/success.html");
}

QString OK::TOKEN_URL()
{
    return setting("ok/api") + QStringLiteral("/oauth/token.do");
}

OK::OK(QWidget *parent) : NetworkSignIn(KEY, parent)
{
    setTitle(QStringLiteral("Odnoklassniki"));
    showMark(QStringLiteral(":/icons/ok.svg"), QStringLiteral("Odnoklassniki"));
}

QUrl OK::authorizeUrl() const
{
    // If any of these three settings is missing, the page address would be incomplete, so an empty
    // QUrl is returned instead.
    if (APP_ID().isEmpty() || setting("ok/web").isEmpty() || setting("mailru/connect").isEmpty())
        return {};
    return QUrl(AUTH_URL() + encodeQuery({{QStringLiteral("client_id"), APP_ID()},
                                          {QStringLiteral("display"), QStringLiteral("touch")},
                                          {QStringLiteral("layout"), QStringLiteral("m")},
                                          {QStringLiteral("response_type"), QStringLiteral("code")},
                                          {QStringLiteral("redirect_uri"), APP_URL()}}),
                QUrl::StrictMode);
}

QStringList OK::wantedKeys() const
{
    // The "=" belongs to the key: useValues looks the code up under exactly this string.
    return {QStringLiteral("code=")};
}

QByteArray OK::tokenForm(const QString &code, const QString &appId, const QString &secret,
                         const QString &redirect)
{
    return encodeQuery({{QStringLiteral("code"), code},
                        {QStringLiteral("redirect_uri"), redirect},
                        {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                        {QStringLiteral("client_id"), appId},
                        {QStringLiteral("client_secret"), secret}})
        .toLatin1();
}

void OK::useValues()
{
    // The code is exchanged for a token; the screen shows nothing more while that runs.
    if (setting("ok/api").isEmpty() || APP_SECRET().isEmpty()) {
        // Without the API host or the secret no exchange is possible, so this ends before a
        // request is sent.
        handleError();
        return;
    }
    QNetworkRequest request{QUrl(TOKEN_URL())};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The callback gets the screen as an argument and captures nothing, so it does not depend on
    // this object being alive. The cast gives null for a null screen, and the reply then goes to
    // the static detachedToken.
    send(request,
         tokenForm(_values.value(QStringLiteral("code=")), APP_ID(), APP_SECRET(), APP_URL()),
         [](NetworkSignIn *screen, const QByteArray &body) {
             if (auto *ok = qobject_cast<OK *>(screen))
                 ok->handleCodeComplete(body);
             else
                 detachedToken(body);
         });
}

std::optional<QString> OK::tokenOf(const QByteArray &reply)
{
    // Bad input needs no check of its own: text that is not JSON gives a null document, its object
    // is empty, and the missing key gives an undefined value, which isString turns down.
    const QJsonValue token =
        QJsonDocument::fromJson(reply).object().value(QStringLiteral("access_token"));
    if (!token.isString() || token.toString().isEmpty())
        return std::nullopt;
    return token.toString();
}

void OK::handleCodeComplete(const QByteArray &reply)
{
    const std::optional<QString> token = tokenOf(reply);
    if (!token) {
        handleError();
        return;
    }
    // fetchInfo reads the token from _values, so it must be stored before that call.
    _values.insert(QStringLiteral("access_token="), *token);
    fetchInfo();
}

void OK::detachedToken(const QByteArray &reply)
{
    // The player left while the code was exchanged: the details are still asked and stored.
    const std::optional<QString> token = tokenOf(reply);
    // A reply without a token is dropped quietly here, as there is no screen to report to.
    if (token)
        fetchDetails(nullptr, KEY, {&userOf, &recordOf}, detailsUrl(*token));
}

QString OK::signedText(const QString &token, const QString &appKey, const QString &secret)
{
    // The items are joined with nothing between them: for the key "K" the text is
    // application_key=Kformat=JSONmethod=users.getCurrentUser, followed by the 32 digits of the
    // inner MD5.
    return sortedItems(appKey).join(QString()) + md5(token + secret);
}

QString OK::detailsQuery(const QString &token, const QString &appKey, const QString &secret)
{
    // This is the second hash: the signed text already ends in the MD5 of token and secret.
    const QString sig = md5(signedText(token, appKey, secret));
    // The token joins the query only after signing: it is no part of the signed text.
    return sortedItems(appKey).join(QLatin1Char('&')) + QStringLiteral("&access_token=") + token +
           QStringLiteral("&sig=") + sig;
}

QUrl OK::detailsUrl(const QString &token)
{
    return QUrl(setting("ok/api") + QStringLiteral("/fb.do?") +
                detailsQuery(token, APP_KEY(), APP_SECRET()));
}

void OK::fetchInfo()
{
    sendDetails(detailsUrl(_values.value(QStringLiteral("access_token="))));
}

std::optional<QJsonObject> OK::userOf(const QJsonDocument &reply)
{
    // An error reply is an object too, but names no user.
    if (!reply.isObject())
        return std::nullopt;
    return reply.object();
}

QJsonObject OK::recordOf(const QJsonObject &u)
{
    const QJsonValue location = u.value(QStringLiteral("location"));
    // A missing location becomes an empty object, so the city is then undefined. The flag is true
    // for any gender but exactly "male", a missing one included.
    return makeRecord(KEY, u.value(QStringLiteral("uid")), u.value(QStringLiteral("first_name")),
                      u.value(QStringLiteral("last_name")),
                      u.value(QStringLiteral("gender")).toString() != QLatin1String("male"),
                      u.value(QStringLiteral("pic_2")),
                      location.toObject().value(QStringLiteral("city")));
}

} // namespace tarvola::views
