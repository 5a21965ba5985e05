// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "UserDirectory.h"

#include "app/Deployment.h"
#include "app/Util.h"
#include "platform/SiteReply.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace tarvola::table {

using app::Util;

QHash<QString, DirectoryRecord> UserDirectory::CACHED_USERS;
QSet<QString> UserDirectory::UNKNOWN_USERS;
QSet<QString> UserDirectory::ALREADY_ASKED;
bool UserDirectory::URL_BUSY = false;

namespace {

/** The one reusable request: its form fields are shared by every send. */
struct DirectoryRequest
{
    QString id;
    QString auth;
    std::optional<QString> ids; // absent until the first batch
    // The first batch after INIT goes as soon as ids wait and no request is out, so seats and
    // lobby rows are not left empty until the first tick; the ticks keep the rhythm after it.
    bool early = false;
    bool earlyScheduled = false;
    QPointer<QTimer> timer;
    QPointer<UserDirectory> notifier;
    // Local records only: the site is never asked.
    bool local = false;
};

DirectoryRequest &request()
{
    static DirectoryRequest r;
    return r;
}

QObject *owner()
{
    // The directory's objects die with the application, before the statics go.
    return QCoreApplication::instance();
}

} // namespace

UserDirectory *UserDirectory::instance()
{
    DirectoryRequest &r = request();
    if (!r.notifier)
        r.notifier = new UserDirectory(owner());
    return r.notifier;
}

QTimer &UserDirectory::UPDATE_TIMER()
{
    DirectoryRequest &r = request();
    if (!r.timer) {
        r.timer = new QTimer(instance());
        r.timer->setInterval(UPDATE_INTERVAL);
        r.timer->setSingleShot(false);
        QObject::connect(r.timer, &QTimer::timeout, r.timer, &UserDirectory::handleTick);
    }
    return *r.timer;
}

void UserDirectory::INIT(const QString &id, const QString &auth)
{
    DirectoryRequest &r = request();
    r.local = false;
    r.id = id;
    r.auth = auth;
    r.early = true;
    // Sent regardless of URL_BUSY: a return to the game screen refreshes the last batch.
    send();
    QTimer &timer = UPDATE_TIMER();
    if (!timer.isActive())
        timer.start();
}

void UserDirectory::INIT_LOCAL(const QList<DirectoryRecord> &records)
{
    DirectoryRequest &r = request();
    r.local = true;
    r.early = false;
    UNKNOWN_USERS.clear();
    if (r.timer)
        r.timer->stop();
    for (const DirectoryRecord &record : records)
        if (!record.id.isEmpty())
            CACHED_USERS.insert(record.id, record);
    Q_EMIT instance()->usersUpdated();
}

bool UserDirectory::isLocal()
{
    return request().local;
}

void UserDirectory::handleTick()
{
    if (!URL_BUSY)
        fetchUsers();
}

void UserDirectory::fetchUsers()
{
    if (request().local)
        return;
    // Room for a whole batch; forgetting the asked ids costs at most one more request for each.
    if (ALREADY_ASKED.size() > MAX_ASKED - BATCH)
        ALREADY_ASKED.clear();
    QJsonArray taken;
    for (const QString &id : std::as_const(UNKNOWN_USERS)) {
        if (id.size() < 3 || ALREADY_ASKED.contains(id))
            continue;
        ALREADY_ASKED.insert(id);
        taken.append(id);
        if (taken.size() >= BATCH)
            break;
    }
    if (taken.isEmpty())
        return;
    // Ids that did not fit are dropped; whoever meets them again queues them again.
    UNKNOWN_USERS.clear();
    request().early = false;
    request().ids = QString::fromUtf8(QJsonDocument(taken).toJson(QJsonDocument::Compact));
    send();
}

const DirectoryRecord *UserDirectory::cachedUser(const QString &id)
{
    const auto it = CACHED_USERS.constFind(id);
    return it == CACHED_USERS.constEnd() ? nullptr : &it.value();
}

void UserDirectory::queueUnknown(const QString &id)
{
    if (request().local || id.size() < 3 || UNKNOWN_USERS.size() >= MAX_UNKNOWN ||
        CACHED_USERS.contains(id) || ALREADY_ASKED.contains(id))
        return;
    UNKNOWN_USERS.insert(id);
    scheduleEarlyBatch();
}

void UserDirectory::scheduleEarlyBatch()
{
    DirectoryRequest &r = request();
    if (!r.early || r.earlyScheduled || r.id.isEmpty() || UNKNOWN_USERS.isEmpty())
        return;
    // At the end of this pass of the event loop, so that a whole lobby listing is one batch.
    r.earlyScheduled = true;
    QTimer::singleShot(0, instance(), [] {
        DirectoryRequest &q = request();
        q.earlyScheduled = false;
        if (q.early && !URL_BUSY)
            fetchUsers();
    });
}

QByteArray UserDirectory::formBody()
{
    // Every value percent-encoded: a bare "+" would arrive as a space.
    const DirectoryRequest &r = request();
    QByteArray body =
        "id=" + QUrl::toPercentEncoding(r.id) + "&auth=" + QUrl::toPercentEncoding(r.auth);
    if (r.ids)
        body += "&ids=" + QUrl::toPercentEncoding(*r.ids);
    return body;
}

void UserDirectory::send()
{
    if (request().local)
        return;
    QNetworkRequest req{QUrl(Util::USER_JSON())};
    req.setHeader(QNetworkRequest::ContentTypeHeader,
                  QByteArrayLiteral("application/x-www-form-urlencoded"));
    // No screen can cancel a batch: one that never ends would keep URL_BUSY set for good.
    req.setTransferTimeout(app::Deployment::instance().backgroundTimeoutMs());
    auto *reply = platform::SiteReply::post(req, formBody(), platform::SiteReply::Kind::Directory,
                                            instance());
    URL_BUSY = true;
    QObject::connect(reply, &platform::SiteReply::replyRead, reply,
                     [reply](const QByteArray &body) {
                         reply->deleteLater();
                         URL_BUSY = false;
                         // An error page of the site is no directory.
                         if (reply->status() / 100 == 2)
                             handleReply(body);
                         scheduleEarlyBatch();
                     });
    QObject::connect(reply, &platform::SiteReply::replyFailed, reply, [reply] {
        reply->deleteLater();
        URL_BUSY = false;
        scheduleEarlyBatch();
    });
}

void UserDirectory::handleReply(const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isArray())
        return;
    bool added = false;
    for (const QJsonValue &entry : doc.array()) {
        if (!entry.isObject())
            continue;
        DirectoryRecord record = DirectoryRecord::fromReply(entry.toObject());
        if (record.id.isEmpty())
            continue;
        const QString key = record.id;
        CACHED_USERS.insert(key, std::move(record));
        added = true;
    }
    if (added)
        Q_EMIT instance()->usersUpdated();
}

void UserDirectory::resetDirectory()
{
    CACHED_USERS.clear();
    UNKNOWN_USERS.clear();
    ALREADY_ASKED.clear();
    URL_BUSY = false;
    DirectoryRequest &r = request();
    r.id.clear();
    r.auth.clear();
    r.ids.reset();
    r.early = false;
    r.local = false;
    if (r.timer)
        r.timer->stop();
}

} // namespace tarvola::table
