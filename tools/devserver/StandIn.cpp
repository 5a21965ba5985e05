// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "StandIn.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>

namespace tarvola::devserver {

StandIn::StandIn(Settings settings) : _settings(std::move(settings)) {}

QString StandIn::md5(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QStringList StandIn::rawItems(const QString &query)
{
    return query.split(QLatin1Char('&'), Qt::SkipEmptyParts);
}

QString StandIn::queryValue(const QString &query, const QString &key)
{
    // The first item with the key wins. Keys are compared as sent, without decoding, and an item
    // with no "=" or nothing before it is skipped. Only the first "=" divides, so "a=1=2" gives
    // "1=2".
    for (const QString &item : rawItems(query)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq > 0 && item.left(eq) == key) {
            QByteArray value = item.mid(eq + 1).toUtf8();
            // Must come before the percent-decoding: "a%2Bb+c" becomes "a+b c", while the other
            // order would turn the encoded plus into a space too.
            value.replace('+', ' ');
            return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        }
    }
    return {};
}

QStringList StandIn::sorted(QStringList items)
{
    // Compares code units and ignores the locale, so "B=1" sorts before "a=1" on every machine.
    std::sort(items.begin(), items.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return items;
}

QString StandIn::pathOf(const char *key) const
{
    QString path = QUrl(setting(key)).path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool StandIn::under(const QString &path, const char *key, const QString &rest) const
{
    // Without the first test an unset address would count as the root, and the rest alone would
    // match.
    return !setting(key).isEmpty() && path == pathOf(key) + rest;
}

std::optional<QString> StandIn::redirectTo(const QString &query, const char *key,
                                           const QString &rest) const
{
    const QString redirect = queryValue(query, QStringLiteral("redirect_uri"));
    // Strict parsing makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl url(redirect, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // A query or fragment is refused because the caller may append its own "#..." to the returned
    // text, as VkStandIn does.
    if (setting(key).isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.path() != pathOf(key) + rest || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    return redirect;
}

StandInReply StandIn::json(const QJsonValue &value, int status)
{
    // A value that is neither an array nor an object is written as "{}", since toObject() then
    // gives an empty object.
    const QByteArray body = value.isArray()
                                ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return {status, QByteArrayLiteral("application/json; charset=utf-8"), body};
}

StandInReply StandIn::page(const QString &title, const QString &bodyHtml, int status)
{
    // Both texts go into one arg() call, so a "%1" inside the body is not filled in again. The
    // title is escaped here; the body is inserted as markup, so callers escape what they put in
    // it.
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title><style>"
            "body{font-family:sans-serif;margin:0;background:#eef1f5;color:#222}"
            "header{background:#4a6d94;color:#fff;padding:14px 18px;font-size:20px}"
            "main{padding:16px 18px;line-height:1.4}"
            ".who{background:#fff;border-radius:8px;padding:12px 14px;margin:12px 0}"
            "a.allow{display:flex;min-height:38vh;margin:14px 0;align-items:center;"
            "justify-content:center;background:#2f7d4a;color:#fff;border-radius:10px;"
            "font-size:22px;text-decoration:none}"
            "a.cancel{display:block;padding:10px;text-align:center;color:#4a6d94}"
            "</style></head><body><header>%1</header><main>%2</main></body></html>")
            .arg(title.toHtmlEscaped(), bodyHtml);
    return {status, QByteArrayLiteral("text/html; charset=utf-8"), html.toUtf8()};
}

StandInReply StandIn::authorizePage(const QString &network, const StandInUser &user,
                                    const QString &allow, const QString &cancel)
{
    // Trimming removes the stray space when either name is empty.
    const QString who = QStringLiteral("%1 %2").arg(user.first, user.last).trimmed();
    // The links are escaped too, because they may hold "&" between their parameters, which must
    // stand as "&amp;" inside an href.
    return page(network + QStringLiteral(" — вход"),
                QStringLiteral("<p>Приложение <b>Tarvola</b> просит доступ к вашим общим "
                               "сведениям: имени, полу, городу и фотографии.</p>"
                               "<div class=\"who\">Вы входите как <b>%1</b></div>"
                               "<a class=\"allow\" id=\"allow\" href=\"%2\">Разрешить</a>"
                               "<a class=\"cancel\" id=\"cancel\" href=\"%3\">Отмена</a>")
                    .arg(who.toHtmlEscaped(), allow.toHtmlEscaped(), cancel.toHtmlEscaped()));
}

StandInReply StandIn::redirectPage()
{
    return page(QStringLiteral("Готово"), QStringLiteral("<p>Вход выполнен.</p>"));
}

StandInReply StandIn::picture(const QString &name)
{
    return {200, QByteArrayLiteral("image/png"), _pictures.png(name)};
}

QString StandIn::issue(const QString &userId)
{
    // Two 64-bit numbers in hexadecimal need no encoding in an address. Leading zeros are not
    // padded, so a token has at most 32 digits but no fixed length.
    const QByteArray random = QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                              QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    const QString token = QString::fromLatin1(random);
    _tokens.insert(token, userId);
    return token;
}

std::optional<QString> StandIn::holder(const QString &token) const
{
    // constFind() adds no entry for an unknown token, and an empty token is refused whatever the
    // map holds.
    const auto it = _tokens.constFind(token);
    if (token.isEmpty() || it == _tokens.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace tarvola::devserver
