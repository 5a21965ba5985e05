// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/Money.h"

#include "TestHelpers.h"
#include "app/ComfortOptions.h"

#include <QTest>
#include <QVariantAnimation>

#include <cmath>

using tarvola::table::Money;

/** The coin stack: which coins an amount gives and where a throw puts them. */
class tst_Money : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coins_data();
    void coins();
    void sameAmountKeepsCoins();
    void throwStaysInsideArea();
    void throwAnimatesHalfASecond();
    void scaleSizesArea();
    void reducedMotionLaysTheCoinsAtOnce();

private:
    tarvola::testing::TestEnvironment _env;
};

namespace {
QStringList names(const Money &money)
{
    QStringList list;
    for (const Money::Coin &coin : money.coins())
        list << coin.name;
    return list;
}

QStringList repeat(const QString &name, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << name;
    return list;
}
} // namespace

void tst_Money::coins_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QStringList>("coins"); // bottom first

    QTest::newRow("0 gives none") << qint64(0) << QStringList{};
    QTest::newRow("a debt gives none") << qint64(-300) << QStringList{};
    QTest::newRow("10000 is one top coin") << qint64(10000) << QStringList{"dollar10000"};
    QTest::newRow("245 is 2 + 4 + 5 coins, small change on top")
        << qint64(245) << repeat("dollar100", 2) + repeat("dollar10", 4) + repeat("dollar1", 5);
    QTest::newRow("12345 has one of each value and more")
        << qint64(12345)
        << QStringList{"dollar10000", "dollar1000", "dollar1000"} + repeat("dollar100", 3) +
               repeat("dollar10", 4) + repeat("dollar1", 5);
    QTest::newRow("a fortune stops at the top coin limit")
        << qint64(10000) * 5000 << repeat("dollar10000", Money::MAX_TOP_COINS);
}

void tst_Money::coins()
{
    QFETCH(qint64, amount);
    QFETCH(QStringList, coins);

    Money money;
    money.update(amount);
    QCOMPARE(money.amount(), amount);
    QCOMPARE(names(money), coins);
}

void tst_Money::sameAmountKeepsCoins()
{
    Money money;
    money.update(245);
    QTRY_COMPARE(money.animation()->state(), QAbstractAnimation::Stopped);
    QList<QPointF> places;
    for (const Money::Coin &coin : money.coins())
        places << coin.pos;

    money.update(245);
    QCOMPARE(money.animation()->state(), QAbstractAnimation::Stopped);
    QList<QPointF> after;
    for (const Money::Coin &coin : money.coins())
        after << coin.pos;
    QCOMPARE(after, places);

    money.update(0);
    QVERIFY(money.coins().isEmpty());
}

void tst_Money::throwStaysInsideArea()
{
    Money money;
    money.update(11111);
    for (int round = 0; round < 40; ++round) {
        money.shake();
        for (const Money::Coin &coin : money.coins()) {
            QVERIFY(coin.toPos.x() >= 0);
            QVERIFY(coin.toPos.y() >= 0);
            QVERIFY(coin.toPos.x() + coin.size.width() <= Money::W + 1);
            QVERIFY(coin.toPos.y() + coin.size.height() <= Money::H + 1);
            QVERIFY(std::abs(coin.toRotation) <= Money::MAX_ROTATION);
            QCOMPARE(coin.toPos.x(), std::round(coin.toPos.x()));
            QCOMPARE(coin.toRotation, std::round(coin.toRotation));
        }
    }
}

void tst_Money::throwAnimatesHalfASecond()
{
    Money money;
    money.update(3);
    // A new heap starts at the corner, unturned, and is thrown at once.
    for (const Money::Coin &coin : money.coins()) {
        QCOMPARE(coin.fromPos, QPointF(0, 0));
        QCOMPARE(coin.fromRotation, 0.0);
    }
    QCOMPARE(money.animation()->duration(), Money::SHAKE_MS);
    QCOMPARE(money.animation()->duration(), 500);
    QCOMPARE(money.animation()->easingCurve().type(), QEasingCurve::Linear);
    QCOMPARE(money.animation()->state(), QAbstractAnimation::Running);
    QTRY_COMPARE(money.animation()->state(), QAbstractAnimation::Stopped);
    for (const Money::Coin &coin : money.coins()) {
        QCOMPARE(coin.pos, coin.toPos);
        QCOMPARE(coin.rotation, coin.toRotation);
    }
    // A second throw starts from where the coins lie.
    const QPointF was = money.coins().first().pos;
    money.shake();
    QCOMPARE(money.coins().first().fromPos, was);
}

void tst_Money::scaleSizesArea()
{
    Money money;
    money.setScale(320.0 / 6 / Money::W);
    QCOMPARE(money.size(), QSize(53, 35));
    money.setScale(2);
    QCOMPARE(money.size(), QSize(230, 150));
}

void tst_Money::reducedMotionLaysTheCoinsAtOnce()
{
    using tarvola::app::ComfortOptions;
    ComfortOptions::set(ComfortOptions::REDUCED_MOTION, true);
    Money money;
    money.update(123);
    QCOMPARE(money.animation()->state(), QAbstractAnimation::Stopped);
    QVERIFY(!money.coins().isEmpty());
    for (const Money::Coin &coin : money.coins()) {
        QCOMPARE(coin.pos, coin.toPos);
        QCOMPARE(coin.rotation, coin.toRotation);
    }
    ComfortOptions::set(ComfortOptions::REDUCED_MOTION, false);
}

QTEST_MAIN(tst_Money)
#include "tst_Money.moc"
