// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "SiteReply.h"

#include "app/Tarvola.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tarvola::platform {

namespace {
constexpr qint64 KIB = 1024;
constexpr qint64 MIB = 1024 * KIB;
// The network layer keeps no more than this unread; the rest waits in the socket.
constexpr qint64 READ_BUFFER = 64 * KIB;
} // namespace

qint64 SiteReply::capOf(Kind kind)
{
    // Generous for what the site really sends (a record is well under a kilobyte, a hundred
    // directory records some tens of kilobytes), far below what would hurt a phone.
    switch (kind) {
    case Kind::SignIn:
        return 64 * KIB;
    case Kind::Record:
        return 256 * KIB;
    case Kind::Directory:
        return 1 * MIB;
    case Kind::List:
    case Kind::Chart:
        return 4 * MIB;
    }
    return 64 * KIB;
}

SiteReply *SiteReply::get(const QNetworkRequest &request, Kind kind, QObject *parent)
{
    return new SiteReply(app::Tarvola::network().get(request), capOf(kind), parent);
}

SiteReply *SiteReply::post(const QNetworkRequest &request, const QByteArray &body, Kind kind,
                           QObject *parent)
{
    return new SiteReply(app::Tarvola::network().post(request, body), capOf(kind), parent);
}

SiteReply::SiteReply(QNetworkReply *reply, qint64 cap, QObject *parent)
    : QObject(parent), _reply(reply), _cap(cap)
{
    if (!_reply)
        return;
    // The reply stays a child of its network access, which must delete it if it goes first.
    _reply->setReadBufferSize(READ_BUFFER);
    connect(_reply, &QNetworkReply::metaDataChanged, this, &SiteReply::handleMetaData);
    connect(_reply, &QNetworkReply::readyRead, this, &SiteReply::handleReadyRead);
    connect(_reply, &QNetworkReply::finished, this, &SiteReply::handleFinished);
    // A reply may have finished before we were connected (a refused address, for one).
    if (_reply->isFinished())
        QMetaObject::invokeMethod(this, &SiteReply::handleFinished, Qt::QueuedConnection);
}

SiteReply::~SiteReply()
{
    cancel();
}

bool SiteReply::isRunning() const
{
    return !_reply.isNull();
}

void SiteReply::cancel()
{
    if (!_reply)
        return;
    QNetworkReply *reply = _reply;
    release();
    reply->abort();
}

void SiteReply::release()
{
    // The reply may be in the middle of emitting one of its signals: it is let go, not deleted.
    QNetworkReply *reply = _reply;
    _reply = nullptr;
    _body.clear();
    _body.squeeze();
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
}

void SiteReply::handleMetaData()
{
    if (!_reply)
        return;
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        _status = status.toInt();
    // A reply that announces more than the cap is not waited for.
    const QVariant length = _reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > _cap)
        fail();
}

void SiteReply::handleReadyRead()
{
    if (!_reply)
        return;
    const qint64 available = _reply->bytesAvailable();
    if (_body.size() + available > _cap) {
        fail();
        return;
    }
    _body += _reply->read(available);
}

void SiteReply::handleFinished()
{
    if (!_reply)
        return;
    handleMetaData();
    if (!_reply)
        return;
    handleReadyRead();
    if (!_reply)
        return;
    // An HTTP error status still brings the site's answer; an error below the HTTP layer
    // (no connection, a refused handshake, a connection lost inside the body) does not.
    const QNetworkReply::NetworkError error = _reply->error();
    if (error != QNetworkReply::NoError &&
        (_status == 0 || error < QNetworkReply::ContentAccessDenied)) {
        fail();
        return;
    }
    const QByteArray body = std::move(_body);
    release();
    // Nothing of this object is touched after the signal: its handler may delete it.
    Q_EMIT replyRead(body);
}

void SiteReply::fail()
{
    QNetworkReply *reply = _reply;
    release();
    reply->abort();
    Q_EMIT replyFailed();
}

} // namespace tarvola::platform
