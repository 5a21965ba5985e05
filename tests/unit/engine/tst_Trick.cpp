// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "EngineTestSupport.h"
#include "Trick.h"

#include <QTest>

using namespace tarvola::engine;
using namespace enginetest;

namespace {

/// Codes in play order; a leading "*" marks the talon card. Players' cards go to seats
/// firstSeat, firstSeat + 1, … clockwise.
Trick makeTrick(const QString &codes, int firstSeat = 0)
{
    Trick trick;
    int seat = firstSeat;
    // Skipping empty parts turns an empty string into an empty trick, which the row for leading a
    // card needs.
    for (QString code : codes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (code.startsWith(QLatin1Char('*'))) {
            // The talon card belongs to no seat, so the seat counter does not move: after "*7♥"
            // the next card still goes to firstSeat.
            trick.add(Trick::TALON, card(code.mid(1)));
            continue;
        }
        trick.add(seat, card(code));
        // Wraps around the three seats: starting from 2, the cards go to seats 2, 0 and 1.
        seat = (seat + 1) % 3;
    }
    return trick;
}

} // namespace

class tst_Trick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void legalCards_data();
    void legalCards();
    void winner_data();
    void winner();
    void remembersWhoPlayedWhat();
};

void tst_Trick::legalCards_data()
{
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("trick");
    QTest::addColumn<int>("trump");
    QTest::addColumn<QString>("legal");

    // Holds spades, a club and hearts but no diamond, so a diamond lead gives the void cases.
    const QString hand = QStringLiteral("7♠ Т♠ 9♣ 8♥ Д♥");
    // These numbers are cast to Trump in legalCards(), so they must keep matching the values of
    // that enum.
    const int spades = 0, clubs = 1, diamonds = 2, hearts = 3, none = 4;
    QTest::newRow("leading: any card") << hand << QString() << hearts << hand;
    QTest::newRow("follow the suit led")
        << hand << QStringLiteral("К♥") << clubs << QStringLiteral("8♥ Д♥");
    // 9♣ is a trump here but stays illegal, because a player holding spades has to follow them.
    QTest::newRow("follow even when a trump would win")
        << hand << QStringLiteral("10♠ В♠") << clubs << QStringLiteral("7♠ Т♠");
    QTest::newRow("void in the suit led: must trump")
        << hand << QStringLiteral("К♦") << hearts << QStringLiteral("8♥ Д♥");
    QTest::newRow("void in the suit led and in trumps: any card")
        << QStringLiteral("7♠ Т♠ 9♣") << QStringLiteral("К♦") << hearts
        << QStringLiteral("7♠ Т♠ 9♣");
    QTest::newRow("no-trump and void: any card") << hand << QStringLiteral("К♦") << none << hand;
    QTest::newRow("trump led: follow with trumps")
        << hand << QStringLiteral("10♠") << spades << QStringLiteral("7♠ Т♠");
    // A turned-up talon card binds the first player too, though nobody has led.
    QTest::newRow("all-pass talon card sets the suit")
        << hand << QStringLiteral("*Т♣") << none << QStringLiteral("9♣");
    QTest::newRow("all-pass talon card, void: any card")
        << hand << QStringLiteral("*7♦") << none << hand;
    QTest::newRow("all-pass talon trick after a player: still the talon suit")
        << hand << QStringLiteral("*Т♥ 7♥") << none << QStringLiteral("8♥ Д♥");
    // If 7♣ counted as the suit led, only 9♣ would be legal. The suit is diamonds, also the trump
    // suit, and the hand has none, so any card goes.
    QTest::newRow("suit led by a discard is still the first card's")
        << hand << QStringLiteral("8♦ 7♣") << diamonds << hand;
}

void tst_Trick::legalCards()
{
    QFETCH(QString, hand);
    QFETCH(QString, trick);
    QFETCH(int, trump);
    QFETCH(QString, legal);
    // Both sides are card sets, so the order of codes in a row does not matter.
    QCOMPARE(makeTrick(trick).legalCards(cards(hand), static_cast<Trump>(trump)), cards(legal));
}

void tst_Trick::winner_data()
{
    QTest::addColumn<QString>("trick");
    QTest::addColumn<int>("trump");
    QTest::addColumn<int>("winner");

    // The winner column holds a seat. As the tricks start at seat 0, it is also the position of
    // the card among the players' cards: "9♠ Т♠ 10♠" gives 1.
    const int spades = 0, hearts = 3, none = 4;
    QTest::newRow("highest card of the suit led") << QStringLiteral("9♠ Т♠ 10♠") << none << 1;
    QTest::newRow("an off-suit ace never wins without trumps")
        << QStringLiteral("9♠ Т♥ 10♠") << none << 2;
    QTest::newRow("a trump beats the suit led") << QStringLiteral("Т♠ 7♥ К♠") << hearts << 1;
    QTest::newRow("the highest trump wins") << QStringLiteral("Т♠ 7♥ 8♥") << hearts << 2;
    QTest::newRow("trumps led: highest trump") << QStringLiteral("7♠ Т♥ 8♠") << spades << 2;
    QTest::newRow("an off-suit discard does not win with trumps on")
        << QStringLiteral("9♦ Т♣ 10♦") << hearts << 2;
    // An unfinished trick is valid input, and the answer is who is winning so far.
    QTest::newRow("one card so far: the leader") << QStringLiteral("7♦") << hearts << 0;
    QTest::newRow("all-pass: the talon ace never wins")
        << QStringLiteral("*Т♥ 7♥ 8♥ 9♥") << none << 2;
    // Т♠ is off suit, so К♥ from seat 1 is the only card that follows the talon's heart.
    QTest::newRow("all-pass: the highest follower takes the talon trick")
        << QStringLiteral("*7♥ Т♠ К♥ 8♦") << none << 1;
    // The result -1 means no seat takes the trick, even when all three have played.
    QTest::newRow("all-pass: nobody followed, nobody takes it")
        << QStringLiteral("*Т♥ 7♠ 8♣ 9♦") << none << -1;
    QTest::newRow("all-pass: only the talon card so far") << QStringLiteral("*10♦") << none << -1;
}

void tst_Trick::winner()
{
    QFETCH(QString, trick);
    QFETCH(int, trump);
    QFETCH(int, winner);
    QCOMPARE(makeTrick(trick).winner(static_cast<Trump>(trump)), winner);
}

void tst_Trick::remembersWhoPlayedWhat()
{
    // Starting at seat 2 makes seat and position differ, so a mix-up of the two would show in the
    // cardOf() checks.
    const Trick trick = makeTrick(QStringLiteral("*7♥ Т♠ К♥ 8♦"), 2);
    // size() counts the talon card and playerCount() does not, hence 4 and 3.
    QCOMPARE(trick.size(), 4);
    QCOMPARE(trick.playerCount(), 3);
    QCOMPARE(trick.talonCard(), card(QStringLiteral("7♥")));
    QCOMPARE(trick.cardOf(2), card(QStringLiteral("Т♠")));
    QCOMPARE(trick.cardOf(0), card(QStringLiteral("К♥")));
    QCOMPARE(trick.cardOf(1), card(QStringLiteral("8♦")));
    QCOMPARE(trick.winner(Trump::NoTrump), 0);
    QCOMPARE(trick.cards(), cards(QStringLiteral("7♥ Т♠ К♥ 8♦")));
}

QTEST_APPLESS_MAIN(tst_Trick)
#include "tst_Trick.moc"
