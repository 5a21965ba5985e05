// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "Auction.h"
#include "EngineTestSupport.h"

#include <QTest>

using namespace tarvola::engine;
using namespace enginetest;

namespace {

// Plays auctions as lists of spoken words and checks who ends up as declarer, which calls are on
// offer and which are refused. parse turns a word into a choice and speak gives it to whichever
// seat has the turn, so a word list names no seats and a seat that has passed is skipped. The
// refusal tests compare the state after a refused call with the one before, because a refusal must
// change nothing.
std::optional<Choice> parse(const QString &word)
{
    if (word == QStringLiteral("Пас"))
        return Choice::pass();
    if (const std::optional<Contract> c = Contract::fromText(word.toStdString()))
        return Choice::call(*c);
    // The callers dereference the result at once, so the words in the tables must be a pass or a
    // contract text; "Мизер" is read as a contract.
    return std::nullopt;
}

// The order is kept: the tests take the first entry as the cheapest call, and the opening test
// expects the pass at the end.
QStringList texts(const std::vector<Choice> &choices)
{
    QStringList list;
    for (const Choice &c : choices)
        list << text(c.text());
    return list;
}

/// Speaks the words in turn; fails the test on a refusal.
bool speak(Auction &auction, const QStringList &words)
{
    for (const QString &word : words) {
        const Result r = auction.call(auction.turn(), *parse(word));
        if (!r) {
            qWarning("refused %s: %s", qPrintable(word), r.error().c_str());
            return false;
        }
    }
    return true;
}

} // namespace

class tst_Auction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcomes_data();
    void outcomes();
    void openingChoicesAreTheWholeLadder();
    void callsMustBeHigher();
    void misereOnlyAsFirstCall();
    void misereHolderCanOnlyPass();
    void refusals_data();
    void refusals();
    void equalBidPrivilege();
};

// Words are spoken from firstHand on round the table. With firstHand 1 the seats speak 1, 2, 0, so
// in the second row 6♠ belongs to seat 0. A declarer of -1 and an empty highest stand for a hand
// on which all three passed.
void tst_Auction::outcomes_data()
{
    QTest::addColumn<int>("firstHand");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("declarer");
    QTest::addColumn<QString>("highest");

    QTest::newRow("three passes make an all-pass hand")
        << 1 << QStringList{"Пас", "Пас", "Пас"} << -1 << QString();
    QTest::newRow("after two passes the dealer may still bid")
        << 1 << QStringList{"Пас", "Пас", "6♠"} << 0 << QStringLiteral("6♠");
    QTest::newRow("one bid and two passes")
        << 0 << QStringList{"7♦", "Пас", "Пас"} << 0 << QStringLiteral("7♦");
    QTest::newRow("bidding war ends with the last bidder")
        << 0 << QStringList{"6♠", "6♣", "6♦", "Пас", "7♠", "Пас"} << 1 << QStringLiteral("7♠");
    // Seat 0 is left out on the second round, so the last word is seat 1's and 6♣ stays with seat
    // 2.
    QTest::newRow("a pass is final: the passer is skipped")
        << 0 << QStringList{"Пас", "6♠", "6♣", "Пас"} << 2 << QStringLiteral("6♣");
    QTest::newRow("misère stands after two passes")
        << 2 << QStringList{"Мизер", "Пас", "Пас"} << 2 << QStringLiteral("Мизер");
    QTest::newRow("a 9-level call beats misère, whose holder then passes")
        << 0 << QStringList{"Мизер", "9♠", "Пас", "Пас"} << 1 << QStringLiteral("9♠");
    QTest::newRow("misère over 8 no-trump")
        << 0 << QStringList{"8БК", "Мизер", "Пас", "Пас"} << 1 << QStringLiteral("Мизер");
}

void tst_Auction::outcomes()
{
    QFETCH(int, firstHand);
    QFETCH(QStringList, words);
    QFETCH(int, declarer);
    QFETCH(QString, highest);
    Auction auction(firstHand);
    QCOMPARE(auction.turn(), firstHand);
    QVERIFY(speak(auction, words));
    QVERIFY(auction.finished());
    // Once the auction is over, no seat has the turn and nothing is left to say.
    QCOMPARE(auction.turn(), -1);
    QCOMPARE(auction.declarer(), declarer);
    QCOMPARE(auction.allPassed(), declarer < 0);
    QCOMPARE(auction.highest() ? text(auction.highest()->text()) : QString(), highest);
    QVERIFY(auction.legalCalls().empty());
}

void tst_Auction::openingChoicesAreTheWholeLadder()
{
    Auction auction(0);
    const QStringList calls = texts(auction.legalCalls());
    // Five trumps at levels 6, 7 and 8 take indexes 0 to 14, misère comes at 15 and the ten calls
    // from 9♠ to 10БК fill 16 to 25. The extra one is the pass at the end.
    QCOMPARE(calls.size(), Contract::COUNT + 1);
    QCOMPARE(calls.first(), QStringLiteral("6♠"));
    QCOMPARE(calls.at(15), QStringLiteral("Мизер"));
    QCOMPARE(calls.at(25), QStringLiteral("10БК"));
    QCOMPARE(calls.last(), QStringLiteral("Пас"));
}

void tst_Auction::callsMustBeHigher()
{
    Auction auction(0);
    QVERIFY(speak(auction, {"7♦"}));
    const QStringList calls = texts(auction.legalCalls());
    // Within a level the trumps rise from spades over clubs, diamonds and hearts to no-trump, so
    // 7♥ is the next step after 7♦.
    QCOMPARE(calls.first(), QStringLiteral("7♥"));
    QVERIFY(!calls.contains(QStringLiteral("7♦")));
    QVERIFY(calls.contains(QStringLiteral("Мизер")));
    QCOMPARE(auction.turn(), 1);
}

void tst_Auction::misereOnlyAsFirstCall()
{
    Auction auction(0);
    QVERIFY(speak(auction, {"6♠", "6♣", "6♦"}));
    // Seat 0 made a trick bid: misère is gone from its choices and refused.
    QVERIFY(!texts(auction.legalCalls()).contains(QStringLiteral("Мизер")));
    const Result r = auction.call(0, Choice::call(Contract::misere()));
    QVERIFY(!r.ok());
    // Misère would beat 6♦ in height, so the error text is checked too: the refusal has to come
    // from the first-call rule.
    QVERIFY(r.error().find("first call") != std::string::npos);
    QCOMPARE(auction.turn(), 0);
    QCOMPARE(text(auction.highest()->text()), QStringLiteral("6♦"));

    // After misère only 9-level calls and higher remain for the others.
    Auction second(0);
    QVERIFY(speak(second, {"Мизер"}));
    QCOMPARE(texts(second.legalCalls()).first(), QStringLiteral("9♠"));
}

void tst_Auction::misereHolderCanOnlyPass()
{
    Auction auction(0);
    QVERIFY(speak(auction, {"Мизер", "9♥", "Пас"}));
    QCOMPARE(auction.turn(), 0);
    QCOMPARE(texts(auction.legalCalls()), QStringList{QStringLiteral("Пас")});
    // 9БК and 10♠ both beat 9♥, so height cannot be why they are refused.
    QVERIFY(!auction.call(0, Choice::call(Contract(9, Trump::NoTrump))).ok());
    QVERIFY(!auction.call(0, Choice::call(Contract(10, Trump::Spades))).ok());
    QVERIFY(auction.call(0, Choice::pass()).ok());
    QCOMPARE(auction.declarer(), 1);
}

void tst_Auction::refusals_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a lower call") << QStringList{"7♠"} << 1 << QStringLiteral("6♥")
                                  << QStringLiteral("not higher");
    QTest::newRow("an equal call without the privilege")
        << QStringList{"7♠"} << 1 << QStringLiteral("7♠") << QStringLiteral("not higher");
    QTest::newRow("the wrong seat")
        << QStringList{"7♠"} << 2 << QStringLiteral("7♣") << QStringLiteral("turn");
    // Seat 0 has passed, so the turn is at seat 1. 7♠ would be high enough, which leaves the turn
    // as the reason to refuse.
    QTest::newRow("a seat that passed")
        << QStringList{"Пас", "6♠", "6♣"} << 0 << QStringLiteral("7♠") << QStringLiteral("turn");
}

void tst_Auction::refusals()
{
    QFETCH(QStringList, before);
    QFETCH(int, seat);
    QFETCH(QString, word);
    QFETCH(QString, reason);
    Auction auction(0);
    QVERIFY(speak(auction, before));
    const int turn = auction.turn();
    const std::optional<Contract> highest = auction.highest();
    const QStringList choices = texts(auction.legalCalls());
    const Result r = auction.call(seat, *parse(word));
    QVERIFY(!r.ok());
    QVERIFY2(text(r.error()).contains(reason), r.error().c_str());
    QCOMPARE(auction.turn(), turn);
    QVERIFY(auction.highest() == highest);
    QCOMPARE(texts(auction.legalCalls()), choices);
}

// The second constructor argument switches the privilege on. Both auctions open with 6♠, 6♣ and a
// pass by seat 2, which hands the turn to seat 0: without the privilege it must go to 6♦, with it
// 6♣ is enough.
void tst_Auction::equalBidPrivilege()
{
    Auction off(0, false);
    QVERIFY(speak(off, {"6♠", "6♣", "Пас"}));
    QCOMPARE(texts(off.legalCalls()).first(), QStringLiteral("6♦"));

    Auction on(0, true);
    QVERIFY(speak(on, {"6♠"}));
    // The junior seat may not equal the senior one.
    QCOMPARE(texts(on.legalCalls()).first(), QStringLiteral("6♣"));
    QVERIFY(speak(on, {"6♣", "Пас"}));
    // First hand is senior to seat 1 and may hold its bid; seat 1 must then go higher.
    QCOMPARE(texts(on.legalCalls()).first(), QStringLiteral("6♣"));
    QVERIFY(speak(on, {"6♣"}));
    QCOMPARE(on.highestBidder(), 0);
    QCOMPARE(texts(on.legalCalls()).first(), QStringLiteral("6♦"));
    QVERIFY(speak(on, {"Пас"}));
    QCOMPARE(on.declarer(), 0);
    QCOMPARE(text(on.highest()->text()), QStringLiteral("6♣"));

    // Nobody holds a misère: only a 9-level call beats it.
    Auction misere(1, true);
    QVERIFY(speak(misere, {"Пас", "Мизер"}));
    QCOMPARE(texts(misere.legalCalls()).first(), QStringLiteral("9♠"));
}

// These tests need no event loop or widgets, so no application object is created.
QTEST_APPLESS_MAIN(tst_Auction)
#include "tst_Auction.moc"
