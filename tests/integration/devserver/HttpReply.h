// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

namespace tarvola::testing {

/** One finished HTTP exchange with the local site. */
struct HttpReply
{
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

/** GET (no body) or POST (form body) to the site on 127.0.0.1, waiting for the whole reply. */
inline HttpReply httpRequest(const QUrl &url, const QByteArray *formBody = nullptr,
                             const QList<QPair<QByteArray, QByteArray>> &headers = {})
{
    static QNetworkAccessManager network;
    QNetworkRequest request(url);
    // Cookies are part of what a test checks: the jar must not add or replace any.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = nullptr;
    if (formBody) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network.post(request, *formBody);
    } else {
        reply = network.get(request);
    }
    std::unique_ptr<QNetworkReply> owner(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(10000);
    HttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    out.body = reply->readAll();
    return out;
}

/** A form body with every value percent-encoded, as the client writes it. */
inline QByteArray formBody(const QList<QPair<QByteArray, QString>> &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += name + '=' + value.toUtf8().toPercentEncoding();
    }
    return body;
}

} // namespace tarvola::testing
