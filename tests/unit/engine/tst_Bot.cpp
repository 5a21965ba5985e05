// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "Bot.h"
#include "EngineTestSupport.h"
#include "Table.h"

#include <QTest>

using namespace tarvola::engine;
using namespace enginetest;

namespace {

// Tests the bot on prepared hands: its trick and misère estimates as plain functions, then the
// choices it makes at a real table. sayAll brings a table to the wanted decision by speaking for
// whichever seat is due, and stops with false at the first refused word; botChoice then asks the
// bot what it would say there. Asking leaves the table as it was, so a test has to say the word
// itself to move on.
bool sayAll(Table &table, const QStringList &words)
{
    for (const QString &word : words) {
        if (!table.apply(table.current().seat, word.toStdString()))
            return false;
    }
    return true;
}

// A new bot with a fixed seed makes each answer repeatable. It gets the view of the deciding seat,
// not the table, so it learns of the other hands no more than that view shows.
QString botChoice(const Table &table, std::uint64_t seed = 1)
{
    Bot bot(seed);
    const Decision &d = table.current();
    return text(bot.choose(table.view(d.seat), d).text());
}

} // namespace

class tst_Bot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void declarerTricks_data();
    void declarerTricks();
    void misereDanger_data();
    void misereDanger();
    void bids_data();
    void bids();
    void declaresTheBestTrump();
    void whistsWithDefenceAndHalfWhistsWithout();
    void allPassPlaysUnderOrDumpsHigh();
    void declarerDrawsTrumps();
    void defenderDiscardsLow();
    void decidesFromItsOwnViewOnly();
};

// trump is the number behind Trump: 0 is spades and 4 no-trump. low and high bound the estimate,
// ends included; where they are equal the value must be exact.
void tst_Bot::declarerTricks_data()
{
    QTest::addColumn<QString>("hand");
    QTest::addColumn<int>("trump");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("every trump and two top hearts") << STRONG << 0 << 10.0 << 10.0;
    QTest::newRow("three top cards in each suit, no-trump")
        << QStringLiteral("Т♠ К♠ Д♠ Т♥ К♥ Д♥ Т♦ К♦ Д♦ Т♣") << 4 << 10.0 << 10.0;
    QTest::newRow("a guarded king is half a trick") << QStringLiteral("К♠ 7♠") << 0 << 0.5 << 0.5;
    QTest::newRow("low cards take almost nothing")
        << QStringLiteral("7♠ 8♠ 9♠ 7♣ 8♣ 9♣ 7♦ 8♦ 7♥ 8♥") << 4 << 0.0 << 0.5;
    QTest::newRow("no-trump with a void suit pays for it")
        << QStringLiteral("8♦ В♦ Д♦ К♦ Т♦ 7♥ 8♥ 9♥ К♥ Т♥") << 4 << 3.0 << 6.0;
}

void tst_Bot::declarerTricks()
{
    QFETCH(QString, hand);
    QFETCH(int, trump);
    QFETCH(double, low);
    QFETCH(double, high);
    const double tricks = Bot::declarerTricks(cards(hand), {}, static_cast<Trump>(trump));
    QVERIFY2(tricks >= low && tricks <= high, qPrintable(QString::number(tricks)));
}

// Danger adds up over the suits. Cards in "out" are taken from the opponents too: 8♥ alone can be
// caught by a lead of 7♥ and counts 1, but once 7♥ is gone it counts 0.
void tst_Bot::misereDanger_data()
{
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("out"); // cards already played, held by nobody
    QTest::addColumn<int>("danger");
    // The opponents hold 8, 10, Д and Т, and just under each of them lies a card of this hand: 7,
    // 9, В and К.
    QTest::newRow("seven, nine, jack, king is safe")
        << QStringLiteral("7♠ 9♠ В♠ К♠") << QString() << 0;
    QTest::newRow("seven and eight are safe") << QStringLiteral("7♦ 8♦") << QString() << 0;
    QTest::newRow("a singleton eight can be caught") << QStringLiteral("8♥") << QString() << 1;
    QTest::newRow("a lone ace can be caught") << QStringLiteral("Т♣") << QString() << 1;
    QTest::newRow("the eight is safe once the seven is gone")
        << QStringLiteral("8♥") << QStringLiteral("7♥") << 0;
    // The spades can be caught by 7♠. In clubs 7♣ ducks once, and then 10♣ has to take an 8 or 9.
    // That makes 1 + 1 = 2.
    QTest::newRow("one weak card in each of two suits")
        << QStringLiteral("8♠ 9♠ 7♣ 10♣") << QString() << 2;
}

void tst_Bot::misereDanger()
{
    QFETCH(QString, hand);
    QFETCH(QString, out);
    QFETCH(int, danger);
    const CardSet mine = cards(hand);
    QCOMPARE(Bot::misereDanger(mine, CardSet::all() - mine - cards(out)), danger);
}

void tst_Bot::bids_data()
{
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("call");
    QTest::newRow("a strong hand opens with the lowest call") << STRONG << QStringLiteral("6♠");
    QTest::newRow("a weak hand passes")
        << QStringLiteral("7♠ 8♠ 9♠ 7♣ 8♣ 9♣ 7♦ 8♦ Т♥ 8♥") << QStringLiteral("Пас");
    QTest::newRow("a safe low hand calls misère")
        << QStringLiteral("7♠ 9♠ 7♣ 9♣ 7♦ 9♦ В♦ 7♥ 9♥ В♥") << QStringLiteral("Мизер");
}

void tst_Bot::bids()
{
    QFETCH(QString, hand);
    QFETCH(QString, call);
    const CardSet mine = cards(hand);
    const CardSet rest = CardSet::all() - mine;
    // Share the other cards out; the bot cannot see them anyway.
    CardSet a, b;
    // The 22 other cards go out in set order: ten to each opponent, and the last two, left in
    // neither set, become the talon, where lowest() and highest() pick one each.
    int n = 0;
    for (Card c : rest) {
        if (n < 10)
            a.insert(c);
        else if (n < 20)
            b.insert(c);
        ++n;
    }
    Deal deal;
    deal.hands = {mine, a, b};
    CardSet talon = rest - a - b;
    deal.talon = {talon.lowest(), talon.highest()};
    Table table = tableWith(deal);
    QCOMPARE(botChoice(table), call);
}

void tst_Bot::declaresTheBestTrump()
{
    Table table =
        tableWith(makeDeal(STRONG, HEARTS_CLUBS, QStringLiteral("В♣ Д♣ К♣ Т♣ 9♦ 10♦ В♦ Д♦ К♦ Т♦"),
                           QStringLiteral("7♦ 8♦")));
    QVERIFY(sayAll(table, {"6♠", "Пас", "Пас"}));
    Bot bot(3);
    // The same bot makes the choices between the auction and the contract, so the discard checked
    // below is its own work.
    while (table.current().kind != DecisionKind::Declare) {
        const Decision &d = table.current();
        QVERIFY(table.apply(d.seat, bot.choose(table.view(d.seat), d)).ok());
    }
    // The low diamonds from the talon are worth nothing next to the spades: they go.
    QCOMPARE(table.discard(), cards(QStringLiteral("7♦ 8♦")));
    const Decision &d = table.current();
    const Contract contract = bot.choose(table.view(d.seat), d).contract();
    QCOMPARE(contract.trump(), Trump::Spades);
    QVERIFY(contract.level() >= 8);
}

void tst_Bot::whistsWithDefenceAndHalfWhistsWithout()
{
    // Against 6♠ seat 1 holds nothing; seat 2 holds the club and diamond tops.
    Table table = tableWith(makeDeal(QStringLiteral("7♠ 8♠ 9♠ 10♠ В♠ Д♠ 7♥ 8♥ 9♥ 10♥"),
                                     QStringLiteral("К♠ Т♠ В♥ 7♣ 8♣ 9♣ 7♦ 8♦ 9♦ 10♦"),
                                     QStringLiteral("Д♥ К♥ Т♥ В♣ Д♣ К♣ Т♣ В♦ Д♦ К♦"),
                                     QStringLiteral("10♣ Т♦")));
    // The three cards after the passes come from the talon, and the last two of them are the
    // discard, so the declarer plays the ten cards it was dealt.
    QVERIFY(sayAll(table, {"6♠", "Пас", "Пас", "Т♦", "10♣", "Т♦", "6♠"}));
    QCOMPARE(table.current().seat, 1);
    QCOMPARE(botChoice(table), QStringLiteral("Вист")); // two trump tops
    // Seat 1 is made to pass here, against its bot's choice, so that seat 2 decides without a
    // partner's whist.
    QVERIFY(sayAll(table, {"Пас"}));
    QCOMPARE(botChoice(table), QStringLiteral("Вист")); // three aces, kings and more

    Table weak = tableWith(makeDeal(QStringLiteral("Д♥ К♥ Т♥ В♣ Д♣ К♣ Т♣ В♦ Д♦ К♦"),
                                    QStringLiteral("7♠ 8♠ 9♠ 10♠ В♠ Д♠ 7♥ 8♥ 9♥ 10♥"),
                                    QStringLiteral("К♠ 7♣ 8♣ 9♣ 7♦ 8♦ 9♦ 10♦ Т♠ В♥"),
                                    QStringLiteral("10♣ Т♦")));
    QVERIFY(sayAll(weak, {"6♥", "Пас", "Пас", "Т♦", "10♣", "Т♦", "6♥", "Пас"}));
    QCOMPARE(weak.current().seat, 2);
    QCOMPARE(botChoice(weak), QStringLiteral("Полвиста"));
}

void tst_Bot::allPassPlaysUnderOrDumpsHigh()
{
    // Т♥ and Т♣ as the talon ask for hearts in the first trick and clubs in the second. The word
    // said after each of the first three questions is the card the bot just named, so the next
    // seat answers a position the bot made.
    Table table = tableWith(makeDeal(LOW, MIDDLE, HIGH, QStringLiteral("Т♥ Т♣")));
    QVERIFY(sayAll(table, {"Пас", "Пас", "Пас"}));
    QCOMPARE(botChoice(table), QStringLiteral("7♥")); // first to follow the talon: lowest
    QVERIFY(sayAll(table, {"7♥"}));
    QCOMPARE(botChoice(table), QStringLiteral("9♥")); // cannot go under, others follow: lowest
    QVERIFY(sayAll(table, {"9♥"}));
    QCOMPARE(botChoice(table), QStringLiteral("К♥")); // takes it anyway: the highest goes
    QVERIFY(sayAll(table, {"К♥"}));
    // Talon 7♣: seat 0 and seat 1 have no clubs and throw their most dangerous card.
    QCOMPARE(botChoice(table), QStringLiteral("8♥"));
}

void tst_Bot::declarerDrawsTrumps()
{
    Table table = tableWith(makeDeal(QStringLiteral("Т♠ К♠ Д♠ В♠ 10♠ Т♥ К♥ Т♦ К♦ Т♣"),
                                     QStringLiteral("7♠ 8♠ 7♥ 8♥ 9♥ 10♥ 7♦ 8♦ 9♦ 10♦"),
                                     QStringLiteral("9♠ В♥ Д♥ 7♣ 8♣ 9♣ 10♣ В♣ Д♣ К♣"),
                                     QStringLiteral("В♦ Д♦")));
    QVERIFY(sayAll(table, {"6♠", "Пас", "Пас", "В♦", "В♦", "Д♦", "6♠", "Вист", "Вист"}));
    // Five trumps are in hand and three are out, 7♠ 8♠ with seat 1 and 9♠ with seat 2, so two
    // rounds of trumps would draw them.
    QCOMPARE(botChoice(table), QStringLiteral("Т♠"));
}

void tst_Bot::defenderDiscardsLow()
{
    Table table =
        tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, QStringLiteral("К♦ Т♦")));
    QVERIFY(sayAll(table, {"6♠", "Пас", "Пас", "К♦", "К♦", "Т♦", "6♠", "Вист", "Вист", "Т♠"}));
    const Card discard = card(botChoice(table));
    // Seat 1 has no spades, which are also the trumps, and may throw any card. Both 7♥ and 7♣ will
    // do, so the test looks at the rank alone.
    QCOMPARE(discard.rank(), Rank::Seven);
}

void tst_Bot::decidesFromItsOwnViewOnly()
{
    // Swapping the two hidden hands changes nothing for seat 0's bot.
    Table a = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, QStringLiteral("К♦ Т♦")));
    // The talon is the same in both deals, so the same words are legal in each, and the shared
    // seed keeps chance out of the comparison.
    Table b = tableWith(makeDeal(STRONG, CLUBS_DIAMONDS, HEARTS_CLUBS, QStringLiteral("К♦ Т♦")));
    QCOMPARE(botChoice(a, 9), botChoice(b, 9));
    for (Table *t : {&a, &b})
        QVERIFY(sayAll(*t, {"6♠", "Пас", "Пас", "К♦", "К♦", "Т♦", "6♠", "Вист", "Вист"}));
    QCOMPARE(botChoice(a, 9), botChoice(b, 9));
}

QTEST_APPLESS_MAIN(tst_Bot)
#include "tst_Bot.moc"
