// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Connection.h"

#include "protocol/ServerFrame.h"

namespace tarvola::devserver {

Connection::Connection(QTcpSocket *socket, QObject *parent) : QObject(parent), _socket(socket)
{
    _socket->setParent(this);
    // Qt buffers no more than this much unread input per client.
    _socket->setReadBufferSize(4 * (MAX_FRAME + 2));
    // Messages are small and answer moves: send each at once.
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(_socket, &QTcpSocket::readyRead, this, &Connection::handleData);
    connect(_socket, &QTcpSocket::disconnected, this, &Connection::finish);
    connect(_socket, &QTcpSocket::errorOccurred, this, &Connection::finish);
    // A client that holds a descriptor without saying anything is closed after a while.
    _stall = new QTimer(this);
    _stall->setSingleShot(true);
    _stall->setInterval(DEFAULT_STALL_MS);
    connect(_stall, &QTimer::timeout, this, &Connection::close);
    updateStall();
}

void Connection::setPlayer(const QString &id, const QString &auth)
{
    _playerId = id;
    _auth = auth;
    updateStall();
}

void Connection::setStallTimeout(int ms)
{
    _stall->setInterval(ms);
    if (_stall->isActive())
        _stall->start();
}

void Connection::updateStall()
{
    // The clock is not restarted by more bytes of the same frame: a client that sends one byte
    // at a time still has to finish within the time-out.
    const bool owing = !loggedIn() || _frames.pending() > 0;
    if (!owing || _closed)
        _stall->stop();
    else if (!_stall->isActive())
        _stall->start();
}

bool Connection::send(const QJsonObject &message)
{
    if (_closed)
        return false;
    const QByteArray frame = protocol::ServerFrame::encode(message);
    if (frame.isEmpty())
        return false;
    if (_socket->bytesToWrite() + frame.size() > MAX_OUTPUT) {
        close();
        return false;
    }
    _socket->write(frame);
    return true;
}

void Connection::close()
{
    if (_closed)
        return;
    _socket->abort();
    finish();
}

void Connection::finish()
{
    if (_closed)
        return;
    _closed = true;
    _stall->stop();
    _socket->abort();
    Q_EMIT closed(this);
    deleteLater();
}

void Connection::handleData()
{
    readFrames();
    updateStall();
}

void Connection::readFrames()
{
    while (!_closed) {
        // Never hold more than one frame of our own; the rest waits in the socket.
        const qint64 room = _frames.room();
        if (room > 0 && _socket->bytesAvailable() > 0)
            _frames.append(_socket->read(room));
        const std::optional<QByteArray> text = _frames.next();
        if (!text) {
            if (_frames.pending() >= 2 && _socket->bytesAvailable() > 0)
                continue;
            return;
        }
        const std::optional<protocol::Envelope> envelope =
            text->isEmpty() ? std::nullopt : protocol::ClientFrameReader::envelope(*text);
        if (!envelope) {
            close();
            return;
        }
        Q_EMIT envelopeReceived(this, *envelope);
    }
}

} // namespace tarvola::devserver
