// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DirectoryRecord.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QTimer;

namespace tarvola::table {

/**
 * The program's player directory: the records the site sent, by id. It lives for the whole
 * run: ids met without a record are queued, and every 15 seconds one batch of them is asked
 * from the site with one reusable form POST; the first batch after INIT goes as soon as ids
 * wait and no request is out. Its one object (instance()) tells whoever shows
 * directory details that new records arrived; the application owns it.
 */
class UserDirectory : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static QHash<QString, DirectoryRecord> CACHED_USERS;
    /** Ids met without a record, waiting for the next batch; at most MAX_UNKNOWN. */
    static QSet<QString> UNKNOWN_USERS;
    /** The ids put into a request during this run; emptied before it would pass MAX_ASKED. */
    static QSet<QString> ALREADY_ASKED;
    static bool URL_BUSY;
    static constexpr int UPDATE_INTERVAL = 15 * 1000;
    static constexpr int BATCH = 100;
    /** Bounds of the two id sets, so a server naming ever new players cannot grow them. */
    static constexpr int MAX_UNKNOWN = 10 * BATCH;
    static constexpr int MAX_ASKED = 10000;

    /** The repeating batch timer (made on first use). */
    static QTimer &UPDATE_TIMER();
    static UserDirectory *instance();

    /** Starts or restarts the directory for the signed-in player, sending at once. */
    static void INIT(const QString &id, const QString &auth);
    /**
     * Runs the directory on these records alone, for a game with no site (practice): they are
     * cached, nothing is queued and nothing is asked until the next INIT.
     */
    static void INIT_LOCAL(const QList<DirectoryRecord> &records);
    /** Whether the directory runs on local records only (INIT_LOCAL until the next INIT). */
    static bool isLocal();
    /** Sends one batch of queued ids, if any can be asked. */
    static void fetchUsers();
    /** A timer tick: a batch unless one is in flight. */
    static void handleTick();
    /** The record for an id, or nullptr; valid until the next reply. */
    static const DirectoryRecord *cachedUser(const QString &id);
    /**
     * Queues an id that has no record yet for the next batch, unless no batch would take it
     * (too short, asked already) or the queue is full: a dropped id is queued again when met.
     */
    static void queueUnknown(const QString &id);
    /** The shared form fields as they would be sent now (id, auth and, once set, ids). */
    static QByteArray formBody();
    /** Forgets all directory state and stops the timer; a fresh program, for tests. */
    static void resetDirectory();
    /** Reads one whole reply body into CACHED_USERS (what a finished request hands over). */
    static void handleReply(const QByteArray &body);

Q_SIGNALS:
    /** A reply added or replaced records in CACHED_USERS. */
    void usersUpdated();

private:
    static void send();
    static void scheduleEarlyBatch();
};

} // namespace tarvola::table
