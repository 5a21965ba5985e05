// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeSite.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace tarvola::testing {

// Answers HTTP requests on the loopback address with canned replies. Bytes gather in one buffer
// per socket until a request is complete; it is then recorded and announced, and after the delay
// respond() looks up the reply and writes it whole or hands it to stream(). As the lookup happens
// after the delay, a reply set while a request is waiting still applies to it. Both kinds of reply
// end by closing the connection.
QString SiteRequest::field(const QString &name) const
{
    // Form bodies encode spaces as "+"; QUrlQuery alone would keep the plus.
    QByteArray b = body;
    // Has to come before percent-decoding, so that an encoded plus survives: "a+b%2Bc" gives "a
    // b+c".
    b.replace('+', ' ');
    const QUrlQuery q(QString::fromUtf8(b));
    return q.queryItemValue(name, QUrl::FullyDecoded);
}

FakeSite::FakeSite(QObject *parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = _server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { handleData(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                _buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

FakeSite::~FakeSite()
{
    // Open connections must not report back into a site that is going away.
    const auto sockets = _buffers.keys();
    for (QTcpSocket *s : sockets) {
        QObject::disconnect(s, nullptr, this, nullptr);
        s->abort();
    }
    // Covers connections that have sent nothing and so have no buffer. The sockets are children of
    // _server, which is destroyed after _buffers; a late disconnected signal would reach into a
    // hash that is already gone.
    for (QTcpSocket *s : _server.findChildren<QTcpSocket *>())
        QObject::disconnect(s, nullptr, this, nullptr);
}

bool FakeSite::listen(quint16 port)
{
    return _server.listen(QHostAddress::LocalHost, port);
}

void FakeSite::setReply(const QString &pathAndQuery, const QByteArray &body, int status,
                        const QByteArray &contentType)
{
    _replies.insert(pathAndQuery, {body, status, contentType});
}

void FakeSite::setStreamedReply(const QString &pathAndQuery, qint64 size, Stream stream)
{
    Reply reply{{}, 200, "application/json"};
    // The two quotes are the shortest body, so a size of 0 or 1 becomes 2. A size of zero or more
    // is also what marks the reply as streamed in respond().
    reply.streamSize = qMax<qint64>(size, 2);
    reply.stream = stream;
    _replies.insert(pathAndQuery, reply);
}

bool FakeSite::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (_requests.size() < count && !deadline.hasExpired())
        QTest::qWait(10);
    return _requests.size() >= count;
}

// Runs on each arrival and parses from the start of the buffer again; until the headers and the
// whole body are there, it returns and leaves the bytes for the next call.
void FakeSite::handleData(QTcpSocket *socket)
{
    QByteArray &buf = _buffers[socket];
    buf += socket->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    SiteRequest r;
    // value() gives an empty string for a missing part, so a malformed request line yields empty
    // fields instead of an out-of-range access.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    const QByteArray target = first.value(1);
    const qsizetype q = target.indexOf('?');
    r.path = QString::fromUtf8(q >= 0 ? target.left(q) : target);
    r.query = q >= 0 ? QString::fromUtf8(target.mid(q + 1)) : QString();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        // Splits at the first colon only, so a Host value keeps its port. A repeated header keeps
        // its last value.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            r.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = r.header("content-length").toLongLong();
    // The 4 is the blank-line separator: headers ending at 100 with a length of 20 need 124 bytes.
    // A missing length reads as 0.
    if (buf.size() < end + 4 + length)
        return;
    r.body = buf.mid(end + 4, length);
    buf.remove(0, end + 4 + length);
    _requests.append(r);
    Q_EMIT requestReceived(r);
    // The client may hang up during the delay and its socket be deleted; the guard is then null
    // and the reply is skipped.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(_delay, this, [this, guard, r] {
        if (guard)
            respond(guard, r);
    });
}

void FakeSite::respond(QTcpSocket *socket, const SiteRequest &request)
{
    const QString full =
        request.query.isEmpty() ? request.path : request.path + QLatin1Char('?') + request.query;
    Reply reply{"not found", 404, "text/plain"};
    if (_replies.contains(full))
        reply = _replies.value(full);
    else if (_replies.contains(request.path))
        reply = _replies.value(request.path);
    if (reply.streamSize >= 0) {
        stream(socket, reply);
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                      " X\r\nContent-Type: " + reply.contentType +
                      "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                      "\r\nConnection: close\r\n\r\n";
    socket->write(head + reply.body);
    // Qt sends what is still queued before it closes the connection.
    socket->disconnectFromHost();
}

void FakeSite::stream(QTcpSocket *socket, const Reply &reply)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + reply.contentType;
    if (reply.stream != Stream::Undeclared)
        head += "\r\nContent-Length: " + QByteArray::number(reply.streamSize);
    socket->write(head + "\r\nConnection: close\r\n\r\n");
    // One JSON text: a quote, filler, a quote. Written a chunk at a time as the socket drains,
    // so the site never holds more than a few chunks.
    const qint64 size = reply.streamSize;
    // A cut reply of 1000 bytes announces 1000 but stops at 500.
    const qint64 end = reply.stream == Stream::Cut ? size / 2 : size;
    // Shared because connect() stores a copy of the lambda while pump() below runs the original;
    // both must advance the same count.
    auto sent = std::make_shared<qint64>(0);
    auto pump = [this, socket, size, end, sent] {
        constexpr qint64 CHUNK = 64 * 1024;
        // Stops filling once 256 KiB are queued; bytesWritten calls the lambda again as the socket
        // drains.
        while (*sent < end && socket->bytesToWrite() < 4 * CHUNK) {
            QByteArray chunk(qMin(CHUNK, end - *sent), 'x');
            if (*sent == 0)
                chunk[0] = '"';
            // True only for the chunk that reaches the full size, so a cut reply never gets its
            // closing quote.
            if (*sent + chunk.size() == size)
                chunk[chunk.size() - 1] = '"';
            *sent += chunk.size();
            _streamed += chunk.size();
            socket->write(chunk);
        }
        if (*sent >= end && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, this, pump);
    pump();
}

} // namespace tarvola::testing
