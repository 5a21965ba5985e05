// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MainFixture.h"
#include "protocol/ServerFrame.h"
#include "protocol/TarvEvent.h"
#include "table/Deck.h"
#include "table/User.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>

using namespace tarvola;
using namespace tarvola::testing;
using views::Main;

namespace {
/** Where in the conversation the connection is lost. */
enum class Drop { InsideFrame, BetweenFrames, InsideTableMessage, WhileWriting, Count };

// There is no default label, so a compiler can warn when a new Drop value is not handled. Count
// and values out of range end at "?". The results are string literals and stay valid for the
// messages built from them.
const char *nameOf(Drop d)
{
    switch (d) {
    case Drop::InsideFrame:
        return "inside a frame";
    case Drop::BetweenFrames:
        return "between frames";
    case Drop::InsideTableMessage:
        return "inside a table message";
    case Drop::WhileWriting:
        return "while a request is written";
    case Drop::Count:
        break;
    }
    return "?";
}

// Callers pass n from 1 to 3, a single digit, so ids of different rounds cannot coincide: id(12,
// 3) is VK123 and id(1, 2) is VK12.
QString id(int round, int n)
{
    return QStringLiteral("VK%1%2").arg(round).arg(n);
}

/** A lobby of this round's players, so nothing of an earlier round can pass for it. */
QJsonObject lobbyOf(int round)
{
    return {{QStringLiteral("lobby"), QJsonArray{id(round, 1), id(round, 2), id(round, 3)}}};
}

/** A table of this round's players, the own hand included. */
QJsonObject tableOf(int round)
{
    return {{QStringLiteral("users"),
             QJsonArray{QJsonObject{{QStringLiteral("pos"), 0},
                                    {QStringLiteral("id"), QStringLiteral("DE42")},
                                    {QStringLiteral("hand"),
                                     QJsonArray{QStringLiteral("7♠"), QStringLiteral("Т♥")}}},
                        QJsonObject{{QStringLiteral("pos"), 1},
                                    {QStringLiteral("id"), id(round, 1)},
                                    {QStringLiteral("ncards"), 2}},
                        QJsonObject{{QStringLiteral("pos"), 2},
                                    {QStringLiteral("id"), id(round, 2)},
                                    {QStringLiteral("ncards"), 2}}}},
            {QStringLiteral("turn"),
             QJsonObject{{QStringLiteral("event"), QStringLiteral("PLAY")},
                         {QStringLiteral("args"), QJsonArray{QStringLiteral("7♠")}}}}};
}

// A chat message with a text but no seat or sender, used as harmless traffic before a drop.
QJsonObject chatLine(int n)
{
    return {{QStringLiteral("chat"),
             QJsonObject{{QStringLiteral("str"), QStringLiteral("line %1").arg(n)}}}};
}
} // namespace

// Breaks the connection to a fake server 100 times at seeded random moments and checks that the
// client recovers each time. A round sends some traffic, kicks the client, triggers the reconnect
// by hand, expects a single LOGIN and then answers with a lobby or a table. One server and one
// client live through all rounds, so anything left over from one round would show in the next.
class tst_MainReconnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyDropIsFollowedByOneLoginAndAFreshState()
    {
        // The same seed every run: a failure names its round, and the round comes back.
        QRandomGenerator rng(20261223);
        // Declared before the fixture, so it is destroyed after the client that is connected to
        // it.
        FakeGameServer server;
        QVERIFY(server.listen());
        MainFixture f({server.port()});
        // The first login must have arrived before round 0 is answered; the loop then starts from
        // a known lobby.
        QVERIFY(server.waitForRequests(1));
        server.send(lobbyOf(0));
        QTRY_COMPARE(f.main->state(), Main::STATE_IN_LOBBY);

        int kinds[int(Drop::Count)] = {};
        int rebuilt = 0;
        for (int round = 1; round <= 100; ++round) {
            // bounded() excludes its upper limit, so the draw gives 0 to 3 and never Count.
            const Drop drop = Drop(rng.bounded(int(Drop::Count)));
            // Tallied for the last check: with four equally likely kinds about 25 of each are
            // expected, and at least 10 are required.
            ++kinds[int(drop)];
            const QByteArray where =
                QByteArray("round ") + QByteArray::number(round) + ", " + nameOf(drop);
            switch (drop) {
            case Drop::InsideFrame: {
                const QByteArray frame = protocol::ServerFrame::encode(
                    rng.bounded(2) ? lobbyOf(round) : chatLine(round));
                // The length runs from 1 to size - 1, so something is sent but the frame is never
                // complete. For a frame of 50 bytes, bounded(49) gives 0 to 48 and the cut falls
                // at 1 to 49.
                server.sendRaw(frame.left(1 + rng.bounded(int(frame.size()) - 1)));
                break;
            }
            case Drop::BetweenFrames:
                // Zero to three whole frames; with zero the connection is lost without any traffic
                // in this round.
                for (int i = 0, n = rng.bounded(4); i < n; ++i)
                    server.send(chatLine(i));
                break;
            case Drop::InsideTableMessage: {
                // Sent in pieces, the connection lost after some of them.
                const QByteArray frame = protocol::ServerFrame::encode(tableOf(round));
                const int cut = 1 + rng.bounded(int(frame.size()) - 1);
                for (int at = 0; at < cut;) {
                    // Pieces are 1 to 16 bytes long and capped by what is left, so the loop ends
                    // exactly at the cut. With a cut of 20, a first piece of 16 leaves at most 4
                    // for the next.
                    const int piece = qMin(cut - at, 1 + rng.bounded(16));
                    server.sendRaw(frame.mid(at, piece));
                    at += piece;
                }
                break;
            }
            case Drop::WhileWriting:
                // Nothing waits for this request to arrive, so the kick below can overtake it.
                f.main->fetch(protocol::TarvEvent::CHAT, QStringLiteral("round %1").arg(round));
                break;
            case Drop::Count:
                break;
            }
            // Read before the kick, so the later comparison counts every connection made from that
            // moment on.
            const int before = server.connections();
            server.kick();
            // The client must have noticed the loss before its timer is run by hand. Clearing the
            // requests after that removes the previous login and any chat line of this round, so
            // the first one seen next has to be the new LOGIN.
            QTRY_VERIFY2(f.main->state() == Main::STATE_CONNECTING, where.constData());
            server.clearRequests();
            // The attempt the clock would make a second later, made now.
            f.main->handleTimer();
            QTRY_VERIFY2(server.connections() == before + 1, where.constData());
            QVERIFY2(server.waitForRequests(1), where.constData());
            QCOMPARE(server.requests().first().event, protocol::TarvEvent::LOGIN);

            // The server decides what the client shows now; nothing of before may remain.
            const bool atTable = rng.bounded(2);
            server.send(atTable ? tableOf(round) : lobbyOf(round));
            if (atTable) {
                QTRY_VERIFY2(f.main->state() == Main::STATE_IN_GAME, where.constData());
                QCOMPARE(f.main->deck()->user(1)->userid(), id(round, 1));
                QCOMPARE(f.main->deck()->user(2)->userid(), id(round, 2));
                // The table must also replace the lobby: names left from an earlier round would
                // show here.
                QVERIFY2(f.main->lobbyUsers().isEmpty(), where.constData());
            } else {
                QTRY_VERIFY2(f.main->state() == Main::STATE_IN_LOBBY, where.constData());
                QTRY_COMPARE(f.main->lobbyUsers(),
                             (QStringList{id(round, 1), id(round, 2), id(round, 3)}));
            }
            int logins = 0;
            // Counted again after the answer was handled, together with the connections, to catch
            // a second attempt that came after the first check.
            for (const protocol::Envelope &e : server.requests())
                logins += e.event == protocol::TarvEvent::LOGIN;
            QVERIFY2(logins == 1, where.constData());
            QCOMPARE(server.connections(), before + 1);
            ++rebuilt;
        }
        QCOMPARE(rebuilt, 100);
        // The seed spreads the drops over every kind of moment.
        for (int k = 0; k < int(Drop::Count); ++k)
            QVERIFY2(kinds[k] >= 10, nameOf(Drop(k)));
    }
};

QTEST_MAIN(tst_MainReconnect)
#include "tst_MainReconnect.moc"
