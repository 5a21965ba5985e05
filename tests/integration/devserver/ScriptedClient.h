// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/ClientFrame.h"
#include "protocol/FrameReader.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <optional>

namespace tarvola::testing {

/**
 * A game client for the development server's tests: a plain socket that writes client frames
 * and reads server frames strictly (a signed length of 1 to 32,767, a payload that inflates as a
 * zlib stream, JSON text whose top level is an object). Every frame that breaks a rule is
 * counted, not skipped silently. No screens.
 */
class ScriptedClient
{
public:
    explicit ScriptedClient(quint16 port) : _port(port)
    {
        QObject::connect(&_socket, &QTcpSocket::readyRead, [this] { read(); });
    }

    bool connectToServer()
    {
        _socket.connectToHost(QStringLiteral("127.0.0.1"), _port);
        return _socket.waitForConnected(5000);
    }
    bool connected() const { return _socket.state() == QAbstractSocket::ConnectedState; }
    /** Waits until the server has closed the connection. */
    bool waitForClosed(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return !connected(); }, timeoutMs);
    }
    void close() { _socket.abort(); }

    void setIdentity(const QString &id, const QString &auth)
    {
        _id = id;
        _auth = auth;
    }
    QString id() const { return _id; }

    void send(const QString &event, std::optional<QString> arg = std::nullopt)
    {
        sendRaw(protocol::ClientFrame::encode({_id, _auth, event, std::move(arg)}));
    }
    void login(const QJsonObject &record)
    {
        send(QStringLiteral("LOGIN"),
             QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    }
    void sendRaw(const QByteArray &bytes)
    {
        _socket.write(bytes);
        _socket.flush();
    }

    /** Every message received, oldest first. */
    const QList<QJsonObject> &messages() const { return _messages; }
    /** Frames that broke a rule, each with what was wrong. */
    const QStringList &badFrames() const { return _bad; }
    /** Frames that arrived uncompressed (allowed by the client, but the server compresses). */
    int plainFrames() const { return _plain; }

    /** Waits for a message after position `from` that satisfies the test; its index or -1. */
    int waitFor(const std::function<bool(const QJsonObject &)> &test, int from = 0,
                int timeoutMs = 10000)
    {
        int found = -1;
        const auto scan = [&] {
            for (int i = from; i < _messages.size(); ++i) {
                if (test(_messages[i])) {
                    found = i;
                    return true;
                }
            }
            return false;
        };
        if (scan())
            return found;
        // Woken by each arrival rather than polling, so a long game does not wait on a clock.
        QEventLoop loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        const QMetaObject::Connection data =
            QObject::connect(&_socket, &QTcpSocket::readyRead, &loop, [&] {
                if (scan())
                    loop.quit();
            });
        const QMetaObject::Connection gone =
            QObject::connect(&_socket, &QTcpSocket::disconnected, &loop, [&] { loop.quit(); });
        loop.exec();
        QObject::disconnect(data);
        QObject::disconnect(gone);
        scan();
        return found;
    }
    int waitForKey(const QString &key, int from = 0, int timeoutMs = 10000)
    {
        return waitFor([&key](const QJsonObject &m) { return m.contains(key); }, from, timeoutMs);
    }

private:
    void read()
    {
        _buffer += _socket.readAll();
        for (;;) {
            if (_buffer.size() < 2)
                return;
            const qint16 length = qFromBigEndian<qint16>(_buffer.constData());
            if (length <= 0) {
                _bad << QStringLiteral("length %1").arg(length);
                _buffer.clear();
                return;
            }
            if (_buffer.size() < 2 + length)
                return;
            const QByteArray payload = _buffer.mid(2, length);
            _buffer.remove(0, 2 + length);
            QByteArray text;
            if (!_zlib.inflate(payload, text)) {
                ++_plain;
                text = payload;
            }
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject()) {
                _bad << QStringLiteral("not a JSON object: %1")
                            .arg(QString::fromUtf8(text.left(80)));
                continue;
            }
            _messages << doc.object();
        }
    }

    quint16 _port;
    QTcpSocket _socket;
    protocol::FrameReader _zlib;
    QByteArray _buffer;
    QList<QJsonObject> _messages;
    QStringList _bad;
    int _plain = 0;
    QString _id;
    QString _auth;
};

} // namespace tarvola::testing
