// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "Random.h"
#include "ScoreSheet.h"

#include <QTest>

using namespace tarvola::engine;

using Triple = std::array<int, 3>;
// QTest passes data columns through QVariant, which needs the type registered before addColumn and
// QFETCH use it.
Q_DECLARE_METATYPE(Triple)

namespace {

// Builds a sheet with given totals by way of the ordinary writes. Each pool must stay within the
// cap of 16, because a larger one would spill over into other pools and whists before the test
// begins.
ScoreSheet sheetWith(const Triple &pools, const Triple &mountains)
{
    ScoreSheet sheet;
    for (int s = 0; s < 3; ++s) {
        sheet.addPool(s, pools[static_cast<std::size_t>(s)]);
        sheet.addMountain(s, mountains[static_cast<std::size_t>(s)]);
    }
    // Closes the setup as a hand of its own, so later writes start a new entry.
    sheet.commit();
    return sheet;
}

} // namespace

// These tests write points for single hands and read back the running columns, the change bits and
// the totals. They then cover what happens to pool points beyond the cap and how a sheet is turned
// into money. Writes gather until commit, which adds the column entries for that hand, while the
// totals can be read before it.
class tst_ScoreSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsStartAtZeroAndGrowPerHand();
    void whistColumnsFaceTheNextSeats();
    void overflow_data();
    void overflow();
    void finishedWhenEveryPoolIsFull();
    void settlement_data();
    void settlement();
    void settlementAlwaysSumsToZero();
};

void tst_ScoreSheet::columnsStartAtZeroAndGrowPerHand()
{
    ScoreSheet sheet;
    QCOMPARE(sheet.poolColumn(0), std::vector<int>{0});
    QCOMPARE(sheet.mountColumn(2), std::vector<int>{0});
    QCOMPARE(sheet.changed(0), 0u);

    sheet.addPool(0, 4);
    sheet.addMountain(1, 2);
    sheet.addMountain(1, 4); // two writes in one hand make one entry
    sheet.commit();
    // The columns hold running totals, not the amounts written: 4 and then 6 give 0, 4, 10.
    QCOMPARE(sheet.poolColumn(0), (std::vector<int>{0, 4}));
    QCOMPARE(sheet.mountColumn(1), (std::vector<int>{0, 6}));
    QCOMPARE(sheet.changed(0), ScoreSheet::POOL);
    QCOMPARE(sheet.changed(1), ScoreSheet::MOUNT);
    QCOMPARE(sheet.changed(2), 0u);

    sheet.addPool(0, 6);
    sheet.commit();
    QCOMPARE(sheet.poolColumn(0), (std::vector<int>{0, 4, 10}));
    // A column gets no new entry for a hand that did not write to it.
    QCOMPARE(sheet.mountColumn(1), (std::vector<int>{0, 6}));
    QCOMPARE(sheet.changed(1), 0u); // the bits describe the last hand only
    QCOMPARE(sheet.pool(0), 10);
}

void tst_ScoreSheet::whistColumnsFaceTheNextSeats()
{
    ScoreSheet sheet;
    sheet.addWhists(1, 2, 8);
    sheet.addWhists(1, 0, 4);
    sheet.addWhists(2, 0, 6);
    sheet.commit();
    // The first whist column faces the next seat, (s + 1) % 3, and the second the one after it, (s
    // + 2) % 3. For seat 2 these are seats 0 and 1.
    QCOMPARE(sheet.whist1Column(1), (std::vector<int>{0, 8})); // seat 1 against seat 2
    QCOMPARE(sheet.whist2Column(1), (std::vector<int>{0, 4})); // seat 1 against seat 0
    QCOMPARE(sheet.whist1Column(2), (std::vector<int>{0, 6})); // seat 2 against seat 0
    QCOMPARE(sheet.whist2Column(2), std::vector<int>{0});
    QCOMPARE(sheet.changed(1), ScoreSheet::WHIST1 | ScoreSheet::WHIST2);
    QCOMPARE(sheet.changed(2), ScoreSheet::WHIST1);
    QCOMPARE(sheet.whists(1, 2), 8);
}

void tst_ScoreSheet::overflow_data()
{
    // Points fill the writer's own pool up to 16, then the next seat's, then the other's. Each
    // point put into another pool earns 10 whists against that seat, and what no pool can hold
    // comes off the writer's mountain.
    QTest::addColumn<Triple>("pools");
    QTest::addColumn<int>("points");
    QTest::addColumn<Triple>("poolsAfter");
    QTest::addColumn<int>("whistsToNext");
    QTest::addColumn<int>("whistsToOther");
    QTest::addColumn<int>("mountainAfter");

    // Seat 0 writes; its mountain starts at 10.
    QTest::newRow("reaching 16 exactly")
        << Triple{14, 4, 4} << 2 << Triple{16, 4, 4} << 0 << 0 << 10;
    QTest::newRow("beyond 16 to the next seat")
        << Triple{14, 4, 4} << 4 << Triple{16, 6, 4} << 20 << 0 << 10;
    QTest::newRow("next seat full: to the one after")
        << Triple{14, 16, 4} << 4 << Triple{16, 16, 6} << 0 << 20 << 10;
    QTest::newRow("split over both open pools")
        << Triple{15, 15, 14} << 4 << Triple{16, 16, 16} << 10 << 20 << 10;
    // Of 6 points, 2 fill the own pool and 1 goes to each other seat for 10 whists apiece. The
    // remaining 2 lower the mountain from 10 to 8.
    QTest::newRow("more than the open pools hold: rest off the mountain")
        << Triple{14, 15, 15} << 6 << Triple{16, 16, 16} << 10 << 10 << 8;
    QTest::newRow("own pool full already")
        << Triple{16, 12, 4} << 2 << Triple{16, 14, 4} << 20 << 0 << 10;
    QTest::newRow("no pool open: all off the mountain")
        << Triple{16, 16, 16} << 3 << Triple{16, 16, 16} << 0 << 0 << 7;
}

void tst_ScoreSheet::overflow()
{
    QFETCH(Triple, pools);
    QFETCH(int, points);
    QFETCH(Triple, poolsAfter);
    QFETCH(int, whistsToNext);
    QFETCH(int, whistsToOther);
    QFETCH(int, mountainAfter);
    ScoreSheet sheet = sheetWith(pools, {10, 0, 0});
    sheet.addPool(0, points);
    sheet.commit();
    for (int s = 0; s < 3; ++s)
        QCOMPARE(sheet.pool(s), poolsAfter[static_cast<std::size_t>(s)]);
    QCOMPARE(sheet.whists(0, 1), whistsToNext);
    QCOMPARE(sheet.whists(0, 2), whistsToOther);
    QCOMPARE(sheet.mountain(0), mountainAfter);
    // The column must show the capped pool, not the sum of the points written.
    QCOMPARE(sheet.poolColumn(0).back(), poolsAfter[0]);
}

void tst_ScoreSheet::finishedWhenEveryPoolIsFull()
{
    QVERIFY(!sheetWith({16, 16, 14}, {0, 0, 0}).finished());
    QVERIFY(sheetWith({16, 16, 16}, {0, 0, 0}).finished());
    // The constructor argument replaces the default cap of 16. There is no commit here, so
    // finished must count points written in the open hand.
    ScoreSheet small(10);
    QVERIFY(!small.finished());
    for (int s = 0; s < 3; ++s)
        small.addPool(s, 10);
    QVERIFY(small.finished());
}

void tst_ScoreSheet::settlement_data()
{
    QTest::addColumn<Triple>("mountains");
    QTest::addColumn<int>("whists01");
    QTest::addColumn<int>("stake");
    QTest::addColumn<Triple>("money");

    // A mountain point weighs 10 whists against the average. The average here is 3, so seat 0 gets
    // 30 for its mountain and 30 for its whists, and seat 1 gets 0 - 30.
    QTest::newRow("whole numbers") << Triple{0, 3, 6} << 30 << 1 << Triple{60, -30, -30};
    QTest::newRow("stake doubles the money") << Triple{0, 3, 6} << 30 << 2 << Triple{120, -60, -60};
    // The exact amounts are -6.67, 3.33 and 3.33. They round to -7, 3 and 3, which sum to -1, so
    // seat 0 is moved to -6.
    QTest::newRow("thirds rounded, shortfall given back to seat 0")
        << Triple{1, 0, 0} << 0 << 1 << Triple{-6, 3, 3};
    // Here -13.33, 6.67 and 6.67 round to -13, 7 and 7. The sum is 1, so seat 0 goes down to -14.
    QTest::newRow("thirds rounded, surplus taken from seat 0")
        << Triple{2, 0, 0} << 0 << 1 << Triple{-14, 7, 7};
    QTest::newRow("whists and mountains together")
        << Triple{1, 2, 0} << 5 << 1 << Triple{5, -15, 10};
    QTest::newRow("empty sheet") << Triple{0, 0, 0} << 0 << 1 << Triple{0, 0, 0};
}

void tst_ScoreSheet::settlement()
{
    QFETCH(Triple, mountains);
    QFETCH(int, whists01);
    QFETCH(int, stake);
    QFETCH(Triple, money);
    ScoreSheet sheet = sheetWith({0, 0, 0}, mountains);
    // Not committed, so settlement has to include whists from the open hand.
    sheet.addWhists(0, 1, whists01);
    const std::array<long long, 3> result = sheet.settlement(stake);
    for (int s = 0; s < 3; ++s)
        QCOMPARE(result[static_cast<std::size_t>(s)],
                 static_cast<long long>(money[static_cast<std::size_t>(s)]));
}

void tst_ScoreSheet::settlementAlwaysSumsToZero()
{
    // The fixed seed gives the same sheets on every run, so a failure can be repeated.
    Random random(7);
    for (int round = 0; round < 2000; ++round) {
        ScoreSheet sheet;
        for (int n = 0; n < 12; ++n) {
            const int seat = static_cast<int>(random.below(3));
            switch (random.below(3)) {
            case 0:
                sheet.addPool(seat, static_cast<int>(random.below(11)));
                break;
            case 1:
                sheet.addMountain(seat, static_cast<int>(random.below(21)));
                break;
            default:
                // Adding 1 or 2 to the seat picks one of the two others, so no seat writes whists
                // against itself.
                sheet.addWhists(seat, (seat + 1 + static_cast<int>(random.below(2))) % 3,
                                static_cast<int>(random.below(40)));
            }
        }
        sheet.commit();
        const int stake = 1 + static_cast<int>(random.below(5));
        const std::array<long long, 3> money = sheet.settlement(stake);
        // Averaging over three seats leaves thirds, so the exact scores are kept three times as
        // large and stay whole.
        const std::array<long long, 3> exact = sheet.scoresTimesThree();
        QCOMPARE(money[0] + money[1] + money[2], 0LL);
        QCOMPARE(exact[0] + exact[1] + exact[2], 0LL);
        for (int s = 0; s < 3; ++s) {
            // Never more than one unit away from the exact amount.
            const long long diff =
                3 * money[static_cast<std::size_t>(s)] - exact[static_cast<std::size_t>(s)] * stake;
            QVERIFY(diff >= -3 && diff <= 3);
        }
    }
}

QTEST_APPLESS_MAIN(tst_ScoreSheet)
#include "tst_ScoreSheet.moc"
