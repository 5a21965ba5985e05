// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "Choice.h"
#include "Contract.h"
#include "EngineTestSupport.h"

#include <QTest>

using namespace tarvola::engine;
using namespace enginetest;

// A contract is checked as an index on the bidding ladder, as a level with a trump, and as text,
// and the three forms must agree. The last test covers the texts of the choices a player can make,
// which include cards and calls.
class tst_Contract : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ladderOrder();
    void values_data();
    void values();
    void textsRoundTrip();
    void choiceTexts_data();
    void choiceTexts();
};

void tst_Contract::ladderOrder()
{
    // Each level has five calls, from spades to no trump, and misère sits between 8БК and 9♠ at
    // index 15. That makes 5 × 5 + 1 = 26 entries, so comparing the whole list also fixes COUNT.
    const QStringList expected = {
        QStringLiteral("6♠"),    QStringLiteral("6♣"),  QStringLiteral("6♦"),
        QStringLiteral("6♥"),    QStringLiteral("6БК"), QStringLiteral("7♠"),
        QStringLiteral("7♣"),    QStringLiteral("7♦"),  QStringLiteral("7♥"),
        QStringLiteral("7БК"),   QStringLiteral("8♠"),  QStringLiteral("8♣"),
        QStringLiteral("8♦"),    QStringLiteral("8♥"),  QStringLiteral("8БК"),
        QStringLiteral("Мизер"), QStringLiteral("9♠"),  QStringLiteral("9♣"),
        QStringLiteral("9♦"),    QStringLiteral("9♥"),  QStringLiteral("9БК"),
        QStringLiteral("10♠"),   QStringLiteral("10♣"), QStringLiteral("10♦"),
        QStringLiteral("10♥"),   QStringLiteral("10БК")};
    QStringList ladder;
    for (int i = 0; i < Contract::COUNT; ++i) {
        ladder << text(Contract::fromIndex(i).text());
        // Neighbours are compared with the operator itself, since the list of texts says nothing
        // about how it orders contracts.
        if (i > 0)
            QVERIFY(Contract::fromIndex(i - 1) < Contract::fromIndex(i));
    }
    QCOMPARE(ladder, expected);
    // Built from level and trump this time, to show that misère's place does not depend on going
    // through an index.
    QVERIFY(Contract(8, Trump::NoTrump) < Contract::misere());
    QVERIFY(Contract::misere() < Contract(9, Trump::Spades));
}

void tst_Contract::values_data()
{
    // The value is twice the level above five, so level 8 gives 2 × (8 - 5) = 6. Trumps are
    // numbered like suits, with 4 for no trump.
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("trump");
    QTest::addColumn<int>("value");
    QTest::newRow("6♠ is worth 2") << QStringLiteral("6♠") << 6 << 0 << 2;
    QTest::newRow("7♥ is worth 4") << QStringLiteral("7♥") << 7 << 3 << 4;
    QTest::newRow("8БК is worth 6") << QStringLiteral("8БК") << 8 << 4 << 6;
    QTest::newRow("9♣ is worth 8") << QStringLiteral("9♣") << 9 << 1 << 8;
    QTest::newRow("10♦ is worth 10") << QStringLiteral("10♦") << 10 << 2 << 10;
    // Misère lies outside that formula: its level is 0 and its value is fixed at 10.
    QTest::newRow("misère is worth 10, no trump") << QStringLiteral("Мизер") << 0 << 4 << 10;
}

void tst_Contract::values()
{
    QFETCH(QString, call);
    QFETCH(int, level);
    QFETCH(int, trump);
    QFETCH(int, value);
    const std::optional<Contract> contract = Contract::fromText(call.toStdString());
    QVERIFY(contract.has_value());
    QCOMPARE(contract->level(), level);
    QCOMPARE(static_cast<int>(contract->trump()), trump);
    QCOMPARE(contract->value(), value);
    QCOMPARE(contract->isMisere(), call == QStringLiteral("Мизер"));
}

void tst_Contract::textsRoundTrip()
{
    for (int i = 0; i < Contract::COUNT; ++i) {
        const Contract c = Contract::fromIndex(i);
        QCOMPARE(Contract::fromText(c.text())->index(), i);
        // Misère has no level and trump pair of its own on the ladder, so this second way back to
        // the index is tried for the other calls.
        if (!c.isMisere())
            QCOMPARE(Contract(c.level(), c.trump()).index(), i);
    }
    // The no-trump call is spelled in Cyrillic, and levels end at 10.
    QVERIFY(!Contract::fromText("6NT").has_value());
    QVERIFY(!Contract::fromText("11♠").has_value());
}

void tst_Contract::choiceTexts_data()
{
    // The rows carry a position in the array inside choiceTexts, so the two must be changed
    // together.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pass") << 0 << QStringLiteral("Пас");
    QTest::newRow("whist") << 1 << QStringLiteral("Вист");
    QTest::newRow("half-whist") << 2 << QStringLiteral("Полвиста");
    QTest::newRow("open play") << 3 << QStringLiteral("Открытые");
    QTest::newRow("closed play") << 4 << QStringLiteral("Закрытые");
    QTest::newRow("a card shows its code") << 5 << QStringLiteral("10♣");
    QTest::newRow("a call shows its text") << 6 << QStringLiteral("6БК");
}

void tst_Contract::choiceTexts()
{
    QFETCH(int, which);
    QFETCH(QString, expected);
    // The order here must match the numbers in the data rows: 0 is the pass and 6 is the call.
    const Choice choices[] = {Choice::pass(),
                              Choice::whist(),
                              Choice::halfWhist(),
                              Choice::open(),
                              Choice::closed(),
                              Choice::card(card(QStringLiteral("10♣"))),
                              Choice::call(Contract(6, Trump::NoTrump))};
    QCOMPARE(text(choices[which].text()), expected);
}

QTEST_APPLESS_MAIN(tst_Contract)
#include "tst_Contract.moc"
