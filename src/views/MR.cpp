// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MR.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <algorithm>

namespace tarvola::views {

namespace {
// Signs a user in through Mail.ru with OAuth and a signed users.getInfo request. authorizeUrl()
// gives the page to open and wantedKeys() the values to collect; fetchInfo() takes these from
// _values, signs the query and sends it. userOf() and recordOf(), handed to the base class by
// reader(), turn the reply into the user's record. The signature and the query share
// sortedItems(), so both hold the same parameters in the same order.
QStringList sortedItems(const QString &token, const QString &vid, const QString &appId)
{
    QStringList items{QStringLiteral("method=users.getInfo"), QStringLiteral("app_id=") + appId,
                      QStringLiteral("uids=") + vid, QStringLiteral("session_key=") + token};
    // By character codes, as the network sorts them.
    std::sort(items.begin(), items.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return items;
}

// Gives the digest of the UTF-8 bytes as 32 lowercase hex digits.
QString md5(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
} // namespace

QString MR::APP_ID()
{
    return setting("mailru/app_id");
}

QString MR::APP_PRIVAT()
{
    return setting("mailru/private_key");
}

QString MR::AUTH_URL()
{
    return setting("mailru/connect") + QStringLiteral("/oauth/authorize?");
}

QString MR::APP_URL()
{
    return setting("mailru/connect") + QStringLiteral("/oauth/success.html");
}

MR::MR(QWidget *parent) : NetworkSignIn(KEY, parent)
{
    setTitle(QStringLiteral("Mail.ru"));
    showMark(QStringLiteral(":/icons/mr.svg"), QStringLiteral("Mail.ru"));
}

QUrl MR::authorizeUrl() const
{
    // The settings are tested themselves because AUTH_URL() is never empty: it adds its path even
    // to a missing setting.
    if (APP_ID().isEmpty() || setting("mailru/connect").isEmpty())
        return {};
    return QUrl(AUTH_URL() +
                    encodeQuery({{QStringLiteral("client_id"), APP_ID()},
                                 {QStringLiteral("display"), QStringLiteral("touch")},
                                 {QStringLiteral("response_type"), QStringLiteral("token")},
                                 {QStringLiteral("redirect_uri"), APP_URL()}}),
                QUrl::StrictMode);
}

QStringList MR::wantedKeys() const
{
    // The equals sign is part of each key, and fetchInfo() looks the values up under exactly these
    // strings.
    return {QStringLiteral("access_token="), QStringLiteral("x_mailru_vid=")};
}

QString MR::signedText(const QString &token, const QString &vid, const QString &appId,
                       const QString &privateKey)
{
    // The parameters are joined without a separator. With vid 7, application 5, token t and key k
    // the text is "7app_id=5method=users.getInfosession_key=tuids=7k".
    return vid + sortedItems(token, vid, appId).join(QString()) + privateKey;
}

QString MR::detailsQuery(const QString &token, const QString &vid, const QString &appId,
                         const QString &privateKey)
{
    const QStringList items = sortedItems(token, vid, appId);
    const QString sig = md5(signedText(token, vid, appId, privateKey));
    // The signature comes last and is not part of the text it signs.
    return items.join(QLatin1Char('&')) + QStringLiteral("&sig=") + sig;
}

void MR::fetchInfo()
{
    const QString api = setting("mailru/api");
    // Without the API address or the private key no valid request can be built, so this ends as an
    // error before anything is sent.
    if (api.isEmpty() || APP_PRIVAT().isEmpty()) {
        handleError();
        return;
    }
    sendDetails(
        QUrl(api + QStringLiteral("/platform/api?") +
             detailsQuery(_values.value(QStringLiteral("access_token=")),
                          _values.value(QStringLiteral("x_mailru_vid=")), APP_ID(), APP_PRIVAT())));
}

std::optional<QJsonObject> MR::userOf(const QJsonDocument &reply)
{
    // The user is the first element of an array. On an empty array at(0) gives an undefined value,
    // which is not an object, so that case is refused too.
    if (!reply.isArray() || !reply.array().at(0).isObject())
        return std::nullopt;
    return reply.array().at(0).toObject();
}

QJsonObject MR::recordOf(const QJsonObject &u)
{
    const QJsonValue location = u.value(QStringLiteral("location"));
    // toObject() on a missing or differently typed location gives an empty object, so city is then
    // undefined and the record gets a null city.
    const QJsonValue city = location.toObject().value(QStringLiteral("city"));
    return makeRecord(
        KEY, u.value(QStringLiteral("uid")), u.value(QStringLiteral("first_name")),
        u.value(QStringLiteral("last_name")), !equalsNumber(u.value(QStringLiteral("sex")), 0),
        u.value(QStringLiteral("pic_big")),
        city.isObject() ? city.toObject().value(QStringLiteral("name")) : QJsonValue());
}

} // namespace tarvola::views
