// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkReply;
class QNetworkRequest;

namespace tarvola::platform {

/**
 * One request to the site, read as it arrives and never past the cap of its kind: a reply that
 * announces or delivers more is closed at once and counts as that request's failure, so a
 * hostile or broken site cannot make the program hold more than the cap.
 *
 * Use: `_request = SiteReply::get(request, SiteReply::Kind::List, this);` then connect
 * `replyRead` (the whole body) and `replyFailed`. Exactly one of the two is emitted, once.
 * A reply that carries an HTTP status is read like any other (its body is handed over and
 * `status()` tells the code); only a site that could not be reached, a refused secure handshake,
 * an input/output error or a body past the cap is a failure. Deleting the object, also from
 * a handler of its own signals, closes a running request without a signal.
 */
class SiteReply : public QObject
{
    Q_OBJECT
public:
    /** What is asked for; each kind has its cap (`capOf`). */
    enum class Kind {
        SignIn,    ///< the site sign-in's one object
        Record,    ///< one record (a player's)
        Directory, ///< a batch of player directory records
        List,      ///< a list reply (leaderboard, daily games, card history, comments)
        Chart,     ///< a chart reply
    };

    /** The most bytes a reply of this kind may have. */
    static qint64 capOf(Kind kind);

    /** A GET of the program's network access, read by this reader. */
    static SiteReply *get(const QNetworkRequest &request, Kind kind, QObject *parent);
    /** A POST of the program's network access, read by this reader. */
    static SiteReply *post(const QNetworkRequest &request, const QByteArray &body, Kind kind,
                           QObject *parent);

    /**
     * Reads `reply` with the cap `cap` and closes it when done or deleted. The reply stays the
     * child of its network access: should that go first, the request ends without a signal.
     */
    SiteReply(QNetworkReply *reply, qint64 cap, QObject *parent = nullptr);
    ~SiteReply() override;

    qint64 cap() const { return _cap; }
    /** The HTTP status code, 0 while none has arrived or when there was none. */
    int status() const { return _status; }
    /** Whether neither signal has been emitted yet. */
    bool isRunning() const;
    /** Closes a running request; neither signal follows. */
    void cancel();

Q_SIGNALS:
    /** The whole body arrived, no longer than the cap. */
    void replyRead(const QByteArray &body);
    /** The request failed, or its reply passed the cap. */
    void replyFailed();

private:
    void handleMetaData();
    void handleReadyRead();
    void handleFinished();
    void fail();
    void release();

    QPointer<QNetworkReply> _reply;
    QByteArray _body;
    qint64 _cap = 0;
    int _status = 0;
};

} // namespace tarvola::platform
