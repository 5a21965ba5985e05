// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DataScreen.h"

#include "app/ReplyShapes.h"
#include "app/Tarvola.h"
#include "platform/BusyIndicator.h"
#include "platform/Navigator.h"

#include <QNetworkRequest>
#include <QUrl>

namespace tarvola::views {

// Carries one request from activation to a parsed JSON value and leaves the screen when that
// fails. get() opens the request and stores it in _loader; each way out, whether read, failed or
// cancelled, clears that pointer. Subclasses receive the value in handleComplete() and must call
// showContent() to stop the indicator started here.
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
    // Only a JSON text counts: "abc" is returned, while "ab" and the number 123 both give the
    // empty text.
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
    // Comes before the address is checked, so even a call that returns false has closed the
    // earlier request.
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
            // Cookies set by this reply are kept out of the jar too, so they do not reach later
            // requests.
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                 QNetworkRequest::Manual);
        }
    }
    _loader = platform::SiteReply::get(request, replyKind(), this);
    connect(_loader, &platform::SiteReply::replyRead, this, &DataScreen::handleRead);
    connect(_loader, &platform::SiteReply::replyFailed, this, &DataScreen::handleFailed);
    return true;
}

void DataScreen::cancelLoading()
{
    if (!_loader)
        return;
    platform::SiteReply *reply = _loader;
    _loader = nullptr;
    // Must come before cancel(): a signal raised by the cancelling would otherwise reach
    // handleFailed() and pop a screen that is merely being left.
    disconnect(reply, nullptr, this, nullptr);
    reply->cancel();
    reply->deleteLater();
}

void DataScreen::handleRead(const QByteArray &body)
{
    if (platform::SiteReply *reply = _loader)
        reply->deleteLater();
    // Cleared before the value is handed on, so handleComplete() may start another get() without
    // cancelling the reply just read.
    _loader = nullptr;
    // A reply with an HTTP status is read like any other: an error page is no JSON and fails.
    const std::optional<QJsonValue> value = app::ReplyShapes::parse(body);
    if (!value) {
        handleError();
        return;
    }
    handleComplete(*value);
}

void DataScreen::handleFailed()
{
    if (platform::SiteReply *reply = _loader)
        reply->deleteLater();
    _loader = nullptr;
    handleError();
}

void DataScreen::handleError()
{
    // Does nothing after a failed reply, but closes a request that a subclass still has open when
    // it calls this itself.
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
