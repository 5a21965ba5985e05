// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DealRows.h"
#include "TestHelpers.h"
#include "platform/DropDownButton.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/Sound.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"
#include "views/Replay.h"

#include <QLabel>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace tarvola;
using table::Deck;
using testing::dealtHand;
using views::Replay;

namespace {

// The screen below the replay, so that the navigator is not empty when a test opens one.
class Plain : public platform::Screen
{
};

// Lists the trick on the table in seat order, from YOU to RIGHT, with "-" for a card that is not
// visible. A card that is hidden but still holds an old face therefore does not count as played.
QStringList shownTrick(Deck *deck)
{
    QStringList out;
    for (int s = Deck::YOU; s <= Deck::RIGHT; ++s) {
        const table::Card *c = deck->trickCard(s);
        out << (c->isVisible() ? c->str() : QStringLiteral("-"));
    }
    return out;
}

} // namespace

// Opens the Replay screen on ready-made deal rows and moves its slider as a user would, then reads
// the result from the deck: hands, trick cards, trick counts and the labels of the last trick. The
// slider's value is the number of tricks played so far. Some results depend on the direction of
// the move as well as on the value, so the order of the setValue() calls matters in these tests.
class tst_Replay : public QObject
{
    Q_OBJECT

    testing::TestEnvironment env;
    std::unique_ptr<platform::Navigator> nav;

    Replay *replay() const { return dynamic_cast<Replay *>(nav->top()); }
    // Returns null if the push did not bring a Replay to the top.
    Replay *open(const QJsonObject &row)
    {
        nav->pushNamed(QStringLiteral("Replay"), row);
        return replay();
    }

private Q_SLOTS:
    void initTestCase()
    {
        platform::ScreenRegistry::add(QStringLiteral("Replay"), [] { return new Replay; });
    }

    void init()
    {
        env.restart();
        // The sound log is shared by the whole program, so entries of an earlier test would
        // otherwise be counted here.
        platform::Sound::clearLog();
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        nav->push([] { return new Plain; }, {}, QStringLiteral("Daily"));
    }

    void cleanup() { nav.reset(); }

    void stepZeroShowsTheDealtHands()
    {
        Replay *r = open(testing::contractRow());
        Deck *deck = r->deck();
        for (int s = Deck::YOU; s <= Deck::RIGHT; ++s) {
            QVERIFY(deck->user(s)->isVisible());
            QCOMPARE(deck->user(s)->userid(), testing::DEAL_IDS[s]);
            // Before the first trick the figure stands in round brackets, "(1)" for seat 0 up to
            // "(3)" for seat 2. Once tricks are played it is in square ones, as "[1]" in the next
            // test.
            QCOMPARE(deck->user(s)->trix(), QStringLiteral("(%1)").arg(s + 1));
            QCOMPARE(deck->countVisibleCards(deck->hand(s)), 10);
        }
        QCOMPARE(shownTrick(deck), (QStringList{"-", "-", "-"}));
        QCOMPARE(deck->gameNumber(), QStringLiteral("#0"));
        QVERIFY(r->slider()->isVisible());
        // Ten cards a hand make ten tricks, so the slider has eleven positions with the dealt
        // hands at 0.
        QCOMPARE(r->slider()->maximum(), 10);
        QCOMPARE(r->title(), QStringLiteral("#7 2026-12-23"));
    }

    void sliderStepsForwardAndBack()
    {
        Replay *r = open(testing::contractRow());
        Deck *deck = r->deck();
        r->slider()->setValue(2);
        r->slider()->setValue(3);
        // Step 3 shows the third trick, which is the card at index 2 of each dealt hand.
        QCOMPARE(shownTrick(deck),
                 (QStringList{dealtHand(0)[2], dealtHand(1)[2], dealtHand(2)[2]}));
        QCOMPARE(deck->gameNumber(), QStringLiteral("#3"));
        QCOMPARE(deck->user(2)->trix(), QStringLiteral("[1]"));
        // Going back takes the third trick off the table and returns its cards: 10 - 2 = 8 in each
        // hand. No trick is shown, not even the second.
        r->slider()->setValue(2);
        QCOMPARE(shownTrick(deck), (QStringList{"-", "-", "-"}));
        for (int s = Deck::YOU; s <= Deck::RIGHT; ++s)
            QCOMPARE(deck->countVisibleCards(deck->hand(s)), 8);
        // The remembered position has to follow the slider on the way back too.
        QCOMPARE(r->oldValue(), 2);
    }

    // In an all-pass deal one talon card lies on the table after step 1 and after step 2 going
    // forward, and none from step 3 on. The last row ends at step 1 as well, but comes back from 2
    // and shows no card.
    void allPassTalonCardOnTheTable_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("table");
        QTest::newRow("1 forward") << QList<int>{1} << 1;
        QTest::newRow("2 forward") << QList<int>{1, 2} << 1;
        QTest::newRow("3 forward") << QList<int>{1, 2, 3} << 0;
        QTest::newRow("1 back from 2") << QList<int>{2, 1} << 0;
    }
    void allPassTalonCardOnTheTable()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, table);
        Replay *r = open(testing::allPassRow());
        // Each change of value makes the slider signal, so the steps are replayed one by one and
        // not just the last of them.
        for (int s : steps)
            r->slider()->setValue(s);
        QCOMPARE(r->deck()->countVisibleCards(r->deck()->hand(Deck::TABLE)), table);
    }

    void winnerShowsTheTrickInItsLabels()
    {
        Replay *r = open(testing::allPassRow());
        r->slider()->setValue(1);
        // Four labels: the talon card of the trick comes first, then the cards of seats 0, 1 and
        // 2. They stand with the trick's winner, here seat 0.
        QCOMPARE(r->deck()->user(0)->prev(),
                 (QStringList{"К♥", dealtHand(0)[0], dealtHand(1)[0], dealtHand(2)[0]}));
        QCOMPARE(r->deck()->user(1)->prev(), (QStringList{"", "", "", ""}));
        r->slider()->setValue(2);
        // Seat 1 wins the second trick, so the labels move there and seat 0's are emptied.
        QCOMPARE(r->deck()->user(0)->prev(), (QStringList{"", "", "", ""}));
        QCOMPARE(r->deck()->user(1)->prev().first(), QStringLiteral("Т♥"));
    }

    void talonGroups()
    {
        Replay *r = open(testing::contractRow());
        QVERIFY(r->talonButton()->isVisible());
        // The label writes the suit as a word and ends in a space, which is part of the expected
        // text. Hearts are red and spades black, as the style sheets below show.
        QCOMPARE(r->talon(0)->text(), QStringLiteral("Кчерв "));
        QCOMPARE(r->talon(1)->text(), QStringLiteral("Тчерв "));
        QCOMPARE(r->discard(0)->text(), QStringLiteral("7пик "));
        QVERIFY(r->talon(0)->styleSheet().contains(QStringLiteral("#ff0000")));
        QVERIFY(r->discard(0)->styleSheet().contains(QStringLiteral("#000000")));
        QVERIFY(!r->talonGroup()->isHidden());
        QVERIFY(!r->discardGroup()->isHidden());
    }

    void talonButtonOnlyWithOneOfThem()
    {
        QJsonObject row = testing::contractRow();
        // value() returns a copy, so the changed cards have to be put back into the row further
        // down.
        QJsonObject cards = row.value("cards").toObject();
        cards.remove("TALON");
        cards.insert("DISCARD", QJsonArray{"7♠"});
        row.insert("cards", cards);
        Replay *r = open(row);
        QVERIFY(!r->talonButton()->isVisible());
        QVERIFY(r->talonGroup()->isHidden());
        QVERIFY(r->discardGroup()->isHidden());
    }

    // A row must name three players. With two ids the screen still opens, but cards, seats and
    // slider all stay hidden.
    void rowWithTwoPlayersShowsNothing()
    {
        QJsonObject row = testing::contractRow();
        row.insert("id", QJsonArray{"DE1", "VK2"});
        Replay *r = open(row);
        for (int s = Deck::YOU; s <= Deck::TABLE; ++s)
            QCOMPARE(r->deck()->countVisibleCards(r->deck()->hand(s)), 0);
        for (int s = Deck::YOU; s <= Deck::RIGHT; ++s)
            QVERIFY(!r->deck()->user(s)->isVisible());
        QVERIFY(!r->slider()->isVisible());
    }

    // Stepping forward through the tricks a misère player takes plays the misère sounds.
    void misereSoundsWhenStepping()
    {
        Replay *r = open(testing::misereRow());
        // Cleared once more after opening, so that just the sounds of stepping are counted.
        platform::Sound::clearLog();
        r->slider()->setValue(1); // trick 1 goes to seat 0
        QVERIFY(platform::Sound::log().isEmpty());
        r->slider()->setValue(2); // trick 2 to seat 1, the misère player's first
        QCOMPARE(platform::Sound::log().size(), 1);
    }

    void landscapeTurnsTheSlider_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("portrait") << QSize(320, 533) << Qt::Horizontal;
        QTest::newRow("landscape") << QSize(533, 320) << Qt::Vertical;
    }
    void landscapeTurnsTheSlider()
    {
        QFETCH(QSize, size);
        QFETCH(Qt::Orientation, orientation);
        // Resized before the screen is opened, so that the replay starts in this shape.
        nav->resize(size);
        Replay *r = open(testing::contractRow());
        // Polls, because the layout may settle a little after the push. The sizes are read after
        // that.
        QTRY_COMPARE(r->slider()->orientation(), orientation);
        const QSize screen = r->size();
        if (orientation == Qt::Horizontal) {
            // The slider takes a fifth of the long side in whole pixels: a screen 533 high gives
            // 533 / 5 = 106. In landscape the same share is taken from the width.
            QCOMPARE(r->slider()->height(), screen.height() / 5);
            QCOMPARE(r->slider()->width(), screen.width());
        } else {
            QCOMPARE(r->slider()->width(), screen.width() / 5);
            QCOMPARE(r->slider()->height(), screen.height());
        }
    }
};

QTEST_MAIN(tst_Replay)
#include "tst_Replay.moc"
