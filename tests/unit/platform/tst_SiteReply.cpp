// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeSite.h"
#include "app/Tarvola.h"
#include "platform/SiteReply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace tarvola;
using platform::SiteReply;
using testing::FakeSite;

// Runs SiteReply against a FakeSite and checks how requests end: with the body, with a failure, or
// in silence after a cancel. Typically a slot prepares an answer at the site, starts a reader with
// get(), and passes it to await(), which counts the signals until the reader stops. The site is
// shared by the slots, so one that changes its delay must set it back. Both enums are declared as
// metatypes so that the data tables can carry them.
Q_DECLARE_METATYPE(SiteReply::Kind)
Q_DECLARE_METATYPE(FakeSite::Stream)

namespace {
/** What one reader ended with. */
struct Outcome
{
    // Counters rather than flags, so that a signal emitted twice is noticed.
    int read = 0;
    int failed = 0;
    QByteArray body;
};

// Builds a JSON string of exactly size bytes, quotes included: 5 gives "xxx". The size must be at
// least 2 to hold both quotes. Streamed replies are expected to have this same content.
QByteArray jsonText(qint64 size)
{
    QByteArray b(size, 'x');
    b[0] = '"';
    b[size - 1] = '"';
    return b;
}
} // namespace

class tst_SiteReply : public QObject
{
    Q_OBJECT

    // One site for the whole run: it must outlive every request the program still holds.
    FakeSite *site = nullptr;

    QNetworkRequest request(const QString &path) const
    {
        return QNetworkRequest(QUrl(site->root() + path));
    }

    /** Waits until the reader has ended and gives what it emitted. */
    Outcome await(SiteReply *reply)
    {
        // Shared ownership, because the connections outlast this call: they can live as long as
        // the reader, and a late signal must still find its counters.
        auto outcome = std::make_shared<Outcome>();
        connect(reply, &SiteReply::replyRead, this, [outcome](const QByteArray &body) {
            ++outcome->read;
            outcome->body = body;
        });
        connect(reply, &SiteReply::replyFailed, this, [outcome] { ++outcome->failed; });
        // On timeout the macro executes a bare return, which would not compile in a function that
        // returns a value, so a void lambda takes it. The timeout is recorded as a test failure,
        // but await() still goes on and returns the counts so far.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!reply->isRunning(), 20000); }();
        // A second signal would come late, if at all.
        QCoreApplication::processEvents();
        return *outcome;
    }

private Q_SLOTS:
    void initTestCase()
    {
        site = new FakeSite;
        QVERIFY(site->listen());
    }

    void cleanupTestCase()
    {
        // Services go first, since they may still hold requests to the site.
        app::Tarvola::resetServices();
        delete site;
        site = nullptr;
    }

    void capsFitTheirKind()
    {
        // Small things stay small; lists and charts get a few megabytes.
        QVERIFY(SiteReply::capOf(SiteReply::Kind::SignIn) <= 64 * 1024);
        QVERIFY(SiteReply::capOf(SiteReply::Kind::Record) <= 256 * 1024);
        QVERIFY(SiteReply::capOf(SiteReply::Kind::Directory) <= 1024 * 1024);
        for (const auto kind : {SiteReply::Kind::List, SiteReply::Kind::Chart}) {
            QVERIFY(SiteReply::capOf(kind) >= 1024 * 1024);
            QVERIFY(SiteReply::capOf(kind) <= 8 * 1024 * 1024);
        }
    }

    void bodyUpToTheCapIsRead_data()
    {
        QTest::addColumn<SiteReply::Kind>("kind");
        QTest::addColumn<qint64>("extra");
        QTest::addColumn<FakeSite::Stream>("stream");
        QTest::addColumn<bool>("read");
        const QList<std::pair<const char *, SiteReply::Kind>> kinds = {
            {"sign-in", SiteReply::Kind::SignIn},
            {"record", SiteReply::Kind::Record},
            {"directory", SiteReply::Kind::Directory},
            {"list", SiteReply::Kind::List},
            {"chart", SiteReply::Kind::Chart}};
        // Five kinds, two ways of streaming and three sizes make 30 rows.
        for (const auto &[name, kind] : kinds) {
            for (const auto stream : {FakeSite::Stream::Declared, FakeSite::Stream::Undeclared}) {
                const char *how =
                    stream == FakeSite::Stream::Declared ? "announced" : "unannounced";
                QTest::addRow("%s, %s, one below the cap", name, how)
                    << kind << qint64(-1) << stream << true;
                QTest::addRow("%s, %s, at the cap", name, how)
                    << kind << qint64(0) << stream << true;
                QTest::addRow("%s, %s, one past the cap", name, how)
                    << kind << qint64(1) << stream << false;
            }
        }
    }

    void bodyUpToTheCapIsRead()
    {
        QFETCH(SiteReply::Kind, kind);
        QFETCH(qint64, extra);
        QFETCH(FakeSite::Stream, stream);
        QFETCH(bool, read);
        // The cap itself is allowed: with an extra of -1 or 0 the body must be read whole, with 1
        // the reader must fail.
        const qint64 size = SiteReply::capOf(kind) + extra;
        site->setStreamedReply(QStringLiteral("/sized"), size, stream);
        std::unique_ptr<SiteReply> reply(
            SiteReply::get(request(QStringLiteral("/sized")), kind, nullptr));
        const Outcome o = await(reply.get());
        QCOMPARE(o.read + o.failed, 1);
        QCOMPARE(o.read, read ? 1 : 0);
        if (read)
            QCOMPARE(o.body, jsonText(size));
    }

    void readerStopsTheTransferPastTheCap_data()
    {
        QTest::addColumn<FakeSite::Stream>("stream");
        QTest::newRow("announced") << FakeSite::Stream::Declared;
        QTest::newRow("unannounced") << FakeSite::Stream::Undeclared;
    }

    void readerStopsTheTransferPastTheCap()
    {
        // A huge reply is closed, not drained: the site gets to send little beyond the cap.
        QFETCH(FakeSite::Stream, stream);
        // This is 1 GiB, far beyond the List cap. The limit below is an eighth of it, 128 MiB,
        // which leaves room for bytes already under way when the reader closes.
        const qint64 huge = qint64(1) << 30;
        site->setStreamedReply(QStringLiteral("/huge"), huge, stream);
        // The counter may already hold bytes from earlier slots, so only the difference is judged.
        const qint64 before = site->streamedBytes();
        std::unique_ptr<SiteReply> reply(
            SiteReply::get(request(QStringLiteral("/huge")), SiteReply::Kind::List, nullptr));
        const Outcome o = await(reply.get());
        QCOMPARE(o.failed, 1);
        QCOMPARE(o.read, 0);
        QVERIFY2(site->streamedBytes() - before < huge / 8,
                 QByteArray::number(site->streamedBytes() - before));
    }

    void everyHttpStatusIsTheSitesAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }

    void everyHttpStatusIsTheSitesAnswer()
    {
        QFETCH(int, status);
        site->setReply(QStringLiteral("/status"), "{\"a\":1}", status);
        std::unique_ptr<SiteReply> reply(
            SiteReply::get(request(QStringLiteral("/status")), SiteReply::Kind::Record, nullptr));
        const Outcome o = await(reply.get());
        // A 404 or 500 still counts as read; status() tells them apart, not replyFailed.
        QCOMPARE(o.read, 1);
        QCOMPARE(o.failed, 0);
        QCOMPARE(reply->status(), status);
        QCOMPARE(o.body, QByteArray("{\"a\":1}"));
    }

    void connectionLostInsideTheBodyFails()
    {
        site->setStreamedReply(QStringLiteral("/cut"), 100000, FakeSite::Stream::Cut);
        std::unique_ptr<SiteReply> reply(
            SiteReply::get(request(QStringLiteral("/cut")), SiteReply::Kind::List, nullptr));
        const Outcome o = await(reply.get());
        // The bytes that did arrive must not be handed out as a body.
        QCOMPARE(o.read, 0);
        QCOMPARE(o.failed, 1);
    }

    void unreachableSiteFails()
    {
        QTcpServer closed;
        // Listening without a port number lets the system pick a free one; once closed, nobody
        // answers there.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QNetworkRequest r(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)));
        std::unique_ptr<SiteReply> reply(SiteReply::get(r, SiteReply::Kind::SignIn, nullptr));
        const Outcome o = await(reply.get());
        QCOMPARE(o.failed, 1);
        QCOMPARE(o.read, 0);
        // No HTTP answer arrived, so the status is 0.
        QCOMPARE(reply->status(), 0);
    }

    void cancelledOrDeletedReaderIsSilent()
    {
        site->setReply(QStringLiteral("/slow"), "[]");
        // A delay of 200 ms leaves time to cancel before the answer; the later wait of 400 ms
        // lasts well past it.
        site->setDelay(200);
        QObject owner;
        auto *cancelled =
            SiteReply::get(request(QStringLiteral("/slow")), SiteReply::Kind::List, &owner);
        auto *deleted =
            SiteReply::get(request(QStringLiteral("/slow")), SiteReply::Kind::List, &owner);
        QSignalSpy readSpy(cancelled, &SiteReply::replyRead);
        QSignalSpy failSpy(cancelled, &SiteReply::replyFailed);
        // Both requests must have reached the site first, or stopping them would not test an
        // answer under way.
        QVERIFY(site->waitForRequests(2));
        cancelled->cancel();
        delete deleted;
        QVERIFY(!cancelled->isRunning());
        // The site still answers; nobody is told.
        QTest::qWait(400);
        QCOMPARE(readSpy.count(), 0);
        QCOMPARE(failSpy.count(), 0);
        site->setDelay(0);
        site->clearRequests();
    }

    void handlerMayDeleteItsReader()
    {
        site->setReply(QStringLiteral("/ok"), "[1]");
        // 1 MiB is past the SignIn cap, so this path ends in replyFailed while the short one ends
        // in replyRead; both handlers get used.
        site->setStreamedReply(QStringLiteral("/big"), 1 << 20, FakeSite::Stream::Undeclared);
        for (const char *path : {"/ok", "/big"}) {
            auto *reply =
                SiteReply::get(request(QLatin1String(path)), SiteReply::Kind::SignIn, nullptr);
            bool ended = false;
            connect(reply, &SiteReply::replyRead, this, [&ended, reply] {
                // Destroys the sender inside its own signal, so the reader must not touch itself
                // after emitting.
                delete reply;
                ended = true;
            });
            connect(reply, &SiteReply::replyFailed, this, [&ended, reply] {
                delete reply;
                ended = true;
            });
            // Waits on the flag, since the reader no longer exists to be asked.
            QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
        }
    }
};

QTEST_MAIN(tst_SiteReply)
#include "tst_SiteReply.moc"
