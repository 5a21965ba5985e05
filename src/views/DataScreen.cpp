// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DataScreen.h"

#include "app/ReplyShapes.h"
#include "app/Tarvola.h"
#include "platform/BusyIndicator.h"
#include "platform/Navigator.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace tarvola::views {

DataScreen::DataScreen(QWidget *parent) : Screen(parent)
{
    _busy = new platform::BusyIndicator(this);
    _busy->start();
}

DataScreen::~DataScreen()
{
    cancelLoading();
}

void DataScreen::activate()
{
    startLoading();
}

void DataScreen::deactivate()
{
    cancelLoading();
}

QList<QWidget *> DataScreen::actionContent()
{
    return {_busy};
}

QJsonValue DataScreen::dataJson() const
{
    const QVariant value = data();
    if (!value.isValid())
        return QJsonValue(QJsonValue::Undefined);
    return QJsonValue::fromVariant(value);
}

QString DataScreen::playerId() const
{
    const QJsonValue value = dataJson();
    return value.isString() && value.toString().size() > 2 ? value.toString() : QString();
}

void DataScreen::startLoading()
{
    const QString id = playerId();
    const QString root = address();
    if (id.isEmpty() || root.isEmpty())
        return;
    // The id goes on the address as it is: the site reads it raw.
    get(root + id);
}

bool DataScreen::get(const QString &url, const Headers &headers)
{
    cancelLoading();
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    QNetworkRequest request(address);
    for (const auto &[name, value] : headers) {
        request.setRawHeader(name, value);
        if (name.compare("Cookie", Qt::CaseInsensitive) == 0) {
            // Otherwise the cookie jar replaces the header with its own.
            request.setAttribute(QNetworkRequest::CookieLoadControlAttribute,
                                 QNetworkRequest::Manual);
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                 QNetworkRequest::Manual);
        }
    }
    _loader = app::Tarvola::network().get(request);
    if (!_loader)
        return false;
    connect(_loader, &QNetworkReply::finished, this, &DataScreen::handleFinished);
    return true;
}

void DataScreen::cancelLoading()
{
    if (!_loader)
        return;
    QNetworkReply *reply = _loader;
    _loader = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void DataScreen::handleFinished()
{
    QNetworkReply *reply = _loader;
    _loader = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    // A reply with an HTTP status came from the site and is read like any other (an error page
    // is no JSON and fails there); only a site that could not be reached is a request failure.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (reply->error() != QNetworkReply::NoError && !answered) {
        handleError();
        return;
    }
    const std::optional<QJsonValue> value = app::ReplyShapes::parse(reply->readAll());
    if (!value) {
        handleError();
        return;
    }
    handleComplete(*value);
}

void DataScreen::handleError()
{
    cancelLoading();
    platform::Navigator *nav = navigator();
    if (nav && nav->top() == this)
        nav->pop();
}

void DataScreen::showContent()
{
    _busy->stop();
}

} // namespace tarvola::views
