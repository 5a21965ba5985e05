// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

namespace tarvola::testing {

/** One request as the site saw it. */
struct SiteRequest
{
    QByteArray method;
    QString path;                         ///< without the query
    QString query;                        ///< the raw query, without "?"
    QMap<QByteArray, QByteArray> headers; ///< names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    /** A field of a form-encoded body. */
    QString field(const QString &name) const;
};

/**
 * A web site for tests on 127.0.0.1: canned replies by path (a path with its query wins over
 * the bare path), an optional delay, and a record of every request.
 */
class FakeSite : public QObject
{
    Q_OBJECT
public:
    explicit FakeSite(QObject *parent = nullptr);
    ~FakeSite() override;

    bool listen(quint16 port = 0);
    quint16 port() const { return _server.serverPort(); }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    void setReply(const QString &pathAndQuery, const QByteArray &body, int status = 200,
                  const QByteArray &contentType = "application/json");
    /** How a streamed reply ends (`setStreamedReply`). */
    enum class Stream {
        Declared,   ///< announces its length and sends all of it
        Undeclared, ///< no length: the end of the connection ends the body
        Cut,        ///< announces its length, sends half of it and closes
    };
    /**
     * A reply of `size` bytes of one JSON text, made while it is sent and never held whole, so
     * a test can send far more than it could keep.
     */
    void setStreamedReply(const QString &pathAndQuery, qint64 size, Stream stream);
    /** The body bytes of streamed replies handed to the sockets so far. */
    qint64 streamedBytes() const { return _streamed; }

    /** Replies wait this long, so a test can act while a request is open. */
    void setDelay(int ms) { _delay = ms; }

    QList<SiteRequest> requests() const { return _requests; }
    bool waitForRequests(int count, int timeoutMs = 5000);
    void clearRequests() { _requests.clear(); }

Q_SIGNALS:
    void requestReceived(const tarvola::testing::SiteRequest &request);

private:
    struct Reply
    {
        QByteArray body;
        int status = 200;
        QByteArray contentType;
        qint64 streamSize = -1; ///< a streamed reply's size, else -1
        Stream stream = Stream::Declared;
    };
    void stream(QTcpSocket *socket, const Reply &reply);
    void handleData(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const SiteRequest &request);

    QTcpServer _server;
    QHash<QString, Reply> _replies;
    QHash<QTcpSocket *, QByteArray> _buffers;
    QList<SiteRequest> _requests;
    int _delay = 0;
    qint64 _streamed = 0;
};

} // namespace tarvola::testing
