// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "Scoring.h"

#include <QTest>

using namespace tarvola::engine;

using Triple = std::array<int, 3>;
// Lets the per-seat arrays travel as test data columns.
Q_DECLARE_METATYPE(Triple)

namespace {

// Any letter other than W or H, including the P used in the rows, gives a passer.
Role roleOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'W':
        return Role::Whister;
    case 'H':
        return Role::HalfWhister;
    default:
        return Role::Passer;
    }
}

// A failed QCOMPARE returns from this helper alone. The test is marked as failed, but the calling
// slot runs on to its next check.
void compareSheet(const ScoreSheet &sheet, const Triple &pools, const Triple &mountains)
{
    for (int s = 0; s < 3; ++s) {
        QCOMPARE(sheet.pool(s), pools[static_cast<std::size_t>(s)]);
        QCOMPARE(sheet.mountain(s), mountains[static_cast<std::size_t>(s)]);
    }
}

} // namespace

// Each test scores a single hand onto an empty sheet and compares pools, mountains and whists with
// figures worked out by hand. Contracts get the widest table, because the result depends on who
// whisted, how the tricks fell and whether the hand was played at all. Misère and all-pass follow
// simpler rules, and the last two tests check the lookup functions for prices and required tricks.
class tst_Scoring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contracts_data();
    void contracts();
    void misere_data();
    void misere();
    void allPass_data();
    void allPass();
    void allPassPrice();
    void requirements();
};

void tst_Scoring::contracts_data()
{
    // Tricks, pools and mountains are listed by seat, but the defender columns count from the
    // declarer. In the row names v is the contract's value and u is the number of tricks the
    // declarer is short.
    QTest::addColumn<QString>("contract");
    QTest::addColumn<int>("declarer");
    QTest::addColumn<QString>("defenders"); // first and second defender: W whist, P pass, H half
    QTest::addColumn<bool>("played");
    QTest::addColumn<Triple>("tricks");
    QTest::addColumn<Triple>("pools");
    QTest::addColumn<Triple>("mountains");
    QTest::addColumn<int>("firstWhists");  // first defender against the declarer
    QTest::addColumn<int>("secondWhists"); // second defender against the declarer

    QTest::newRow("made: declarer's pool + v") << "7♥" << 0 << "WW" << true << Triple{7, 2, 1}
                                               << Triple{4, 0, 0} << Triple{0, 0, 0} << 8 << 4;
    // The value is 6 and the declarer took 6 of 8 tricks, so 12 goes on his mountain. Each
    // defender writes 12 as consolation and 2 × 6 for his own tricks, which makes 24.
    QTest::newRow("short by 2: mountain + v·u, each opponent v·u consolation")
        << "8♠" << 0 << "WW" << true << Triple{6, 2, 2} << Triple{0, 0, 0} << Triple{12, 0, 0} << 24
        << 24;
    QTest::newRow("both passed: made without play") << "6♦" << 0 << "PP" << false << Triple{0, 0, 0}
                                                    << Triple{2, 0, 0} << Triple{0, 0, 0} << 0 << 0;
    QTest::newRow("two whisters: each v × his own tricks")
        << "6♣" << 0 << "WW" << true << Triple{6, 3, 1} << Triple{2, 0, 0} << Triple{0, 0, 0} << 6
        << 2;
    // The four defence tricks all count for the single whister, 4 × 2 = 8, although three of them
    // were taken by the passer.
    QTest::newRow("one whister: v × all the defence's tricks")
        << "6♦" << 0 << "WP" << true << Triple{6, 1, 3} << Triple{2, 0, 0} << Triple{0, 0, 0} << 8
        << 0;
    // The declarer is one short at value 4. The passer gets 4, and the whister gets 4 plus 4 × 4
    // for all the defence's tricks.
    QTest::newRow("one whister, declarer short: the passer writes only the consolation")
        << "7БК" << 0 << "PW" << true << Triple{6, 2, 2} << Triple{0, 0, 0} << Triple{4, 0, 0} << 4
        << 20;
    // Nothing is played, so the half-whister is paid for a fixed number of tricks: two at level 6,
    // and one at level 7 in the next row.
    QTest::newRow("half-whist at 6: pool + v, half-whister v × 2")
        << "6♥" << 0 << "PH" << false << Triple{0, 0, 0} << Triple{2, 0, 0} << Triple{0, 0, 0} << 0
        << 4;
    QTest::newRow("half-whist at 7: pool + v, half-whister v × 1")
        << "7♠" << 0 << "PH" << false << Triple{0, 0, 0} << Triple{4, 0, 0} << Triple{0, 0, 0} << 0
        << 4;
    // The defence took 3 of the 4 tricks required, and the lone whister answers for the missing
    // one with 1 × 2. He still writes 3 × 2 whists.
    QTest::newRow("one whister short by 1 at 6: his mountain + v")
        << "6♠" << 0 << "WP" << true << Triple{7, 2, 1} << Triple{2, 0, 0} << Triple{0, 2, 0} << 6
        << 0;
    QTest::newRow("one whister short by 1 at 7, still writes his trick")
        << "7♦" << 0 << "PW" << true << Triple{9, 1, 0} << Triple{4, 0, 0} << Triple{0, 0, 4} << 0
        << 4;
    // At level 6 each whister's share is two tricks. The pair is one short, and the one who took a
    // single trick pays for it.
    QTest::newRow("two whisters short together: the one below his share pays")
        << "6♠" << 0 << "WW" << true << Triple{7, 1, 2} << Triple{2, 0, 0} << Triple{0, 2, 0} << 2
        << 4;
    QTest::newRow("two whisters short together by 2, both below their share")
        << "6♠" << 0 << "WW" << true << Triple{8, 1, 1} << Triple{2, 0, 0} << Triple{0, 2, 2} << 2
        << 2;
    // The second whister is two below his share but the pair is just one short, so he pays 2 and
    // not 4.
    QTest::newRow("short together: own shortfall capped by the pair's")
        << "6♠" << 0 << "WW" << true << Triple{7, 3, 0} << Triple{2, 0, 0} << Triple{0, 0, 2} << 6
        << 0;
    // The pair took the four tricks required, so one defender's lack is made good by the other.
    QTest::newRow("not short together: no penalty for the one below his share")
        << "6♠" << 0 << "WW" << true << Triple{6, 0, 4} << Triple{2, 0, 0} << Triple{0, 0, 0} << 0
        << 8;
    // At level 8 the single required trick falls to the second whister's share, so he alone pays
    // the 6.
    QTest::newRow("8, two whisters, no trick: the second whister pays")
        << "8♥" << 0 << "WW" << true << Triple{10, 0, 0} << Triple{6, 0, 0} << Triple{0, 0, 6} << 0
        << 0;
    QTest::newRow("9, two whisters, the first took the one trick")
        << "9♣" << 0 << "WW" << true << Triple{9, 1, 0} << Triple{8, 0, 0} << Triple{0, 0, 0} << 8
        << 0;
    // The first defender writes 10 as consolation and 10 for his trick. The second writes the
    // consolation alone.
    QTest::newRow("checked ten short by 1: consolation and whists, no defence penalty")
        << "10♠" << 0 << "WW" << true << Triple{9, 1, 0} << Triple{0, 0, 0} << Triple{10, 0, 0}
        << 20 << 10;
    QTest::newRow("checked ten made") << "10БК" << 0 << "WW" << true << Triple{10, 0, 0}
                                      << Triple{10, 0, 0} << Triple{0, 0, 0} << 0 << 0;
    // Checks that defenders are counted round the table from the declarer: after seat 2 comes seat
    // 0, then seat 1.
    QTest::newRow("declarer in seat 2: seat 0 is the first defender")
        << "6♠" << 2 << "WP" << true << Triple{3, 1, 6} << Triple{0, 0, 2} << Triple{0, 0, 0} << 8
        << 0;
}

void tst_Scoring::contracts()
{
    QFETCH(QString, contract);
    QFETCH(int, declarer);
    QFETCH(QString, defenders);
    QFETCH(bool, played);
    QFETCH(Triple, tricks);
    QFETCH(Triple, pools);
    QFETCH(Triple, mountains);
    QFETCH(int, firstWhists);
    QFETCH(int, secondWhists);

    Scoring::Outcome outcome;
    outcome.declarer = declarer;
    outcome.contract = *Contract::fromText(contract.toStdString());
    outcome.roles[static_cast<std::size_t>(declarer)] = Role::Declarer;
    const int first = (declarer + 1) % 3;
    const int second = (declarer + 2) % 3;
    outcome.roles[static_cast<std::size_t>(first)] = roleOf(defenders.at(0));
    outcome.roles[static_cast<std::size_t>(second)] = roleOf(defenders.at(1));
    outcome.tricks = tricks;
    outcome.played = played;

    // The sheet starts empty, so no row comes near the pool cap and any whists found come from the
    // scoring itself.
    ScoreSheet sheet;
    Scoring::scoreContract(sheet, outcome);
    compareSheet(sheet, pools, mountains);
    QCOMPARE(sheet.whists(first, declarer), firstWhists);
    QCOMPARE(sheet.whists(second, declarer), secondWhists);
    // Nobody writes whists against a defender.
    QCOMPARE(sheet.whists(declarer, first) + sheet.whists(declarer, second) +
                 sheet.whists(first, second) + sheet.whists(second, first),
             0);
}

void tst_Scoring::misere_data()
{
    // A clean misère writes 10 into the pool; otherwise each trick taken puts 10 on the mountain.
    QTest::addColumn<int>("tricks");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("mountain");
    QTest::newRow("no trick: pool + 10") << 0 << 10 << 0;
    QTest::newRow("one trick: mountain + 10") << 1 << 0 << 10;
    QTest::newRow("three tricks: mountain + 30") << 3 << 0 << 30;
}

void tst_Scoring::misere()
{
    QFETCH(int, tricks);
    QFETCH(int, pool);
    QFETCH(int, mountain);
    ScoreSheet sheet;
    // The declarer sits in the middle seat, so points written to either neighbour would show up.
    Scoring::scoreMisere(sheet, 1, tricks);
    compareSheet(sheet, {0, pool, 0}, {0, mountain, 0});
    // The loop covers all six pairs of seats, since misère writes no whists at all.
    for (int s = 0; s < 3; ++s) {
        QCOMPARE(sheet.whists(s, (s + 1) % 3), 0);
        QCOMPARE(sheet.whists(s, (s + 2) % 3), 0);
    }
}

void tst_Scoring::allPass_data()
{
    // Each trick puts the price on the taker's mountain, and a player without a trick writes the
    // price once into his pool.
    QTest::addColumn<int>("price");
    QTest::addColumn<Triple>("tricks");
    QTest::addColumn<Triple>("pools");
    QTest::addColumn<Triple>("mountains");
    QTest::newRow("price 1: no trick writes 1 into the pool")
        << 1 << Triple{0, 4, 6} << Triple{1, 0, 0} << Triple{0, 4, 6};
    QTest::newRow("price 2: each trick is 2 on the mountain")
        << 2 << Triple{5, 3, 2} << Triple{0, 0, 0} << Triple{10, 6, 4};
    // Both clean players are rewarded in full; the 3 is not shared between them. The third pays 10
    // × 3.
    QTest::newRow("price 3: two clean players write 3 each")
        << 3 << Triple{0, 0, 10} << Triple{3, 3, 0} << Triple{0, 0, 30};
}

void tst_Scoring::allPass()
{
    QFETCH(int, price);
    QFETCH(Triple, tricks);
    QFETCH(Triple, pools);
    QFETCH(Triple, mountains);
    ScoreSheet sheet;
    Scoring::scoreAllPass(sheet, 1, price, tricks);
    compareSheet(sheet, pools, mountains);
}

void tst_Scoring::allPassPrice()
{
    // The price climbs by one for each step up to 3 and then stays there.
    QCOMPARE(Scoring::allPassPrice(1), 1);
    QCOMPARE(Scoring::allPassPrice(2), 2);
    QCOMPARE(Scoring::allPassPrice(3), 3);
    QCOMPARE(Scoring::allPassPrice(4), 3);
    QCOMPARE(Scoring::allPassPrice(9), 3);
}

void tst_Scoring::requirements()
{
    // The tricks the defence must take at levels 6 to 10, so the index is the level less 6.
    const int required[] = {4, 2, 1, 1, 0};
    for (int level = 6; level <= 10; ++level)
        QCOMPARE(Scoring::requiredTricks(level), required[level - 6]);
    // The second argument is 0 for the first defender and 1 for the second. At level 6 the shares
    // 2 and 2 make up the required 4, and at level 8 the shares 0 and 1 make up the required 1.
    QCOMPARE(Scoring::whistShare(6, 0), 2);
    QCOMPARE(Scoring::whistShare(6, 1), 2);
    QCOMPARE(Scoring::whistShare(7, 0), 1);
    QCOMPARE(Scoring::whistShare(8, 0), 0);
    QCOMPARE(Scoring::whistShare(8, 1), 1);
    QCOMPARE(Scoring::whistShare(9, 1), 1);
}

QTEST_APPLESS_MAIN(tst_Scoring)
#include "tst_Scoring.moc"
