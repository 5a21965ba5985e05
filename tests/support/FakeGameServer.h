// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/ClientFrame.h"
#include "protocol/ClientFrameReader.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace tarvola::testing {

/**
 * A game server for tests on 127.0.0.1: records every client frame it receives and sends
 * server frames chosen by the test, whole, split into pieces or several in one write.
 */
class FakeGameServer : public QObject
{
    Q_OBJECT
public:
    explicit FakeGameServer(QObject *parent = nullptr);

    /** Listens on 127.0.0.1, port 0 (any free port) unless one is given. */
    bool listen(quint16 port = 0);
    quint16 port() const { return _server.serverPort(); }
    void close();

    bool hasClient() const
    {
        return _client && _client->state() == QAbstractSocket::ConnectedState;
    }
    int connections() const { return _connections; }
    /** Waits until a client is connected. */
    bool waitForClient(int timeoutMs = 5000);

    /** Every envelope received, oldest first (frames that were not envelopes are skipped). */
    QList<protocol::Envelope> requests() const { return _requests; }
    QList<QByteArray> rawFrames() const { return _raw; }
    bool waitForRequests(int count, int timeoutMs = 5000);
    void clearRequests();

    /** Writes bytes as they are, to make partial or broken frames. */
    void sendRaw(const QByteArray &bytes);
    void send(const QJsonObject &message, bool compress = true);
    void sendText(const QByteArray &json, bool compress = true);
    /** Drops the client's connection. */
    void kick();

Q_SIGNALS:
    void clientConnected();
    void requestReceived(const protocol::Envelope &envelope);

private:
    void handleData();

    QTcpServer _server;
    QPointer<QTcpSocket> _client;
    protocol::ClientFrameReader _frames;
    QList<protocol::Envelope> _requests;
    QList<QByteArray> _raw;
    int _connections = 0;
};

} // namespace tarvola::testing
