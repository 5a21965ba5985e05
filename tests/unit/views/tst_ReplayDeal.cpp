// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DealRows.h"
#include "views/ReplayDeal.h"

#include <QTest>

using tarvola::views::ReplayDeal;
using namespace tarvola::testing;

namespace {

// Rebuilds a played card deal from one JSON row and checks what a replay shows at a given step and
// direction. The tests take a row from contractRow() or allPassRow(), sometimes alter a field,
// build a ReplayDeal from it and compare the Step it returns. trick(k) gives the expected cards of
// trick k, counted from 0, as card k of the three dealt hands in seat order, so step s goes with
// trick(s - 1). No state is shared between tests: the deal is built anew from the row in each one.
QStringList trick(int k)
{
    return {dealtHand(0)[k], dealtHand(1)[k], dealtHand(2)[k]};
}

// The seat itself must be present, since it is dereferenced unchecked. An absent card becomes "-",
// so that it can stand in a data column of strings.
QString cardOf(const ReplayDeal::Step &step, int p)
{
    const auto &c = step.seats[size_t(p)]->card;
    return c ? *c : QStringLiteral("-");
}

} // namespace

class tst_ReplayDeal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepZeroShowsTheDeal()
    {
        // Step 0 is the position before the first trick: full hands, no card played, no previous
        // trick and nothing on the table.
        const ReplayDeal deal(contractRow());
        QVERIFY(deal.isValid());
        QCOMPARE(deal.tricks(), 10);
        const ReplayDeal::Step step = deal.step(0, false);
        QCOMPARE(step.number, 0);
        for (int p = 0; p < 3; ++p) {
            // A seat may be empty, so its presence is checked before the lines below dereference
            // it.
            QVERIFY(step.seats[size_t(p)]);
            QCOMPARE(step.seats[size_t(p)]->hand, dealtHand(p));
            // Before play the text is in round brackets, "(1)", "(2)" and "(3)" for seats 0 to 2.
            // From step 1 on, square brackets hold the number of tricks won.
            QCOMPARE(step.seats[size_t(p)]->trix, QStringLiteral("(%1)").arg(p + 1));
            QCOMPARE(cardOf(step, p), QStringLiteral("-"));
            QVERIFY(step.seats[size_t(p)]->prev.isEmpty());
        }
        QVERIFY(step.table.isEmpty());
    }

    // Each step from the row alone: the hands lose a card a trick, the trick cards show only
    // when the step went forward, and the winner of the step's trick shows its cards.
    void stepsForwardAndBack_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("trix");
        // The seat, 0 to 2, that took trick s - 1 and so is the one expected to show its cards.
        QTest::addColumn<int>("winner");
        QTest::newRow("1 forward")
            << 1 << true << trick(0) << QStringList{"[1]", "[0]", "[0]"} << 0;
        QTest::newRow("2 forward")
            << 2 << true << trick(1) << QStringList{"[1]", "[1]", "[0]"} << 1;
        QTest::newRow("3 forward, from 2")
            << 3 << true << trick(2) << QStringList{"[1]", "[1]", "[1]"} << 2;
        // Same tricks won and same winner as "2 forward"; the direction changes nothing but the
        // played cards, which are absent going back.
        QTest::newRow("2 back, from 3")
            << 2 << false << QStringList{"-", "-", "-"} << QStringList{"[1]", "[1]", "[0]"} << 1;
        // At the end the counts add up to the ten tricks, 4 + 3 + 3, and the last trick is
        // trick(9).
        QTest::newRow("10 forward, the end")
            << 10 << true << trick(9) << QStringList{"[4]", "[3]", "[3]"} << 0;
        QTest::newRow("9 back") << 9 << false << QStringList{"-", "-", "-"}
                                << QStringList{"[3]", "[3]", "[3]"} << 2;
    }
    void stepsForwardAndBack()
    {
        QFETCH(int, s);
        QFETCH(bool, forward);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, trix);
        QFETCH(int, winner);
        const ReplayDeal deal(contractRow());
        const ReplayDeal::Step step = deal.step(s, forward);
        QCOMPARE(step.number, s);
        for (int p = 0; p < 3; ++p) {
            // The reference points into the local step, which has to stay alive for the whole
            // loop.
            const ReplayDeal::Seat &seat = *step.seats[size_t(p)];
            QCOMPARE(cardOf(step, p), cards[p]);
            QCOMPARE(seat.trix, trix[p]);
            // Hands are dealt in the order the cards are played, so after s tricks the first s
            // cards are gone: at step 3 a hand starts with its card 3.
            QCOMPARE(seat.hand, dealtHand(p).mid(s));
            // Step 2 shows trick(1) at the winner and an empty list at the other two seats. The
            // rows start at step 1, so the index is never negative.
            QCOMPARE(seat.prev, p == winner ? trick(s - 1) : QStringList());
        }
        QVERIFY(step.table.isEmpty());
    }

    // The talon card of an all-pass deal's first two tricks lies on the table, going forward.
    void allPassTalonCards_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("table");
        QTest::newRow("1 forward") << 1 << true << QStringList{"К♥"};
        QTest::newRow("2 forward") << 2 << true << QStringList{"Т♥"};
        // Only the first two tricks have a talon card, so step 3 leaves the table empty even going
        // forward.
        QTest::newRow("3 forward") << 3 << true << QStringList{};
        QTest::newRow("1 back") << 1 << false << QStringList{};
        QTest::newRow("0") << 0 << false << QStringList{};
    }
    void allPassTalonCards()
    {
        QFETCH(int, s);
        QFETCH(bool, forward);
        QFETCH(QStringList, table);
        const ReplayDeal deal(allPassRow());
        QVERIFY(deal.allPassed());
        QCOMPARE(deal.step(s, forward).table, table);
        // The same step of a contract deal has an empty table, which ties the talon card to the
        // all-pass deal and not to the step.
        QCOMPARE(ReplayDeal(contractRow()).step(s, forward).table, QStringList());
    }

    // The winner's labels show the whole trick: four cards with an all-pass talon card.
    void winnerLabelsHoldTheTalonCard()
    {
        const ReplayDeal deal(allPassRow());
        const ReplayDeal::Step step = deal.step(1, true);
        // The talon card comes first, then the three played cards in seat order, four entries in
        // all.
        QCOMPARE(step.seats[0]->prev, (QStringList{"К♥"} + trick(0)));
        QVERIFY(step.seats[1]->prev.isEmpty());
        // Seat 0 still shows the card from its own hand as played, not the talon card.
        QCOMPARE(cardOf(step, 0), dealtHand(0)[0]);
    }

    void seatsFollowPos_data()
    {
        QTest::addColumn<QJsonArray>("pos");
        QTest::addColumn<QStringList>("seats"); // id per seat, "-" for none
        QTest::newRow("in order") << QJsonArray{0, 1, 2} << QStringList{"DE1", "VK2", "MR3"};
        // An entry fills the seat it names, so {2, 0, 1} fills seats 2, 0 and 1 and ends with the
        // same ids as {0, 1, 2}.
        QTest::newRow("turned") << QJsonArray{2, 0, 1} << QStringList{"DE1", "VK2", "MR3"};
        // Seat 1 is filled, then 5 ends the reading. The 0 after it is a good seat number but is
        // not reached, so seat 0 stays empty.
        QTest::newRow("a seat out of range stops there")
            << QJsonArray{1, 5, 0} << QStringList{"-", "VK2", "-"};
        QTest::newRow("a text stops at once")
            << QJsonArray{"0", 1, 2} << QStringList{"-", "-", "-"};
    }
    void seatsFollowPos()
    {
        QFETCH(QJsonArray, pos);
        QFETCH(QStringList, seats);
        QJsonObject row = contractRow();
        row.insert("pos", pos);
        const ReplayDeal deal(row);
        // The deal and its steps must agree on which seats are empty, so both sets go through the
        // same comparison.
        for (const auto &set : {deal.seats(), deal.step(3, true).seats}) {
            QStringList ids;
            for (const auto &seat : set)
                ids << (seat ? seat->id : QStringLiteral("-"));
            QCOMPARE(ids, seats);
        }
    }

    void malformedRows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("tricks");
        QTest::newRow("two players") << "id" << QJsonValue(QJsonArray{"DE1", "VK2"}) << false << 0;
        // An undefined value tells the test to remove the field instead of storing something in
        // it.
        QTest::newRow("no cards") << "cards" << QJsonValue(QJsonValue::Undefined) << false << 0;
        QTest::newRow("bid not a list") << "bid" << QJsonValue("Пас") << false << 0;
        QTest::newRow("four avatars")
            << "avatar" << QJsonValue(QJsonArray{"", "", "", ""}) << false << 0;
        // Faulty trick lists cost the tricks but not the deal: it stays valid with 0 tricks, and
        // step 0 still shows the hands.
        QTest::newRow("a winner short") << "WINNER" << QJsonValue(QJsonArray{"DE1"}) << true << 0;
        QTest::newRow("no tricks") << "TRIX" << QJsonValue(QJsonArray{}) << true << 0;
    }
    void malformedRows()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(bool, valid);
        QFETCH(int, tricks);
        QJsonObject row = contractRow();
        // These two lists lie inside the "cards" object. QJsonObject is a value, so the changed
        // copy has to be put back into the row.
        if (field == QLatin1String("WINNER") || field == QLatin1String("TRIX")) {
            QJsonObject cards = row.value("cards").toObject();
            cards.insert(field, value);
            row.insert("cards", cards);
        } else if (value.isUndefined()) {
            row.remove(field);
        } else {
            row.insert(field, value);
        }
        const ReplayDeal deal(row);
        QCOMPARE(deal.isValid(), valid);
        QCOMPARE(deal.tricks(), tricks);
        // Step 0 may be asked for even on an invalid deal; its seat 0 is then empty.
        const ReplayDeal::Step step = deal.step(0, false);
        QCOMPARE(bool(step.seats[0]), valid);
        if (valid)
            QCOMPARE(step.seats[0]->hand, dealtHand(0));
    }

    void talonAndDiscard_data()
    {
        QTest::addColumn<QJsonValue>("talon");
        QTest::addColumn<bool>("shown");
        QTest::newRow("two codes") << QJsonValue(QJsonArray{"10♥", "Т♠"}) << true;
        // The talon counts as present with both its cards; a single code gives none, just as a
        // missing field does.
        QTest::newRow("one code") << QJsonValue(QJsonArray{"10♥"}) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void talonAndDiscard()
    {
        QFETCH(QJsonValue, talon);
        QFETCH(bool, shown);
        QJsonObject row = contractRow();
        QJsonObject cards = row.value("cards").toObject();
        if (talon.isUndefined())
            cards.remove("TALON");
        else
            cards.insert("TALON", talon);
        row.insert("cards", cards);
        const ReplayDeal deal(row);
        QCOMPARE(bool(deal.talon()), shown);
        // The discard does not depend on the talon: it stays present in all three rows.
        QVERIFY(deal.discard());
    }

    void cardLabels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        // The rank is kept, including the two-character 10, and the suit sign becomes a short
        // Russian word. The trailing space belongs to the label.
        QTest::newRow("hearts") << "10♥"
                                << "10черв ";
        QTest::newRow("spades") << "Т♠"
                                << "Тпик ";
        QTest::newRow("clubs") << "В♣"
                               << "Втреф ";
        QTest::newRow("diamonds") << "7♦"
                                  << "7буб ";
    }
    void cardLabels()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(ReplayDeal::cardLabel(code), label);
    }
};

// Only values are compared and no widget is made, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(tst_ReplayDeal)
#include "tst_ReplayDeal.moc"
