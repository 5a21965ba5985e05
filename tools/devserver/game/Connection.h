// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/ClientFrame.h"
#include "protocol/ClientFrameReader.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

namespace tarvola::devserver {

/**
 * One client's connection: reads client frames (an unsigned 16-bit big-endian length, then the
 * request envelope as UTF-8 JSON) and writes compressed server frames. Anything that is not a
 * well-formed envelope, a frame longer than MAX_FRAME, or a client that stops reading while
 * MAX_OUTPUT bytes wait, ends this connection only; so does a client that has not logged in, or
 * has not finished a frame it began, within the stall time-out. Owned by the GameServer;
 * deletes itself after it closed, so others hold it through QPointer.
 */
class Connection : public QObject
{
    Q_OBJECT
public:
    /** Longest envelope text accepted: all that a client frame's 16-bit length can give. */
    static constexpr int MAX_FRAME = 0xFFFF;
    /** Bytes that may wait to be sent before the client counts as gone. */
    static constexpr qint64 MAX_OUTPUT = 1024 * 1024;
    /** How long a client may stay without a login, or inside one frame, by default. */
    static constexpr int DEFAULT_STALL_MS = 30 * 1000;

    explicit Connection(QTcpSocket *socket, QObject *parent = nullptr);

    /** The player id once logged in; empty before. */
    QString playerId() const { return _playerId; }
    QString auth() const { return _auth; }
    bool loggedIn() const { return !_playerId.isEmpty(); }
    void setPlayer(const QString &id, const QString &auth);
    /** Sets the stall time-out; a running one starts again with it. */
    void setStallTimeout(int ms);

    /** Sends one message; false (and nothing sent) when it would not fit in a frame. */
    bool send(const QJsonObject &message);
    /** Closes the connection; closed() follows once. */
    void close();
    bool isOpen() const { return !_closed; }

Q_SIGNALS:
    void envelopeReceived(tarvola::devserver::Connection *connection,
                          const tarvola::protocol::Envelope &envelope);
    void closed(tarvola::devserver::Connection *connection);

private:
    void handleData();
    void readFrames();
    /** Runs the stall clock while the client owes a login or the rest of a frame. */
    void updateStall();
    void finish();

    QTcpSocket *_socket = nullptr;
    protocol::ClientFrameReader _frames;
    QTimer *_stall = nullptr;
    QString _playerId;
    QString _auth;
    bool _closed = false;
};

} // namespace tarvola::devserver
