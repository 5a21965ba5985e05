// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "History.h"
#include "Players.h"
#include "Ranking.h"

#include <QJsonArray>
#include <QTest>

using namespace tarvola;
using devserver::History;
using devserver::Players;
using devserver::Ranking;

namespace {

using Ids = std::array<QString, 3>;

// Builds a played hand in which the money alone matters to the tests. The tricks are fixed and add
// up to the ten of a hand: 4 + 3 + 3.
engine::HandRecord allPass(int number, std::array<long long, 3> money)
{
    engine::HandRecord r;
    r.number = number;
    r.kind = engine::HandKind::AllPass;
    r.played = true;
    r.tricks = {4, 3, 3};
    r.money = money;
    return r;
}

/** The ids of the first standings, best first. */
QStringList leaders(const QList<Ranking::Standing> &list, int n)
{
    QStringList out;
    for (int i = 0; i < n && i < list.size(); ++i)
        out << list[i].player->id;
    return out;
}

} // namespace

// The players are shared by all tests, but each test makes its own History, so games recorded in
// one do not count in another.
class tst_DevServerRanking : public QObject
{
    Q_OBJECT

    Players players;
    QString a, b, c;

private Q_SLOTS:
    void initTestCase()
    {
        // Taking a bot does not remove it from the board: the lists below still hold the full pool
        // plus the one player added here.
        a = players.takeBot();
        b = players.takeBot();
        c = players.takeBot();
        players.add({QStringLiteral("DE1000101"), QStringLiteral("Анна")});
    }

    // Nobody played yet: everybody is there, bots and players, all at 0.
    void everybodyStandsAtFirst()
    {
        History history(players);
        const QList<Ranking::Standing> list = Ranking::standings(players, &history);
        QCOMPARE(list.size(), Players::BOT_POOL + 1);
        for (const Ranking::Standing &s : list) {
            QCOMPARE(s.points, 0);
            QCOMPARE(s.games, 0);
        }
        // With points and games all equal, the player who is no bot has to come last.
        QCOMPARE(list.last().player->id, QStringLiteral("DE1000101"));
    }

    // The board follows the games that end, and only those.
    void gamesMoveTheBoard_data()
    {
        QTest::addColumn<QList<engine::HandRecord>>("hands");
        QTest::addColumn<QList<bool>>("over");
        QTest::addColumn<QList<int>>("points"); // of a, b, c
        QTest::addColumn<QList<int>>("medals");
        // 0 where ties with the rest leave the position open; -n: among the first n.
        QTest::addColumn<QList<int>>("positions");
        // Those who did not play stay at 0, between the winner and the losers. So c with 7 is
        // first, b with -2 is last but one and a with -5 is last, in a list of BOT_POOL + 1.
        QTest::newRow("one game, c best")
            << QList{allPass(1, {-5, -2, 7})} << QList{true} << QList{-5, -2, 7} << QList{0, 0, 1}
            << QList{Players::BOT_POOL + 1, Players::BOT_POOL, 1};
        QTest::newRow("a game not over yet counts nothing")
            << QList{allPass(1, {-5, -2, 7})} << QList{false} << QList{0, 0, 0} << QList{0, 0, 0}
            << QList{0, 0, 0};
        // The sums are 9 - 3 = 6, -4 + 8 = 4 and -5 - 5 = -10. The medals go by single games: a is
        // best in the first and b in the second.
        QTest::newRow("two games: the sum decides")
            << QList{allPass(1, {9, -4, -5}), allPass(1, {-3, 8, -5})} << QList{true, true}
            << QList{6, 4, -10} << QList{1, 1, 0} << QList{1, 2, Players::BOT_POOL + 1};
        // Equal points are decided by the number of games, so the three who played come before the
        // rest. Their order among themselves is left open, hence -3 for each.
        QTest::newRow("a game of no money: one more game, no medal")
            << QList{allPass(1, {0, 0, 0})} << QList{true} << QList{0, 0, 0} << QList{0, 0, 0}
            << QList{-3, -3, -3};
    }
    void gamesMoveTheBoard()
    {
        QFETCH(QList<engine::HandRecord>, hands);
        QFETCH(QList<bool>, over);
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, medals);
        QFETCH(QList<int>, positions);
        History history(players);
        // The hands go to the same table, and the flag says whether the game ends with this one; a
        // hand without it must leave the board unchanged.
        for (qsizetype i = 0; i < hands.size(); ++i)
            history.addHand(QStringLiteral("7"), hands[i], Ids{a, b, c}, over[i],
                            QDate(2026, 3, 4));
        // An empty id asks for the whole board; onePlayerKeepsItsPosition() passes an id to get a
        // single row.
        const QJsonArray rows = Ranking::reply(players, &history, {}).value("data").toArray();
        QCOMPARE(rows.size(), Players::BOT_POOL + 1);
        const Ids ids{a, b, c};
        for (int s = 0; s < 3; ++s) {
            QJsonObject row;
            for (const QJsonValue &v : rows) {
                // The rows are sorted by rank, so each of the three is looked up by id before its
                // numbers are compared with the column of the same index.
                if (v.toObject().value("id").toString() == ids[size_t(s)])
                    row = v.toObject();
            }
            QCOMPARE(row.value("points").toInteger(), points[s]);
            QCOMPARE(row.value("medals").toInt(), medals[s]);
            if (positions[s] > 0)
                QCOMPARE(row.value("pos").toInt(), positions[s]);
            else if (positions[s] < 0)
                QVERIFY(row.value("pos").toInt() <= -positions[s]);
        }
        // Positions run from 1 without gaps or repeats, even where points are equal.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].toObject().value("pos").toInt(), i + 1);
    }

    void onePlayerKeepsItsPosition()
    {
        History history(players);
        history.addHand(QStringLiteral("7"), allPass(1, {-5, -2, 7}), Ids{a, b, c}, true,
                        QDate(2026, 3, 4));
        const QJsonArray one = Ranking::reply(players, &history, b).value("data").toArray();
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().toObject().value("id").toString(), b);
        // The position is counted on the whole board before the others are filtered out. With -2
        // points b stands behind c and those at 0 but ahead of a, so it is BOT_POOL and not 1.
        QCOMPARE(one.first().toObject().value("pos").toInt(), Players::BOT_POOL);
        // An id that nobody has gives an empty list.
        QCOMPARE(Ranking::reply(players, &history, "VK1").value("data").toArray().size(), 0);
        QCOMPARE(leaders(Ranking::standings(players, &history), 1), QStringList{c});
    }
};

QTEST_GUILESS_MAIN(tst_DevServerRanking)
#include "tst_DevServerRanking.moc"
