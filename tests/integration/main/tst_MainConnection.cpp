// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MainFixture.h"
#include "platform/ActionBar.h"
#include "platform/Confirm.h"
#include "platform/FilteredCollection.h"
#include "protocol/ServerFrame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace tarvola;
using namespace tarvola::testing;
using views::Main;

namespace {
QJsonObject lobby()
{
    return {{QStringLiteral("lobby"), QJsonArray{QStringLiteral("DE42"), QStringLiteral("VK7")}}};
}
} // namespace

class tst_MainConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void logsInWithTheRecord()
    {
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        QCOMPARE(f.main->state(), Main::STATE_CONNECTING);
        QVERIFY(f.shown("_logo") && f.shown("_busy"));
        QVERIFY(server.waitForRequests(1));
        const protocol::Envelope login = server.requests().at(0);
        QCOMPARE(login.event, QStringLiteral("LOGIN"));
        QCOMPARE(login.id, QStringLiteral("DE42"));
        QVERIFY(login.arg && login.arg->startsWith(QLatin1Char('{')));
        const QJsonObject record = QJsonDocument::fromJson(login.arg->toUtf8()).object();
        // The fixture's record has no "MOBILE", so the screen itself must have added it on the way
        // out.
        QVERIFY(
            record.value(QStringLiteral("MOBILE")).toString().startsWith(QLatin1String("LNX ")));
        // The fixture puts a stale "zoom" text into the record on purpose; it must not travel to
        // the server.
        QVERIFY(!record.contains(QStringLiteral("zoom")));
        QCOMPARE(record.value(QStringLiteral("FIRST")).toString(), QStringLiteral("Анна"));
        // The login answer changes nothing until a lobby or table message comes.
        server.send({{QStringLiteral("ok"), true}});
        QSignalSpy handled(f.main, &Main::messageHandled);
        // The screen reads its socket from the event loop, which this wait runs. A spy made after
        // the send is therefore still in time.
        QVERIFY(handled.wait());
        QCOMPARE(f.main->state(), Main::STATE_CONNECTING);
        server.send(lobby());
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_LOBBY);
        // A request with no argument has no "ARG"; an empty one has it.
        f.main->fetch(QStringLiteral("LEAVE"));
        f.main->fetch(QStringLiteral("CHAT"), QString());
        QVERIFY(server.waitForRequests(3));
        QVERIFY(!QJsonDocument::fromJson(server.rawFrames().at(1))
                     .object()
                     .contains(QStringLiteral("ARG")));
        // An optional holding an empty string is not std::nullopt, which is what a request without
        // "ARG" gives, as the ALIVE check in keepAlive shows.
        QCOMPARE(server.requests().at(2).arg, std::optional<QString>(QString()));
    }

    void framesAcrossArrivals()
    {
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        QVERIFY(server.waitForRequests(1));
        QSignalSpy handled(f.main, &Main::messageHandled);
        const QByteArray frame = protocol::ServerFrame::encode(lobby(), false);
        // The frame arrives in three pieces: bytes 0 and 1, which are the length, then bytes 2 to
        // 6, then the rest from byte 7. The waits between them let the screen read each piece by
        // itself, and no message may be handled before the last one.
        server.sendRaw(frame.left(2));
        QTest::qWait(50);
        server.sendRaw(frame.mid(2, 5));
        QTest::qWait(50);
        QCOMPARE(handled.size(), 0);
        server.sendRaw(frame.mid(7));
        QTRY_COMPARE(handled.size(), 1);

        // Two frames in one packet: two updates, in order.
        server.sendRaw(protocol::ServerFrame::encode(
                           QJsonObject{{QStringLiteral("lobby+"), QStringLiteral("OK1")}}) +
                       protocol::ServerFrame::encode(
                           QJsonObject{{QStringLiteral("lobby-"), QStringLiteral("OK1")}}));
        QTRY_COMPARE(handled.size(), 3);
        // OK1 is added and then removed, which leaves the first two names. Handled in the reverse
        // order, the updates would leave OK1 in the list.
        QCOMPARE(f.main->lobbyUsers(),
                 (QStringList{QStringLiteral("DE42"), QStringLiteral("VK7")}));
        // One length byte, then nothing: nothing happens.
        server.sendRaw(QByteArray(1, '\0'));
        QTest::qWait(100);
        QCOMPARE(handled.size(), 3);
        QCOMPARE(server.connections(), 1);
    }

    void protocolErrorsReconnect_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("length 0x0000") << QByteArray::fromHex("0000");
        QTest::newRow("length 0x8000") << QByteArray::fromHex("8000");
        // The length is right here and only the text fails to parse. A valid JSON list, by
        // contrast, is ignored and keeps the connection, as routing checks.
        QTest::newRow("text that is not JSON")
            << protocol::ServerFrame::encode(QByteArray("not json"));
    }

    void protocolErrorsReconnect()
    {
        QFETCH(QByteArray, bytes);
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        QVERIFY(server.waitForRequests(1));
        server.send(lobby());
        // The screen has to reach the lobby first: it starts out connecting, so without this step
        // the check after the bad bytes would pass at once.
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_LOBBY);
        server.sendRaw(bytes);
        QTRY_COMPARE(f.main->state(), Main::STATE_CONNECTING);
        // Back to tick 0 with the timer running: the new attempt comes one second later.
        QCOMPARE(f.main->ticks(), 0u);
        QVERIFY(f.main->timer()->isActive());
        QCOMPARE(f.main->timer()->interval(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(server.connections(), 2, 5000);
        QVERIFY(server.waitForRequests(2));
        // The new connection starts from the beginning, with a LOGIN of its own.
        QCOMPARE(server.requests().at(1).event, QStringLiteral("LOGIN"));
    }

    void routing()
    {
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        QVERIFY(server.waitForRequests(1));
        QSignalSpy handled(f.main, &Main::messageHandled);
        // "lobby-" with an empty text is no lobby message: "users" decides.
        server.send(
            {{QStringLiteral("lobby-"), QString()}, {QStringLiteral("users"), QJsonArray{}}});
        // An empty "users" list is enough to open the table: the key decides, not the number of
        // players.
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_GAME);
        QVERIFY(f.shown("_deckComp") && f.shown("_scoreBtn") && f.shown("_chatBtn") &&
                f.shown("_backBtn"));
        QVERIFY(!f.shown("_lobbyGroup") && !f.shown("_logo"));
        // "games+" wins over "chat" and "users".
        server.send(
            {{QStringLiteral("games+"),
              QJsonObject{{QStringLiteral("5"), QJsonArray{QStringLiteral("VK7")}}}},
             {QStringLiteral("users"), QJsonArray{}},
             {QStringLiteral("chat"), QJsonObject{{QStringLiteral("str"), QStringLiteral("hi")}}}});
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_LOBBY);
        QCOMPARE(f.main->games()->sourceCount(), 1);
        QVERIFY(f.shown("_lobbyGroup") && f.shown("_chatBtn") && !f.shown("_scoreBtn") &&
                !f.shown("_deckComp"));
        // A list at the top level is ignored; the connection stays.
        server.sendText("[1,2,3]");
        // Nothing is expected to happen, so there is no signal to wait for; a fixed wait gives a
        // wrong reaction time to show.
        QTest::qWait(100);
        QCOMPARE(f.main->state(), Main::STATE_IN_LOBBY);
        QCOMPARE(server.connections(), 1);
    }

    // Ninety ticks without a message bring one ALIVE. The 59 ticks before the lobby message must
    // not count: with them the 89 that follow would make 148, and ALIVE would go out too early.
    // The 90th tick after the message sends it.
    void keepAlive()
    {
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        QVERIFY(server.waitForRequests(1));
        f.main->timer()->stop(); // the test drives the clock
        // Drops the LOGIN, so that the counts below start from zero.
        server.clearRequests();
        for (int i = 0; i < 59; ++i)
            f.main->handleTimer();
        server.send(lobby()); // a message at second 60 restarts the count
        QSignalSpy handled(f.main, &Main::messageHandled);
        QVERIFY(handled.wait());
        // Stopped once more in case handling the message started the timer; a real tick would add
        // to the 89 made by hand.
        f.main->timer()->stop();
        for (int i = 0; i < 89; ++i)
            f.main->handleTimer();
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 0);
        f.main->handleTimer();
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.requests().at(0).event, QStringLiteral("ALIVE"));
        QCOMPARE(server.requests().at(0).arg, std::nullopt);
    }

    void rotationRemembersTheGoodServer()
    {
        FakeGameServer good;
        QVERIFY(good.listen());
        // Each refusing port was free a moment ago and its listener is already closed, so the
        // first two attempts fail and the third, index 2, connects.
        MainFixture f({refusingPort(), refusingPort(), good.port()});
        QSignalSpy attempts(f.main, &Main::connectionAttempted);
        QTRY_COMPARE_WITH_TIMEOUT(good.connections(), 1, 10000);
        // Attempts come from the timer's tick, so a spy made right after the fixture still sees
        // the first one. The indices must run 0, 1, 2 with none skipped or repeated.
        QCOMPARE(attempts.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(attempts.at(i).at(0).toInt(), i);
        QVERIFY(good.waitForRequests(1));
        good.send(lobby());
        QTRY_COMPARE(f.main->goodServerIndex(), 2);
        // Once it has answered, every reconnection goes to it, also after it failed.
        good.kick();
        QTRY_COMPARE_WITH_TIMEOUT(good.connections(), 2, 5000);
        // A plain rotation would go on from index 2 to index 0; staying at 2 shows that the
        // remembered server is used.
        QCOMPARE(attempts.last().at(0).toInt(), 2);
    }

    void refusedRecordMakesNoConnection()
    {
        FakeGameServer server;
        QVERIFY(server.listen());
        // The AUTH text has 31 characters here instead of the 32 that the other tests log in with.
        MainFixture f({server.port()}, validInfo(31));
        // Only the tick connects: no tick has run and none is due.
        QVERIFY(!f.main->timer()->isActive());
        QCOMPARE(f.main->ticks(), 0u);
        // The event loop has not run yet, so this count alone proves little; it is the idle timer
        // above that rules out a later connection.
        QCOMPARE(server.connections(), 0);
        QVERIFY(f.shown("_backBtn"));
    }

    void coveringClosesTheConnection()
    {
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        QVERIFY(server.waitForRequests(1));
        server.send(lobby());
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_LOBBY);
        // The QPointer turns null when the screen is deleted. The fixture's own plain pointer does
        // not, so f.main must not be used once the screen is covered.
        const QPointer<Main> covered = f.main;
        f.nav.push([] { return new platform::Screen; });
        QTRY_VERIFY(!server.hasClient());
        // The covered screen is gone with its socket and timer, so nothing can reconnect.
        QTRY_VERIFY(covered.isNull());
        QCOMPARE(server.connections(), 1);
        // Coming back rebuilds the screen from its record and connects again.
        f.nav.pop();
        QTRY_COMPARE_WITH_TIMEOUT(server.connections(), 2, 5000);
    }

    void leaveProcedure()
    {
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        QVERIFY(server.waitForRequests(1));
        // Seated with both opponents present: the back key asks first.
        const QJsonArray seated{QJsonObject{{"pos", 0}, {"id", "DE42"}},
                                QJsonObject{{"pos", 1}, {"id", "VK7"}},
                                QJsonObject{{"pos", 2}, {"id", "OK9"}}};
        server.send({{QStringLiteral("users"), seated}});
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_GAME);
        QTest::keyClick(&f.nav, Qt::Key_Escape);
        QVERIFY(platform::Confirm::current());
        QCOMPARE(f.nav.depth(), 1); // the back key does not pop the table
        platform::Confirm::current()->confirm();
        QVERIFY(server.waitForRequests(2));
        // The fake server does not answer LEAVE, so the screen stays at the table and the next
        // Escape can ask again.
        QCOMPARE(server.requests().at(1).event, QStringLiteral("LEAVE"));
        // A lobby message closes an open confirmation without sending anything.
        QTest::keyClick(&f.nav, Qt::Key_Escape);
        QVERIFY(platform::Confirm::current());
        server.send(lobby());
        QTRY_VERIFY(!platform::Confirm::current());
        QTest::qWait(100);
        // Still only LOGIN and the one confirmed LEAVE: closing the question from outside does not
        // count as a yes.
        QCOMPARE(server.requests().size(), 2);
        // Watching: LEAVE at once.
        server.send({{QStringLiteral("users"), seated}, {QStringLiteral("kib"), 1}});
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_GAME);
        QTest::keyClick(&f.nav, Qt::Key_Escape);
        QVERIFY(server.waitForRequests(3));
        QVERIFY(!platform::Confirm::current());
        // An opponent gone from the table: LEAVE at once too.
        server.send({{QStringLiteral("users"), QJsonArray{seated.at(0), seated.at(1)}}});
        QSignalSpy handled(f.main, &Main::messageHandled);
        // The state is already STATE_IN_GAME and cannot show that the new list of users has
        // arrived, so the test waits for the message itself before it presses the key.
        QVERIFY(handled.wait());
        QTest::keyClick(&f.nav, Qt::Key_Escape);
        QVERIFY(server.waitForRequests(4));
        // Request 3 is the fourth, after LOGIN, the confirmed LEAVE and the one sent while
        // watching.
        QCOMPARE(server.requests().at(3).event, QStringLiteral("LEAVE"));
        QVERIFY(!platform::Confirm::current());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it, or the program does not link.
QTEST_MAIN(tst_MainConnection)
#include "tst_MainConnection.moc"
