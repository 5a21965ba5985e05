// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/User.h"

#include "FakeSite.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/ImageCache.h"
#include "platform/SiteReply.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using tarvola::table::DirectoryRecord;
using tarvola::table::User;
using tarvola::testing::FakeSite;

namespace {
const QString PATH = QStringLiteral("/user-json.php");
const QString AUTH = QStringLiteral("0123456789abcdef0123456789abcdef");

// Reads the JSON list in the request's ids field. A request without that field, or with unreadable
// JSON, gives an empty list, so a comparison with the expected ids fails plainly.
QStringList idsOf(const tarvola::testing::SiteRequest &r)
{
    QStringList out;
    for (const QJsonValue &v :
         QJsonDocument::fromJson(r.field(QStringLiteral("ids")).toUtf8()).array())
        out << v.toString();
    return out;
}

// One full directory record, split over two raw strings. The id and name go in as they are, so
// they must not hold quotes or backslashes, which would break the JSON.
QByteArray recordJson(const QString &id, const QString &name)
{
    return QStringLiteral(R"({"ID":"%1","FIRST":"%2","AVATAR":"a.jpg","FEMALE":true,"CITY":"Omsk",)"
                          R"("MONEY":150,"NICE":"t","GREEN":7,"RED":3})")
        .arg(id, name)
        .toUtf8();
}
} // namespace

class tst_UserDirectory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstInitSendsIdAndAuthOnly();
    void valuesArePercentEncoded();
    void batchTakesHundredAndDropsTheRest();
    void shortIdsAreNeverAsked();
    void askedIdsAreNotAskedAgain();
    void tickDuringRequestSendsNothing();
    void firstBatchGoesAtOnce_data();
    void firstBatchGoesAtOnce();
    void secondInitResendsLastBatch();
    void timerRunsEveryFifteenSeconds();
    void replyHandling_data();
    void replyHandling();
    void laterRecordReplacesEarlier();
    void networkErrorOnlyClearsBusy();
    void requestThatNeverEndsTimesOut();
    void pictureThatNeverArrivesFails();
    void queueIsBounded_data();
    void queueIsBounded();
    void askedIdsAreBounded_data();
    void askedIdsAreBounded();

private:
    /** Sends whatever INIT sends and waits for its reply, so a test starts idle. */
    void initAndSettle();

    // Both are made anew in init() and deleted in cleanup(), so settings, replies and recorded
    // requests do not pass from one test to the next.
    tarvola::testing::TestEnvironment *_env = nullptr;
    FakeSite *_site = nullptr;
};

// Order matters: the site must listen before its address can go into the settings, and both must
// be ready before a test makes User send anything. The static state of User is cleared last.
void tst_UserDirectory::init()
{
    _env = new tarvola::testing::TestEnvironment;
    _site = new FakeSite(this);
    QVERIFY(_site->listen());
    tarvola::app::Deployment::instance().set(QStringLiteral("site/root"), _site->root());
    // An empty array is a valid reply that caches nothing, so tests that do not care about records
    // need not set one.
    _site->setReply(PATH, "[]");
    User::resetDirectory();
}

void tst_UserDirectory::requestThatNeverEndsTimesOut()
{
    // A batch that hangs counts as failed after the setting's time; the next one goes out.
    initAndSettle();
    tarvola::app::Deployment::instance().set(QStringLiteral("site/background_timeout"),
                                             QStringLiteral("1"));
    // The delay is far longer than the 15 seconds allowed below, so URL_BUSY can be cleared only
    // by the timeout, not by a late reply.
    _site->setDelay(3600 * 1000);
    User::queueUnknown(QStringLiteral("VK1001"));
    User::handleTick();
    QVERIFY(_site->waitForRequests(1));
    QVERIFY(User::URL_BUSY);
    QTRY_VERIFY_WITH_TIMEOUT(!User::URL_BUSY, 15000);
    _site->setDelay(0);
    User::queueUnknown(QStringLiteral("VK1002"));
    User::handleTick();
    // Two, because the hanging request is still in the site's list: it was not cleared in between.
    QVERIFY(_site->waitForRequests(2));
    // VK1001 is missing from the second batch: its request failed, but it counts as asked and is
    // not put back in the queue.
    QCOMPARE(idsOf(_site->requests().last()), QStringList{QStringLiteral("VK1002")});
    // The settings object is a shared instance, so the short timeout is emptied again before the
    // test ends.
    tarvola::app::Deployment::instance().set(QStringLiteral("site/background_timeout"), {});
}

void tst_UserDirectory::pictureThatNeverArrivesFails()
{
    tarvola::app::Deployment::instance().set(QStringLiteral("site/background_timeout"),
                                             QStringLiteral("1"));
    _site->setDelay(3600 * 1000);
    QNetworkAccessManager network;
    tarvola::app::ImageCache cache(&network);
    tarvola::app::AvatarSource source;
    source.request = QNetworkRequest(QUrl(_site->root() + QStringLiteral("/p.png")));
    // The first call has nothing to return yet and starts the download; the null image is the
    // expected answer.
    QVERIFY(cache.image(source).isNull());
    QVERIFY(_site->waitForRequests(1));
    // The cache must mark the source as failed after the timeout, rather than leave it loading for
    // good.
    QTRY_VERIFY_WITH_TIMEOUT(cache.failed(source.key()), 15000);
    tarvola::app::Deployment::instance().set(QStringLiteral("site/background_timeout"), {});
}

// Qt Test calls this after a failed test too. User lets go of its state while the site still
// exists, and the environment made first goes last. Deleting the site by hand also takes it off
// its parent's list, so it is not deleted twice.
void tst_UserDirectory::cleanup()
{
    User::resetDirectory();
    delete _site;
    _site = nullptr;
    delete _env;
    _env = nullptr;
}

// Most tests start here, so that the request made by INIT is neither counted as theirs nor blocks
// their own batch. A failed check in here returns from this helper only, not from the calling
// test.
void tst_UserDirectory::initAndSettle()
{
    User::INIT(QStringLiteral("VK42"), AUTH);
    QVERIFY(_site->waitForRequests(1));
    QTRY_VERIFY(!User::URL_BUSY);
    // From here the caller's request counts start at 0.
    _site->clearRequests();
}

void tst_UserDirectory::firstInitSendsIdAndAuthOnly()
{
    User::INIT(QStringLiteral("VK42"), AUTH);
    // The flag is up as soon as INIT returns, before the event loop has run, so nothing else can
    // be sent in between.
    QVERIFY(User::URL_BUSY);
    QVERIFY(_site->waitForRequests(1));
    const auto r = _site->requests().first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, PATH);
    QCOMPARE(r.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.field(QStringLiteral("id")), QStringLiteral("VK42"));
    QCOMPARE(r.field(QStringLiteral("auth")), AUTH);
    // Nobody has been asked for yet, so there is no last batch to repeat and the field is left out
    // altogether.
    QVERIFY(!r.body.contains("ids="));
    QTRY_VERIFY(!User::URL_BUSY);
}

void tst_UserDirectory::valuesArePercentEncoded()
{
    // Each of these characters has a meaning in a form body: a bare + reads as a space, & ends a
    // field and = splits name from value. They come back unchanged only if they were encoded.
    User::INIT(QStringLiteral("DE1+2"), QStringLiteral("a+b&c=d"));
    QVERIFY(_site->waitForRequests(1));
    const auto r = _site->requests().first();
    QCOMPARE(r.field(QStringLiteral("id")), QStringLiteral("DE1+2"));
    QCOMPARE(r.field(QStringLiteral("auth")), QStringLiteral("a+b&c=d"));
}

void tst_UserDirectory::batchTakesHundredAndDropsTheRest()
{
    initAndSettle();
    for (int i = 0; i < 150; ++i)
        User::queueUnknown(QStringLiteral("VK%1").arg(1000 + i));
    // The tick is called before the event loop gets a turn, so the batch is sent from here with
    // all 150 ids queued.
    User::handleTick();
    QVERIFY(_site->waitForRequests(1));
    const QStringList asked = idsOf(_site->requests().first());
    QCOMPARE(asked.size(), 100);
    // As many different ids as there are entries: none is asked for twice in one batch.
    QCOMPARE(QSet<QString>(asked.begin(), asked.end()).size(), 100);
    QCOMPARE(User::ALREADY_ASKED.size(), 100);
    QVERIFY(User::UNKNOWN_USERS.isEmpty());
    QCOMPARE(_site->requests().first().field(QStringLiteral("id")), QStringLiteral("VK42"));
    QTRY_VERIFY(!User::URL_BUSY);

    // The 50 that did not fit are asked only once someone queues them again.
    _site->clearRequests();
    User::handleTick();
    // Gives a request that should not exist the time to arrive; without the wait the count would
    // be 0 in any case.
    QTest::qWait(50);
    QCOMPARE(_site->requests().size(), 0);
    // All 150 are queued again, but 100 of them are in ALREADY_ASKED, so 50 are left for the
    // second batch.
    for (int i = 0; i < 150; ++i)
        User::queueUnknown(QStringLiteral("VK%1").arg(1000 + i));
    User::handleTick();
    QVERIFY(_site->waitForRequests(1));
    const QStringList second = idsOf(_site->requests().first());
    QCOMPARE(second.size(), 50);
    for (const QString &id : second)
        QVERIFY(!asked.contains(id));
}

void tst_UserDirectory::shortIdsAreNeverAsked()
{
    initAndSettle();
    // Two characters are a bare prefix without a number. The shortest id that can be asked for has
    // three, as VK7 below.
    User::queueUnknown(QStringLiteral("V"));
    User::queueUnknown(QStringLiteral("VK"));
    User::fetchUsers();
    QTest::qWait(50);
    QCOMPARE(_site->requests().size(), 0);
    // No batch could take them, so they do not wait in the queue.
    QVERIFY(User::UNKNOWN_USERS.isEmpty());

    User::queueUnknown(QStringLiteral("VK7"));
    User::fetchUsers();
    QVERIFY(_site->waitForRequests(1));
    QCOMPARE(idsOf(_site->requests().first()), QStringList{QStringLiteral("VK7")});
    QVERIFY(User::UNKNOWN_USERS.isEmpty());
}

void tst_UserDirectory::askedIdsAreNotAskedAgain()
{
    initAndSettle();
    User::queueUnknown(QStringLiteral("OK12"));
    User::fetchUsers();
    QVERIFY(_site->waitForRequests(1));
    // The first request has to be over. While it runs, URL_BUSY alone would hold back the second
    // fetch, and the test would say nothing about the asked ids.
    QTRY_VERIFY(!User::URL_BUSY);
    _site->clearRequests();
    User::queueUnknown(QStringLiteral("OK12"));
    User::fetchUsers();
    QTest::qWait(50);
    QCOMPARE(_site->requests().size(), 0);
}

void tst_UserDirectory::tickDuringRequestSendsNothing()
{
    initAndSettle();
    // The delay holds the first request open while the ids are queued and the second tick comes.
    _site->setDelay(400);
    User::queueUnknown(QStringLiteral("VK1001"));
    User::handleTick();
    QVERIFY(_site->waitForRequests(1));
    QVERIFY(User::URL_BUSY);
    User::queueUnknown(QStringLiteral("VK1002"));
    User::queueUnknown(QStringLiteral("VK1003"));
    // A tick during a request must leave the queue alone. If it emptied the queue without sending,
    // the two players would be lost until someone queued them again.
    User::handleTick();
    QCOMPARE(User::UNKNOWN_USERS.size(), 2);
    QTRY_VERIFY(!User::URL_BUSY);
    // The end of the request does not send the waiting pair; they stay queued for a later tick.
    QCOMPARE(_site->requests().size(), 1);
    QCOMPARE(User::UNKNOWN_USERS.size(), 2);
}

void tst_UserDirectory::firstBatchGoesAtOnce_data()
{
    QTest::addColumn<bool>("whileInitIsOut");
    QTest::newRow("queued while INIT's request is out: right after its reply") << true;
    QTest::newRow("queued while idle: at the end of the same pass") << false;
}

void tst_UserDirectory::firstBatchGoesAtOnce()
{
    QFETCH(bool, whileInitIsOut);
    if (whileInitIsOut) {
        // The slow reply keeps INIT's request out while both ids are queued.
        _site->setDelay(200);
        User::INIT(QStringLiteral("VK42"), AUTH);
        QVERIFY(User::URL_BUSY);
    } else {
        initAndSettle();
    }
    // Both ids of one pass (a lobby listing) go in one batch, without a tick of the timer.
    User::queueUnknown(QStringLiteral("VK1001"));
    User::queueUnknown(QStringLiteral("VK1002"));
    // With INIT's request out, it is the first of two. In the other case initAndSettle() has
    // cleared it from the list, so the batch is the first.
    QVERIFY(_site->waitForRequests(whileInitIsOut ? 2 : 1));
    QStringList asked = idsOf(_site->requests().last());
    // The queue is a set and has no fixed order, so the ids are sorted before they are compared.
    asked.sort();
    QCOMPARE(asked, (QStringList{QStringLiteral("VK1001"), QStringLiteral("VK1002")}));
    QTRY_VERIFY(!User::URL_BUSY);

    // The next batch keeps the rhythm of the timer.
    _site->clearRequests();
    User::queueUnknown(QStringLiteral("VK1003"));
    // Two rounds of the event loop would let a send put off to the end of the pass go out. The id
    // still being queued shows that this does not happen after the first batch.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(User::UNKNOWN_USERS.contains(QStringLiteral("VK1003")));
    QVERIFY(!User::URL_BUSY);
    User::handleTick();
    QVERIFY(_site->waitForRequests(1));
    QCOMPARE(idsOf(_site->requests().first()), QStringList{QStringLiteral("VK1003")});

    // Coming back to the game screen lets the first batch go at once again.
    QTRY_VERIFY(!User::URL_BUSY);
    _site->clearRequests();
    User::INIT(QStringLiteral("VK42"), AUTH);
    User::queueUnknown(QStringLiteral("VK1004"));
    // INIT repeats the last batch, VK1003, in its own request, and the new id follows in a second
    // one. That is why the last request is the one examined.
    QVERIFY(_site->waitForRequests(2));
    QCOMPARE(idsOf(_site->requests().last()), QStringList{QStringLiteral("VK1004")});
}

void tst_UserDirectory::secondInitResendsLastBatch()
{
    initAndSettle();
    User::queueUnknown(QStringLiteral("MR55"));
    User::queueUnknown(QStringLiteral("MR56"));
    User::fetchUsers();
    QVERIFY(_site->waitForRequests(1));
    // The batch is taken from the request itself, because the order of ids from a set cannot be
    // foretold. The repeat must match it in order as well.
    const QStringList batch = idsOf(_site->requests().first());
    QTRY_VERIFY(!User::URL_BUSY);
    _site->clearRequests();

    User::INIT(QStringLiteral("VK42"), AUTH);
    QVERIFY(_site->waitForRequests(1));
    QCOMPARE(idsOf(_site->requests().first()), batch);
    QCOMPARE(_site->requests().first().field(QStringLiteral("auth")), AUTH);
}

void tst_UserDirectory::timerRunsEveryFifteenSeconds()
{
    initAndSettle();
    QTimer &timer = User::UPDATE_TIMER();
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 15000);
    QVERIFY(!timer.isSingleShot());
    User::INIT(QStringLiteral("VK42"), AUTH);
    // A second INIT must reuse the same timer object. A second timer beside it would double the
    // rhythm of the requests.
    QCOMPARE(&User::UPDATE_TIMER(), &timer);
    QVERIFY(timer.isActive());
}

// Each row gives a reply and the ids that must be cached from it. A reply that is not an array, is
// cut short or is too large counts as nothing, while a bad entry within a good array costs only
// itself.
void tst_UserDirectory::replyHandling_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("cached");

    QTest::newRow("array of two records")
        << QByteArray("[" + recordJson("VK1", "Anna") + "," + recordJson("FB2", "Boris") + "]")
        << QStringList{"VK1", "FB2"};
    QTest::newRow("object instead of array caches nothing")
        << QByteArray("{\"VK1\":" + recordJson("VK1", "Anna") + "}") << QStringList{};
    QTest::newRow("unreadable body caches nothing")
        << QByteArray("[{\"ID\":\"VK1\"") << QStringList{};
    QTest::newRow("record without ID is skipped")
        << QByteArray("[{\"FIRST\":\"Nobody\"}," + recordJson("OK3", "Vera") + "]")
        << QStringList{"OK3"};
    QTest::newRow("non-record entries are skipped")
        << QByteArray("[1,\"x\",null," + recordJson("OK3", "Vera") + "]") << QStringList{"OK3"};
    QTest::newRow("empty array") << QByteArray("[]") << QStringList{};
    // Padding keeps the JSON valid; only the size tells the two apart.
    const qint64 cap =
        tarvola::platform::SiteReply::capOf(tarvola::platform::SiteReply::Kind::Directory);
    const QByteArray two = "[" + recordJson("VK1", "Anna") + "," + recordJson("FB2", "Boris") + "]";
    // The padding is the cap minus the length of the records, so this body is exactly as long as
    // the cap and the next one is a byte longer.
    QTest::newRow("records filling the cap are cached")
        << (two + QByteArray(cap - two.size(), ' ')) << QStringList{"VK1", "FB2"};
    QTest::newRow("one byte past the cap caches nothing")
        << (two + QByteArray(cap - two.size() + 1, ' ')) << QStringList{};
}

void tst_UserDirectory::replyHandling()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, cached);
    _site->setReply(PATH, body);
    // The spy is set up before INIT, so that no signal can be missed.
    QSignalSpy updated(User::directory(), &tarvola::table::UserDirectory::usersUpdated);
    User::INIT(QStringLiteral("VK42"), AUTH);
    // INIT raises URL_BUSY at once, so finding it down together with one received request means
    // that the reply has been handled.
    QTRY_VERIFY(_site->requests().size() == 1 && !User::URL_BUSY);
    QStringList keys = User::CACHED_USERS.keys();
    keys.sort();
    cached.sort();
    QCOMPARE(keys, cached);
    // The signal comes once for a reply, not once for each record, and not at all when nothing was
    // cached.
    QCOMPARE(updated.size(), cached.isEmpty() ? 0 : 1);
}

void tst_UserDirectory::laterRecordReplacesEarlier()
{
    _site->setReply(PATH, "[" + recordJson("VK1", "Anna") + "]");
    initAndSettle();
    QCOMPARE(User::cachedUser(QStringLiteral("VK1"))->name, QStringLiteral("Anna"));
    const DirectoryRecord &r = *User::cachedUser(QStringLiteral("VK1"));
    QCOMPARE(r.avatar, QStringLiteral("a.jpg"));
    QCOMPARE(r.female, true);
    QCOMPARE(r.city, QStringLiteral("Omsk"));
    QCOMPARE(r.money.toInt(), 150);
    QCOMPARE(r.nice, QStringLiteral("t"));
    QCOMPARE(r.green.toInt(), 7);
    QCOMPARE(r.red.toInt(), 3);
    // The reply has no such field; a record that came from the site is marked online. It is the
    // tenth field counted below, beside the nine in the JSON.
    QCOMPARE(r.online, true);
    QCOMPARE(r.toJson().size(), 10);

    _site->setReply(PATH, "[" + recordJson("VK1", "Anya") + "]");
    // Another id is queued only to cause a request. The site answers with VK1 whatever it is
    // asked, and that record must replace the cached one.
    User::queueUnknown(QStringLiteral("VK9"));
    User::fetchUsers();
    QTRY_VERIFY(_site->requests().size() == 1 && !User::URL_BUSY);
    QCOMPARE(User::cachedUser(QStringLiteral("VK1"))->name, QStringLiteral("Anya"));
    // VK9 was asked for but not in the reply, so no entry is made for it.
    QCOMPARE(User::CACHED_USERS.size(), 1);
}

void tst_UserDirectory::networkErrorOnlyClearsBusy()
{
    _site->setReply(PATH, "[" + recordJson("VK1", "Anna") + "]");
    initAndSettle();
    // A port that was open a moment ago and is closed now refuses the connection.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        // The system picks a free port, and the probe closes it at the end of the block.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    tarvola::app::Deployment::instance().set(QStringLiteral("site/root"),
                                             QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    User::queueUnknown(QStringLiteral("VK77"));
    User::fetchUsers();
    QVERIFY(User::URL_BUSY);
    QTRY_VERIFY(!User::URL_BUSY);
    // A failed request still leaves its ids marked as asked, so an unreachable site is not asked
    // for the same players on every tick.
    QVERIFY(User::ALREADY_ASKED.contains(QStringLiteral("VK77")));
    // The record cached before the error must survive it.
    QCOMPARE(User::CACHED_USERS.keys(), QStringList{QStringLiteral("VK1")});
    QVERIFY(User::UNKNOWN_USERS.isEmpty());
}

QTEST_MAIN(tst_UserDirectory)
#include "tst_UserDirectory.moc"

void tst_UserDirectory::queueIsBounded_data()
{
    QTest::addColumn<int>("met");
    QTest::newRow("one below the bound") << User::MAX_UNKNOWN - 1;
    QTest::newRow("at the bound") << User::MAX_UNKNOWN;
    QTest::newRow("one past the bound") << User::MAX_UNKNOWN + 1;
    QTest::newRow("far past the bound") << 20 * User::MAX_UNKNOWN;
}

void tst_UserDirectory::queueIsBounded()
{
    // A request that hangs keeps the queue from being emptied; the players keep coming.
    QFETCH(int, met);
    initAndSettle();
    for (int i = 0; i < met; ++i)
        User::queueUnknown(QStringLiteral("VK%1").arg(100000 + i));
    // Past the bound a new id is dropped, so the size stops at MAX_UNKNOWN, even with twenty times
    // as many players.
    QCOMPARE(User::UNKNOWN_USERS.size(), qMin(met, User::MAX_UNKNOWN));
    // The next batch still takes its hundred, and the queue takes new players again.
    User::fetchUsers();
    QVERIFY(_site->waitForRequests(1));
    QCOMPARE(idsOf(_site->requests().first()).size(), User::BATCH);
    User::queueUnknown(QStringLiteral("OK1"));
    // The fetch emptied the whole queue, including the ids that did not fit the batch, so the new
    // player stands there alone.
    QCOMPARE(User::UNKNOWN_USERS, QSet<QString>{QStringLiteral("OK1")});
}

// The set of asked ids is emptied when a full batch might not fit. With MAX_ASKED - BATCH entries
// there is just room, and the two new ids are added; with one entry more the old ones go and 2
// remain. The full BATCH is what counts, not the two ids really sent.
void tst_UserDirectory::askedIdsAreBounded_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("after");
    QTest::newRow("room for a batch")
        << User::MAX_ASKED - User::BATCH << User::MAX_ASKED - User::BATCH + 2;
    QTest::newRow("one short of a batch's room") << User::MAX_ASKED - User::BATCH + 1 << 2;
    QTest::newRow("full") << User::MAX_ASKED << 2;
}

void tst_UserDirectory::askedIdsAreBounded()
{
    QFETCH(int, asked);
    QFETCH(int, after);
    initAndSettle();
    // The ids go straight into the set, which saves sending all those batches through the site.
    for (int i = 0; i < asked; ++i)
        User::ALREADY_ASKED.insert(QStringLiteral("VK%1").arg(100000 + i));
    User::queueUnknown(QStringLiteral("OK1"));
    User::queueUnknown(QStringLiteral("OK2"));
    User::fetchUsers();
    QVERIFY(_site->waitForRequests(1));
    QStringList ids = idsOf(_site->requests().first());
    ids.sort();
    QCOMPARE(ids, (QStringList{QStringLiteral("OK1"), QStringLiteral("OK2")}));
    QCOMPARE(User::ALREADY_ASKED.size(), after);
    // The new ids are in the set in either case, so it must be emptied before they are added and
    // not after.
    QVERIFY(User::ALREADY_ASKED.contains(QStringLiteral("OK1")));
    QVERIFY(User::ALREADY_ASKED.contains(QStringLiteral("OK2")));
}
