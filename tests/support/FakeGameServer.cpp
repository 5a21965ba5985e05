// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeGameServer.h"

#include "protocol/ServerFrame.h"

#include <QDeadlineTimer>
#include <QTest>

namespace tarvola::testing {

// Accepts clients on the loopback address, keeps the newest as the current one, cuts its bytes
// into frames and records them, while the send methods write to that same client. It all runs on
// the test's own event loop, so the wait methods have to keep that loop turning. Records outlive a
// connection: a reconnect or kick() leaves them, and clearRequests() empties them.
FakeGameServer::FakeGameServer(QObject *parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = _server.nextPendingConnection()) {
            // The newest connection is the client; an older one is a stale attempt.
            if (_client)
                _client->deleteLater();
            _client = s;
            // Drops a half-received frame of the previous connection, which would otherwise be
            // joined to the first bytes of this one.
            _frames.clear();
            ++_connections;
            connect(s, &QTcpSocket::readyRead, this, &FakeGameServer::handleData);
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            Q_EMIT clientConnected();
        }
    });
}

bool FakeGameServer::listen(quint16 port)
{
    return _server.listen(QHostAddress::LocalHost, port);
}

void FakeGameServer::close()
{
    _server.close();
    kick();
}

bool FakeGameServer::waitForClient(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!hasClient() && !deadline.hasExpired())
        QTest::qWait(10);
    return hasClient();
}

// Counts everything since the last clearRequests(), not just new arrivals: with 2 on record, a
// count of 3 waits for one more, and a count of 2 returns at once.
bool FakeGameServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (_requests.size() < count && !deadline.hasExpired())
        QTest::qWait(10);
    return _requests.size() >= count;
}

void FakeGameServer::clearRequests()
{
    _requests.clear();
    _raw.clear();
}

void FakeGameServer::handleData()
{
    if (!_client)
        return;
    _frames.append(_client->readAll());
    while (const std::optional<QByteArray> text = _frames.next()) {
        // Stored before parsing, so the two lists can differ in length: three frames with an
        // unreadable second one give 3 raw entries and 2 requests.
        _raw.append(*text);
        const auto e = protocol::ClientFrameReader::envelope(*text);
        if (e) {
            _requests.append(*e);
            Q_EMIT requestReceived(*e);
        }
    }
}

void FakeGameServer::sendRaw(const QByteArray &bytes)
{
    // With no client the bytes are dropped silently, so a test should wait for the client before
    // sending.
    if (!_client)
        return;
    _client->write(bytes);
    _client->flush();
}

void FakeGameServer::send(const QJsonObject &message, bool compress)
{
    sendRaw(protocol::ServerFrame::encode(message, compress));
}

void FakeGameServer::sendText(const QByteArray &json, bool compress)
{
    sendRaw(protocol::ServerFrame::encode(json, compress));
}

void FakeGameServer::kick()
{
    if (_client) {
        _client->abort();
        _client->deleteLater();
    }
    // The socket is deleted later, from the event loop; clearing the pointer makes hasClient()
    // false and stops sends at once.
    _client = nullptr;
}

} // namespace tarvola::testing
