// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/Deck.h"

#include "TestHelpers.h"
#include "app/ComfortOptions.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/Screen.h"
#include "platform/ScreenRegistry.h"
#include "table/Bubble.h"
#include "table/Card.h"
#include "table/User.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QMouseEvent>
#include <QTest>

#include <memory>

using tarvola::app::Tarvola;
using tarvola::table::Bubble;
using tarvola::table::Card;
using tarvola::table::Deck;
using tarvola::table::TableState;
using tarvola::table::User;

using Codes = std::optional<QStringList>;
using Code = std::optional<QString>;

namespace {

// Ten codes grouped by suit: spades in slots 0 to 2, diamonds 3 and 4, clubs 5 and 6, hearts 7 to
// 9. Tests rely on these indexes, such as 8♦ at 3, Д♥ at 7 and Т♥ at 9, so reordering the list
// breaks them.
const QStringList TEN{"7♠", "9♠", "Т♠", "8♦", "К♦", "10♣", "В♣", "Д♥", "К♥", "Т♥"};

/** The codes of a hand's visible cards, by slot ("-" for a hidden slot). */
QStringList slots(const Deck &deck, int seat)
{
    // A visible card with an empty code is a closed one and reads "?". The result has one entry
    // per slot, twelve for a seat, so tests cut it with mid(0, 10) or expect the trailing "-"
    // entries.
    QStringList out;
    for (const Card *c : deck.hand(seat))
        out << (c->isVisible() ? (c->str().isEmpty() ? QStringLiteral("?") : c->str())
                               : QStringLiteral("-"));
    return out;
}

// Hidden slots are included with whatever position they hold, which lets a test check that a gap
// keeps its place.
QList<QPointF> places(const Deck &deck, int seat)
{
    QList<QPointF> out;
    for (const Card *c : deck.hand(seat))
        out << c->pos();
    return out;
}

bool anyFlying(const Deck &deck)
{
    // The list is held in a local so that begin() and end() belong to the same container.
    const QList<Card *> all = deck.allCards();
    return std::any_of(all.begin(), all.end(), [](const Card *c) { return c->isFlying(); });
}

/** A closed-hands table: the player's ten open cards, two closed hands of ten, the talon. */
TableState dealt()
{
    // No trick card is set, so a test adds the one it needs and passes the state on as a later
    // update.
    TableState s;
    s.seats[0].hand = TEN;
    s.seats[1].ncards = 10;
    s.seats[2].ncards = 10;
    s.ntable = 2;
    return s;
}

// An empty screen that tapOnSeat registers under the name "Profile", so that a tap can push
// something without the real profile screen.
class ProfileStub : public tarvola::platform::Screen
{
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. init() and cleanup() run around each test and each row, so no test sees another's
// Deck. Static members of Card, User, Tarvola and ComfortOptions do outlive a Deck, and a test
// that changes them has to mind the ones after it.
class tst_Deck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cardsAreMadeOnce();
    void stackingOrder();
    void layoutValues_data();
    void layoutValues();
    void largeCardsFitTheTable_data();
    void largeCardsFitTheTable();
    void largeCardReturnsToItsSize();
    void firstUpdateHasNoFlights();
    void oversizedListsAreIgnored_data();
    void oversizedListsAreIgnored();
    void playerHandKeepsGapsUntilTen();
    void openSideHandDealtAgainClosed();
    void closedHandShrinksFromTheEnd();
    void trickFlightDurations();
    void trickCardFliesFromHand_data();
    void trickCardFliesFromHand();
    void talonFliesFromSeat();
    void skipAnimation();
    void reducedMotionPlacesAtOnce_data();
    void reducedMotionPlacesAtOnce();
    void layoutStopsFlights();
    void hideAllKeepsTrick();
    void gameNumber_data();
    void gameNumber();
    void stateFromMessage();
    void tapOnSeat();
    void tapOnTheTableLowersOrConfirms_data();
    void tapOnTheTableLowersOrConfirms();
    void bubblePlacedByAvatarSize();
    void longLineBubbleStaysOnTheTable_data();
    void longLineBubbleStaysOnTheTable();

private:
    // Made with the test object, before the first init(), and kept for the whole run, unlike
    // _deck.
    tarvola::testing::TestEnvironment _env;
    // Owned by the test: made in init(), deleted in cleanup().
    Deck *_deck = nullptr;
};

void tst_Deck::init()
{
    // These are static and survive the Deck: tapOnSeat, for one, ends with VIEWING_PROFILE true.
    User::resetDirectory();
    Tarvola::VIEWING_PROFILE = false;
    _deck = new Deck;
    // At 800 x 825 the card scale is exactly 1, so the tests can write plain numbers: an eleventh
    // of the height is 75, a fifth is 165.
    _deck->setSize(QSizeF(800, 825));
}

void tst_Deck::cleanup()
{
    // Qt Test calls this after a failed check too, so the tests need no clean-up of their own for
    // the deck.
    delete _deck;
    _deck = nullptr;
}

// Checks that the cards are a fixed pool: updates and layouts show, hide and move them but neither
// make nor destroy any.
void tst_Deck::cardsAreMadeOnce()
{
    const QList<Card *> made = _deck->allCards();
    // Three hands of 12 slots, 2 table cards and 3 trick cards: 36 + 2 + 3 = 41.
    QCOMPARE(made.size(), 41);
    QCOMPARE(_deck->hand(Deck::YOU).size(), 12);
    QCOMPARE(_deck->hand(Deck::LEFT).size(), 12);
    QCOMPARE(_deck->hand(Deck::RIGHT).size(), 12);
    QCOMPARE(_deck->hand(Deck::TABLE).size(), 2);
    for (const Card *c : made)
        QVERIFY(!c->isVisible());
    // Counts in the scene itself, so a card that was added there but is not listed by allCards()
    // would show up.
    auto countCards = [this] {
        const auto items = _deck->tableScene()->items();
        return std::count_if(items.begin(), items.end(),
                             [](const QGraphicsItem *i) { return i->type() == Card::Type; });
    };
    QCOMPARE(countCards(), 41);

    // The states that follow go through the changes most likely to need other cards: a trick card,
    // a shrinking hand, a closed hand opened, closed table cards replaced by open ones, and a
    // resize.
    TableState s = dealt();
    _deck->updateCards(s);
    s.seats[1].card = QStringLiteral("Д♣");
    s.seats[1].ncards = 9;
    _deck->updateCards(s);
    s.seats[0].hand = QStringList{"7♠", "9♠"};
    // The fields are the closed count, the open codes and the trick card. A count of 0 beside a
    // list means an open hand.
    s.seats[1] = {0, TEN, QStringLiteral("7♥")};
    s.ntable = 0;
    s.table = QStringList{"8♥", "9♥"};
    _deck->updateCards(s);
    _deck->setSize(QSizeF(480, 800));
    // Compares pointers, so the same objects must come back in the same order.
    QCOMPARE(_deck->allCards(), made);
    QCOMPARE(countCards(), 41);
}

// Lists the items from bottom to top and requires each z value to be strictly above the one
// before. Equal values would leave the order to the scene.
void tst_Deck::stackingOrder()
{
    // Card::MIDDLE is static, and the cards and tapOnTheTableLowersOrConfirms reach the rectangle
    // through it, so it has to point at the deck in use.
    QCOMPARE(Card::MIDDLE, _deck->middle());
    QList<const QGraphicsItem *> order;
    order << _deck->middle();
    for (int seat : {Deck::YOU, Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (const Card *c : _deck->hand(seat))
            order << c;
    // The trick is stacked left, player, right, which is not the order of the seat numbers.
    order << _deck->trickCard(Deck::LEFT) << _deck->trickCard(Deck::YOU)
          << _deck->trickCard(Deck::RIGHT);
    order << _deck->user(Deck::YOU) << _deck->user(Deck::LEFT) << _deck->user(Deck::RIGHT);
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(order[i - 1]->zValue() < order[i]->zValue(), qPrintable(QString::number(i)));
    QVERIFY(_deck->middle()->zValue() > 0);
    // The right seat ends the ascending list above, so one comparison puts TOP_Z over everything
    // in it.
    QVERIFY(Card::TOP_Z > _deck->user(Deck::RIGHT)->zValue());
}

void tst_Deck::layoutValues_data()
{
    // The scale is the smaller of width / 800 and height / 825. For 1280 x 800 that is min(1.6,
    // 0.97), for 320 x 533 it is min(0.4, 0.65).
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scale");
    QTest::newRow("800 x 825 draws cards at scale 1") << QSizeF(800, 825) << 1.0;
    QTest::newRow("tablet 1280 x 800: height bounds the scale") << QSizeF(1280, 800) << 800.0 / 825;
    QTest::newRow("phone portrait 320 x 533: width bounds the scale")
        << QSizeF(320, 533) << 320.0 / 800;
}

// Recomputes the geometry from the table size and compares it with what the deck made of it, first
// for the fixed items, then for a dealt hand.
void tst_Deck::layoutValues()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    _deck->setSize(size);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal S = scale;
    QCOMPARE(Card::SCALE, S);
    for (const Card *c : _deck->allCards())
        QCOMPARE(c->scale(), S);

    // Side seats split the width less a sixteenth, rounded down: (800 - 50) / 2 = 375. The left
    // one then ends at 375 and the right one starts at 425.
    const qreal sw = std::floor((w - w / 16) / 2);
    // The player's seat is a band along the bottom edge, a twelfth to a fifth of the table.
    const qreal own = _deck->ownSeatHeight();
    QVERIFY2(own >= h / 12 && own <= h / 5, qPrintable(QString::number(own)));
    QCOMPARE(_deck->user(Deck::YOU)->pos(), QPointF((w - sw) / 2, h - own));
    QCOMPARE(_deck->user(Deck::YOU)->size(), QSizeF(sw, own));
    QCOMPARE(_deck->user(Deck::LEFT)->pos(), QPointF(0, 0));
    QCOMPARE(_deck->user(Deck::RIGHT)->pos(), QPointF(w - sw, 0));
    QCOMPARE(_deck->user(Deck::LEFT)->size(), QSizeF(sw, h / 5));

    // At 800 x 825 this is x 375, y 112.5, 50 wide and 262.5 high, so it ends at 375, just above
    // the centre of the table.
    QCOMPARE(_deck->middle()->rect(),
             QRectF(w / 2 - S * 25, h / 2 - 300 * S, S * 50, 7 * S * 150 / 4));
    // The rectangle draws nothing: it only marks the area that counts as the middle for a tap.
    QCOMPARE(_deck->middle()->pen().color().alpha(), 0);
    QCOMPARE(_deck->middle()->brush().style(), Qt::NoBrush);

    // The distance of 150 between a seat's start and end is not scaled with the cards. On the 320
    // wide table the left start is 160 - 20 - 150 = -10, beyond the edge.
    QCOMPARE(_deck->endPosition(Deck::YOU), QPointF(w / 2, h / 2));
    QCOMPARE(_deck->startPosition(Deck::YOU), QPointF(w / 2, h / 2 + 150));
    QCOMPARE(_deck->endPosition(Deck::LEFT), QPointF(w / 2 - S * 50, h / 2 - S * 150 / 4));
    QCOMPARE(_deck->startPosition(Deck::LEFT), QPointF(w / 2 - S * 50 - 150, h / 2 - S * 150 / 4));
    QCOMPARE(_deck->endPosition(Deck::RIGHT), QPointF(w / 2 + S * 50, h / 2 - S * 150 / 4));
    QCOMPARE(_deck->startPosition(Deck::RIGHT), QPointF(w / 2 + S * 50 + 150, h / 2 - S * 150 / 4));
    // For the table the pair is not a path but the resting places of the two talon cards: about
    // (366.7, 300) for the first and (433.3, 337.5) for the second at scale 1.
    QCOMPARE(_deck->endPosition(Deck::TABLE),
             QPointF(w / 2 - S * 100 / 3, h / 2 - 3 * S * 150 / 4));
    QCOMPARE(_deck->startPosition(Deck::TABLE), QPointF(w / 2 + S * 100 / 3, h / 2 - S * 150 / 2));
    // Only ranges are fixed for the angles. Positive angles turn clockwise, so the left card leans
    // one way and the right card the other.
    QVERIFY(qAbs(_deck->endRotation(Deck::YOU)) <= 4);
    QVERIFY(_deck->endRotation(Deck::LEFT) >= 0 && _deck->endRotation(Deck::LEFT) <= 10);
    QVERIFY(_deck->endRotation(Deck::RIGHT) >= -10 && _deck->endRotation(Deck::RIGHT) <= 0);
    QVERIFY(_deck->endRotation(Deck::TABLE) >= -2 && _deck->endRotation(Deck::TABLE) <= 6);

    // The player's slots lie on a parabola rising b from its ends to its middle, lifted so
    // that the lowest corner of the lowest card stays just above his seat.
    _deck->updateCards(dealt());
    const qreal a = w / 16, b = h / 11;
    // The step closes up only as far as the fanned end cards need to stay on the table.
    const qreal t = _deck->ownStep();
    // At 800 x 825 the upper limit is min(61.5, 100) = 61.5, and the step has to stay above 36.9,
    // so that fitting the fan cannot squeeze it at will.
    QVERIFY(t <= std::min(w / 13, S * 100) + 1e-9);
    QVERIFY(t > 0.6 * std::min(w / 13, S * 100));
    const qreal m = (w - 12 * t - a) / 2;
    const qreal seatTop = _deck->user(Deck::YOU)->pos().y();
    const Card *first = _deck->hand(Deck::YOU).at(0);
    // Solves the parabola for its constant from the first card, so the test need not know how far
    // the deck lifts the hand. Slot 0 then fits by construction, and the other nine are the real
    // check. At x = w / 2 the curve lies b above this value.
    const qreal ends = first->y() - 4 * b / (w * w) * first->x() * (first->x() - w);
    qreal lowest = 0;
    for (int i = 0; i < 10; ++i) {
        const Card *c = _deck->hand(Deck::YOU).at(i);
        const qreal x = m + t * (i + 1);
        QCOMPARE(c->pos(), QPointF(x, 4 * b / (w * w) * x * (x - w) + ends));
        // The fan opens by 4 degrees a slot around slot 5, which is upright: -20 for slot 0, 16
        // for slot 9.
        QCOMPARE(c->rotation(), 4.0 * (i - 5));
        // sceneBoundingRect() takes in rotation and scale, so this finds the lowest corner and not
        // merely the lowest card centre.
        lowest = std::max(lowest, c->sceneBoundingRect().bottom());
        QVERIFY(c->sceneBoundingRect().left() >= 0);
        QVERIFY(c->sceneBoundingRect().right() <= w);
    }
    QVERIFY2(lowest <= seatTop, qPrintable(QStringLiteral("%1 > %2").arg(lowest).arg(seatTop)));
    QCOMPARE(_deck->hand(Deck::TABLE).at(0)->pos(), _deck->endPosition(Deck::TABLE));
    QCOMPARE(_deck->hand(Deck::TABLE).at(1)->pos(), _deck->startPosition(Deck::TABLE));
}

void tst_Deck::largeCardsFitTheTable_data()
{
    // Each size is a table the large option has to cope with. The rows with "whole" false accept
    // any factor from 1 up to, but not including, Deck::LARGE.
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("whole"); // the full factor, or as much as fits
    // The game screen's tables on the devices of the screen matrix, and two tighter ones.
    QTest::newRow("phone portrait 320 x 487") << QSizeF(320, 487) << true;
    QTest::newRow("phone landscape 533 x 274") << QSizeF(533, 274) << true;
    QTest::newRow("large phone 360 x 594") << QSizeF(360, 594) << true;
    QTest::newRow("tablet landscape 1280 x 745") << QSizeF(1280, 745) << true;
    QTest::newRow("tablet landscape beside a panel 853 x 745") << QSizeF(853, 745) << true;
    QTest::newRow("tablet portrait 800 x 1225") << QSizeF(800, 1225) << true;
    QTest::newRow("a sliver 800 x 60 in a resize: as large as fits") << QSizeF(800, 60) << false;
    QTest::newRow("a narrow column 200 x 825") << QSizeF(200, 825) << true;
}

// Lays out the fullest hand with large cards and checks that it stays on the table, above the seat
// and below whatever is stacked over it.
void tst_Deck::largeCardsFitTheTable()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, whole);
    _deck->setLargeCards(true);
    _deck->setSize(size);
    // Read after setSize(), which sets this static value for the new table.
    const qreal S = Card::SCALE;
    const qreal own = _deck->ownScale();
    if (whole)
        QCOMPARE(own, S * Deck::LARGE);
    else
        QVERIFY2(own >= S && own < S * Deck::LARGE, qPrintable(QString::number(own / S)));

    // The fullest table: twelve own cards after the talon, a trick of three, closed hands.
    TableState s;
    s.seats[0].hand =
        QStringList{"7♠", "9♠", "Д♠", "Т♠", "8♦", "К♦", "10♣", "В♣", "Д♣", "9♥", "К♥", "Т♥"};
    s.seats[0].card = QStringLiteral("8♠");
    s.seats[1] = {10, std::nullopt, QStringLiteral("В♦")};
    s.seats[2] = {10, std::nullopt, QStringLiteral("10♦")};
    // As the deck's first update this starts no flights, so the trick cards are already at rest
    // when they are measured below.
    _deck->updateCards(s);
    const QRectF table(QPointF(0, 0), size);
    const qreal seatTop = _deck->user(Deck::YOU)->pos().y();
    // Starts at the bottom edge and shrinks to the highest top of the twelve cards.
    qreal ownTop = size.height();
    for (const Card *c : _deck->hand(Deck::YOU)) {
        QCOMPARE(c->scale(), own);
        const QRectF r = c->sceneBoundingRect();
        QVERIFY2(table.contains(r), qPrintable(c->str()));
        // The small allowance absorbs rounding in the rotated rectangles.
        QVERIFY2(r.bottom() <= seatTop + 1e-6, qPrintable(c->str()));
        ownTop = std::min(ownTop, r.top());
    }
    // The option enlarges the player's hand alone. The others keep the common scale.
    for (int seat : {Deck::LEFT, Deck::RIGHT, Deck::TABLE})
        for (const Card *c : _deck->hand(seat))
            QCOMPARE(c->scale(), S);
    if (own == S)
        return; // the usual layout, measured by layoutValues
    // Larger cards never slip under the trick or the side hands, which lie above them.
    QVERIFY(_deck->trickCard(Deck::YOU)->sceneBoundingRect().bottom() <= ownTop + 1e-6);
    // A closed hand of ten leaves two of its twelve slots hidden, and their positions mean nothing
    // here.
    for (int seat : {Deck::LEFT, Deck::RIGHT})
        for (const Card *c : _deck->hand(seat))
            if (c->isVisible())
                QVERIFY(c->sceneBoundingRect().bottom() <= ownTop + 1e-6);
}

void tst_Deck::largeCardReturnsToItsSize()
{
    // This deck lives beside _deck, and both share Card::SCALE, which holds the value of whichever
    // was laid out last: here this one.
    Deck deck;
    QVERIFY(!deck.largeCards());
    deck.setLargeCards(true);
    deck.setSize(QSizeF(800, 825));
    deck.updateCards(dealt());
    Card *card = deck.hand(Deck::YOU).at(3);
    QCOMPARE(card->scale(), Card::SCALE * Deck::LARGE);
    // Held, it is enlarged as every card is; dropped anywhere, it is large again.
    card->handleDown(card->pos());
    // The held size is taken from the common scale and not from the large one, so a large card
    // grows to the same 2.5 as any other.
    QCOMPARE(card->scale(), Card::SCALE * 2.5);
    card->handleDrag(card->pos() + QPointF(30, -200));
    card->handleUp();
    QCOMPARE(card->scale(), Card::SCALE * Deck::LARGE);
    // A new layout keeps it large, the option off makes it usual again.
    deck.setSize(QSizeF(480, 800));
    // Card::SCALE itself has changed by now: min(480 / 800, 800 / 825) = 0.6.
    QCOMPARE(card->scale(), Card::SCALE * Deck::LARGE);
    // Switching the option lays out again at once, with no resize or update needed.
    deck.setLargeCards(false);
    QCOMPARE(card->scale(), Card::SCALE);
    QCOMPARE(deck.ownScale(), Card::SCALE);
}

// A table that appears with cards already on it is shown as it stands. The first update places
// everything and turns animation on for the next one.
void tst_Deck::firstUpdateHasNoFlights()
{
    TableState s = dealt();
    s.seats[1].card = QStringLiteral("Д♣");
    s.seats[2].card = QStringLiteral("Т♣");
    QVERIFY(!_deck->animates());
    _deck->updateCards(s);
    QVERIFY(_deck->animates());
    QVERIFY(!anyFlying(*_deck));
    QCOMPARE(_deck->trickCard(Deck::LEFT)->pos(), _deck->endPosition(Deck::LEFT));
    QCOMPARE(slots(*_deck, Deck::YOU).mid(0, 10), TEN);
    QCOMPARE(slots(*_deck, Deck::LEFT).count(QStringLiteral("?")), 10);
    QCOMPARE(slots(*_deck, Deck::TABLE), (QStringList{"?", "?"}));
}

// Each row is one over a limit: 13 for a seat with 12 slots, 3 for the table with 2, both as open
// codes and as a closed count.
void tst_Deck::oversizedListsAreIgnored_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<TableState>("state");

    const QStringList thirteen = TEN + QStringList{"7♦", "8♣", "9♣"};
    TableState you = dealt();
    you.seats[0].hand = thirteen;
    // The cast matters: the column is declared as int, and Qt Test requires the type in a row to
    // match it exactly.
    QTest::newRow("13 codes for the player") << int(Deck::YOU) << you;
    TableState left = dealt();
    left.seats[1].ncards = 13;
    QTest::newRow("13 closed cards on the left") << int(Deck::LEFT) << left;
    TableState right = dealt();
    right.seats[2] = {0, thirteen, std::nullopt};
    QTest::newRow("13 open cards on the right") << int(Deck::RIGHT) << right;
    TableState table = dealt();
    // The closed count is cleared so that the open list is what gets tested.
    table.ntable = 0;
    table.table = QStringList{"7♦", "8♣", "9♣"};
    QTest::newRow("3 open table cards") << int(Deck::TABLE) << table;
    TableState closedTable = dealt();
    closedTable.ntable = 3;
    QTest::newRow("3 closed table cards") << int(Deck::TABLE) << closedTable;
}

// A list too long for its slots leaves that seat as it was, neither cut short nor cleared, while
// the rest of the state is still applied.
void tst_Deck::oversizedListsAreIgnored()
{
    QFETCH(int, seat);
    QFETCH(TableState, state);
    TableState before;
    // Small hands that differ from the new ones, so that a kept hand can be told from an updated
    // one.
    before.seats[0].hand = QStringList{"8♠", "10♠"};
    before.seats[1].hand = QStringList{"7♣"};
    before.seats[2].ncards = 5;
    before.table = QStringList{"Д♦"};
    _deck->updateCards(before);
    const QStringList kept = slots(*_deck, seat);
    const QList<QPointF> keptPlaces = places(*_deck, seat);

    _deck->skipAnimation();
    // Set in every row, including the one where the left hand is too long: a seat's trick card is
    // taken even if its hand is ignored.
    state.seats[1].card = QStringLiteral("Д♣");
    _deck->updateCards(state);
    QCOMPARE(slots(*_deck, seat), kept);
    QCOMPARE(places(*_deck, seat), keptPlaces);
    // The rest of the same update applies.
    QVERIFY(_deck->trickCard(Deck::LEFT)->isVisible());
    QCOMPARE(_deck->trickCard(Deck::LEFT)->str(), QStringLiteral("Д♣"));
    for (int other = Deck::YOU; other <= Deck::TABLE; ++other) {
        if (other == seat)
            continue;
        // Puts the table's count and codes into the shape of a hand, so that all four places can
        // go through the same check.
        const TableState::Hand h = other == Deck::TABLE
                                       ? TableState::Hand{state.ntable, state.table, {}}
                                       : state.seats[size_t(other)];
        // A closed count above 0 decides, otherwise the length of the open list, and no list means
        // no cards.
        const int expected = h.ncards > 0 ? h.ncards : int(h.hand ? h.hand->size() : 0);
        QCOMPARE(_deck->countVisibleCards(_deck->hand(other)), expected);
    }
}

// Follows the player's hand through 10, 9, 12 and again 10 cards. With nine the slots stay as
// dealt with a hole, and at ten the list fills the slots from the left.
void tst_Deck::playerHandKeepsGapsUntilTen()
{
    TableState s = dealt();
    _deck->updateCards(s);
    const QList<QPointF> dealtPlaces = places(*_deck, Deck::YOU);

    // One card played: a gap where it lay, the others stay put.
    QStringList nine = TEN;
    nine.removeAt(3);
    s.seats[0].hand = nine;
    _deck->updateCards(s);
    QCOMPARE(slots(*_deck, Deck::YOU),
             (QStringList{"7♠", "9♠", "Т♠", "-", "К♦", "10♣", "В♣", "Д♥", "К♥", "Т♥", "-", "-"}));
    // Slot 3 is hidden now but still compared, so it must keep its old position as well.
    QCOMPARE(places(*_deck, Deck::YOU).mid(0, 10), dealtPlaces.mid(0, 10));

    // The talon taken: twelve codes, the hand laid out anew from the list.
    const QStringList twelve = TEN + QStringList{"7♦", "9♥"};
    s.seats[0].hand = twelve;
    _deck->updateCards(s);
    QCOMPARE(slots(*_deck, Deck::YOU), twelve);

    // Two discarded, as the 4th and the 11th card: back to ten, the gaps close.
    QStringList ten = twelve;
    // The higher index goes first, since removing slot 3 would shift the other card from 10 to 9.
    // Out go 7♦ and 8♦.
    ten.removeAt(10);
    ten.removeAt(3);
    s.seats[0].hand = ten;
    _deck->updateCards(s);
    QCOMPARE(slots(*_deck, Deck::YOU), (ten + QStringList{"-", "-"}));
    // Places belong to slots and not to codes: К♦ now lies where 8♦ was dealt.
    QCOMPARE(places(*_deck, Deck::YOU).mid(0, 10), dealtPlaces.mid(0, 10));
    QVERIFY(!anyFlying(*_deck));
}

// Going from open to closed must drop the old codes and the rows by suit, and give the ten cards
// the closed arrangement of 3, 4 and 3.
void tst_Deck::openSideHandDealtAgainClosed()
{
    TableState s;
    s.seats[1].hand = TEN;
    s.seats[2].hand = TEN;
    _deck->updateCards(s);
    // Open: one row per suit, evenly spaced from just under the top seats, a step of at most b.
    const qreal b = 825.0 / 11;
    const qreal row0 = _deck->hand(Deck::LEFT).at(0)->y();        // 7♠, row 0
    const qreal step = _deck->hand(Deck::LEFT).at(3)->y() - row0; // 8♦, row 1
    // The side seats end at 165, so the top edge of the first card is at 167.
    QCOMPARE(_deck->hand(Deck::LEFT).at(0)->sceneBoundingRect().top(),
             825.0 / 5 + 2); // just under the seat
    QVERIFY(step > 0 && step <= b);
    QCOMPARE(_deck->hand(Deck::LEFT).at(9)->y(), row0 + 3 * step); // Т♥, row 3

    s.seats[1] = {10, std::nullopt, std::nullopt};
    s.seats[2] = {10, std::nullopt, std::nullopt};
    _deck->updateCards(s);
    for (int seat : {Deck::LEFT, Deck::RIGHT}) {
        // "?" in all ten slots shows that the codes of the open hand were wiped.
        QCOMPARE(slots(*_deck, seat).mid(0, 10), QStringList(10, QStringLiteral("?")));
        // Heights are rounded to whole numbers to serve as keys. The closed rows reuse the first
        // three heights of the open hand, and 3 + 4 + 3 makes ten.
        QMap<int, int> rows;
        for (const Card *c : _deck->hand(seat))
            if (c->isVisible())
                ++rows[qRound(c->y())];
        QCOMPARE(rows.value(qRound(row0)), 3);
        QCOMPARE(rows.value(qRound(row0 + step)), 4);
        QCOMPARE(rows.value(qRound(row0 + 2 * step)), 3);
    }
    // Each row reads left to right in slot order on both sides.
    for (int seat : {Deck::LEFT, Deck::RIGHT}) {
        const auto &h = _deck->hand(seat);
        // Neighbours at different heights mark a change of row and are skipped.
        for (int i = 1; i < 10; ++i)
            if (h[i]->y() == h[i - 1]->y())
                QVERIFY(h[i]->x() > h[i - 1]->x());
    }
    // The two hands mirror each other: the outermost card is 65 from its own edge, at x 65 on the
    // left and 735 on the right.
    QCOMPARE(_deck->hand(Deck::LEFT).at(0)->x(), 25.0 + 40);
    QCOMPARE(_deck->hand(Deck::RIGHT).at(9)->x(), 800.0 - 25 - 40);
}

// A closed hand that loses cards hides its last slots. The others are not spread out again, so
// here slots 0 to 7 must not move.
void tst_Deck::closedHandShrinksFromTheEnd()
{
    _deck->updateCards(dealt());
    const QList<QPointF> before = places(*_deck, Deck::LEFT);
    TableState s = dealt();
    s.seats[1].ncards = 8;
    _deck->updateCards(s);
    QCOMPARE(slots(*_deck, Deck::LEFT),
             QStringList(8, QStringLiteral("?")) + QStringList(4, QStringLiteral("-")));
    QCOMPARE(places(*_deck, Deck::LEFT).mid(0, 8), before.mid(0, 8));
}

// Plays the trick as left, right, player and expects 400, 700 and 1000. The durations are pinned
// for this order alone, with the earlier cards still on the table.
void tst_Deck::trickFlightDurations()
{
    TableState s = dealt();
    _deck->updateCards(s);
    s.seats[1].card = QStringLiteral("Д♣");
    _deck->updateCards(s);
    Card *left = _deck->trickCard(Deck::LEFT);
    QVERIFY(left->isFlying());
    QCOMPARE(left->flightDuration(), 400);
    QCOMPARE(left->flightTarget(), _deck->endPosition(Deck::LEFT));

    s.seats[2].card = QStringLiteral("Т♣");
    _deck->updateCards(s);
    QCOMPARE(_deck->trickCard(Deck::RIGHT)->flightDuration(), 700);

    s.seats[0].card = QStringLiteral("Д♥");
    _deck->updateCards(s);
    QCOMPARE(_deck->trickCard(Deck::YOU)->flightDuration(), 1000);

    // A code already shown for that seat does not fly again.
    left->stopFlight();
    _deck->updateCards(s);
    QVERIFY(!left->isFlying());
    // Runs the event loop until the flights are over, for at most five seconds. Without it the
    // animations would not advance.
    QTRY_VERIFY_WITH_TIMEOUT(!anyFlying(*_deck), 5000);
    QCOMPARE(_deck->trickCard(Deck::YOU)->pos(), _deck->endPosition(Deck::YOU));

    // The trick taken: all three go.
    s.seats[0].card.reset();
    s.seats[1].card.reset();
    // A null string stands for "no card" just as an empty optional does, and both forms are used
    // here.
    s.seats[2].card = QString();
    _deck->updateCards(s);
    QVERIFY(!left->isVisible() && !_deck->trickCard(Deck::RIGHT)->isVisible());
}

void tst_Deck::trickCardFliesFromHand_data()
{
    // Covers the three starting points of a trick card: the slot that shows its code, the last
    // closed card where codes are unknown, and the seat's own start when there is no hand.
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("slot"); // the hand card it starts from, -1 for the seat's start
    QTest::addColumn<TableState>("state");

    TableState open = dealt();
    // Slot 7 of TEN holds Д♥, the code the test plays.
    QTest::newRow("player's own card from its slot") << int(Deck::YOU) << 7 << open;
    QTest::newRow("closed hand: from its last closed card") << int(Deck::LEFT) << 9 << open;
    TableState empty = dealt();
    empty.seats[2] = {};
    QTest::newRow("empty hand: from the seat's start") << int(Deck::RIGHT) << -1 << empty;
}

void tst_Deck::trickCardFliesFromHand()
{
    QFETCH(int, seat);
    QFETCH(int, slot);
    QFETCH(TableState, state);
    _deck->updateCards(state);
    // Taken before the second update, which may hide or move the card the flight starts from.
    const QPointF origin =
        slot >= 0 ? _deck->hand(seat).at(slot)->pos() : _deck->startPosition(seat);
    const qreal rotation = slot >= 0 ? _deck->hand(seat).at(slot)->rotation() : 0;
    state.seats[size_t(seat)].card = QStringLiteral("Д♥");
    _deck->updateCards(state);
    Card *card = _deck->trickCard(seat);
    QVERIFY(card->isFlying());
    // No events are processed between the update and this check, so the flight has not yet moved
    // the card from its origin.
    QCOMPARE(card->pos(), origin);
    if (slot >= 0)
        QCOMPARE(card->rotation(), rotation);
    QCOMPARE(card->flightTarget(), _deck->endPosition(seat));
}

void tst_Deck::talonFliesFromSeat()
{
    TableState s = dealt();
    // The first update has no talon, so that its arrival in the second one is a change worth
    // animating.
    s.ntable = 0;
    _deck->updateCards(s);
    // The last of the ten closed cards on the left, the same origin a trick card of that seat has.
    // Both talon cards leave from it.
    const QPointF from = _deck->hand(Deck::LEFT).at(9)->pos();
    s.ntable = 2;
    s.from = Deck::LEFT;
    _deck->updateCards(s);
    for (int i = 0; i < 2; ++i) {
        Card *c = _deck->hand(Deck::TABLE).at(i);
        QVERIFY(c->isVisible());
        QVERIFY(c->isFlying());
        QCOMPARE(c->flightDuration(), 500);
        QCOMPARE(c->pos(), from);
    }
    QCOMPARE(_deck->hand(Deck::TABLE).at(0)->flightTarget(), _deck->endPosition(Deck::TABLE));
    QCOMPARE(_deck->hand(Deck::TABLE).at(1)->flightTarget(), _deck->startPosition(Deck::TABLE));
    QTRY_VERIFY_WITH_TIMEOUT(!anyFlying(*_deck), 5000);
    QCOMPARE(_deck->hand(Deck::TABLE).at(1)->pos(), _deck->startPosition(Deck::TABLE));

    // Without a source seat the table is simply laid out.
    s.ntable = 0;
    // The talon is taken away first, so that the next update brings a new one and the missing
    // source seat is the only reason not to fly.
    _deck->updateCards(s);
    s.ntable = 1;
    // The value fromMessage() gives when no seat qualifies as the source.
    s.from = -1;
    _deck->updateCards(s);
    QVERIFY(!anyFlying(*_deck));
    QCOMPARE(_deck->hand(Deck::TABLE).at(0)->pos(), _deck->endPosition(Deck::TABLE));
}

// The skip covers a single update: it turns animation off, the next update places its cards at
// once, and that same update turns animation on again.
void tst_Deck::skipAnimation()
{
    TableState s = dealt();
    _deck->updateCards(s);
    _deck->skipAnimation();
    QVERIFY(!_deck->animates());
    s.seats[0].card = QStringLiteral("7♠");
    s.seats[0].hand = TEN.mid(1);
    _deck->updateCards(s);
    QVERIFY(!anyFlying(*_deck));
    QCOMPARE(_deck->trickCard(Deck::YOU)->pos(), _deck->endPosition(Deck::YOU));
    QVERIFY(_deck->animates());
}

void tst_Deck::reducedMotionPlacesAtOnce_data()
{
    QTest::addColumn<TableState>("next");
    // The test starts from an empty table and dealt() has two talon cards, so each row also brings
    // the talon, whatever else it adds.
    TableState left = dealt();
    left.seats[1].card = QStringLiteral("Д♣");
    QTest::newRow("a seat's trick card") << left;
    TableState own = dealt();
    own.seats[0].card = QStringLiteral("7♠");
    own.seats[0].hand = TEN.mid(1);
    QTest::newRow("the player's own card") << own;
    TableState talon = dealt();
    talon.ntable = 2;
    talon.from = Deck::RIGHT;
    QTest::newRow("the talon dealt from a seat") << talon;
}

// Makes a change that would otherwise fly, with the option on, and expects each card at its end
// place without waiting for events.
void tst_Deck::reducedMotionPlacesAtOnce()
{
    QFETCH(TableState, next);
    tarvola::app::ComfortOptions::set(tarvola::app::ComfortOptions::REDUCED_MOTION, true);
    TableState s = dealt();
    s.ntable = 0;
    _deck->updateCards(s);
    _deck->updateCards(next);
    // Switched back before the checks, because a failing check returns from the function at once
    // and would leave the static option on for the tests that follow.
    tarvola::app::ComfortOptions::set(tarvola::app::ComfortOptions::REDUCED_MOTION, false);
    QVERIFY(!anyFlying(*_deck));
    for (int seat = Deck::YOU; seat <= Deck::RIGHT; ++seat)
        if (_deck->trickCard(seat)->isVisible())
            QCOMPARE(_deck->trickCard(seat)->pos(), _deck->endPosition(seat));
    if (next.ntable > 0) {
        QCOMPARE(_deck->hand(Deck::TABLE).at(0)->pos(), _deck->endPosition(Deck::TABLE));
        QCOMPARE(_deck->hand(Deck::TABLE).at(1)->pos(), _deck->startPosition(Deck::TABLE));
    }
    // A card put back after a drag lands at once too.
    tarvola::app::ComfortOptions::set(tarvola::app::ComfortOptions::REDUCED_MOTION, true);
    // Slot 1 holds 9♠ in every row: where 7♠ is played, slot 0 becomes a gap and the others stay
    // put.
    Card *held = _deck->hand(Deck::YOU).at(1);
    const QPointF rest = held->pos();
    held->setPos(rest + QPointF(40, -60));
    held->putBack();
    tarvola::app::ComfortOptions::set(tarvola::app::ComfortOptions::REDUCED_MOTION, false);
    QVERIFY(!held->isFlying());
    QCOMPARE(held->pos(), rest);
}

// A flight's target belongs to the old size, so a resize ends the flight and puts the card at the
// new place: the left end goes from (350, 375) to about (591.5, 363.6).
void tst_Deck::layoutStopsFlights()
{
    TableState s = dealt();
    _deck->updateCards(s);
    s.seats[1].card = QStringLiteral("Д♣");
    _deck->updateCards(s);
    QVERIFY(anyFlying(*_deck));
    _deck->setSize(QSizeF(1280, 800));
    QVERIFY(!anyFlying(*_deck));
    QCOMPARE(_deck->trickCard(Deck::LEFT)->pos(), _deck->endPosition(Deck::LEFT));
}

// Trick cards are not part of any hand, so hiding the three hands and the table leaves them
// showing.
void tst_Deck::hideAllKeepsTrick()
{
    TableState s = dealt();
    s.seats[2].card = QStringLiteral("Т♣");
    _deck->updateCards(s);
    _deck->hideAll();
    for (int seat = Deck::YOU; seat <= Deck::TABLE; ++seat)
        QCOMPARE(_deck->countVisibleCards(_deck->hand(seat)), 0);
    QVERIFY(_deck->trickCard(Deck::RIGHT)->isVisible());
}

void tst_Deck::gameNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << "4711"
                            << "#4711";
    // An empty string and a null one must both clear the number, without leaving a lone "#".
    QTest::newRow("empty clears") << ""
                                  << "";
    QTest::newRow("none clears") << QString() << "";
}

void tst_Deck::gameNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Gives the clearing rows something to clear. On a new deck they could pass without any
    // effect.
    _deck->setGameNumber(QStringLiteral("1"));
    _deck->setGameNumber(text);
    QCOMPARE(_deck->gameNumber(), shown);
}

void tst_Deck::stateFromMessage()
{
    // Entries go to seats by "pos" and not by their order: the second has none and lands in seat
    // 0, while "pos" 3 is outside the three seats and is dropped. That is why seat 1 stays empty
    // below.
    const QJsonObject message{
        {"users",
         QJsonArray{
             QJsonObject{
                 {"pos", 2}, {"ncards", 9}, {"card", "Т♣"}, {"prev", QJsonArray{"7♠", "8♠"}}},
             QJsonObject{
                 {"id", "VK1"}, {"hand", QJsonArray{"7♥", "8♥"}}, {"prev", QJsonArray{"9♠"}}},
             QJsonObject{{"pos", 3}, {"ncards", 4}},
         }},
        {"ntable", 2},
    };
    const TableState s = TableState::fromMessage(message);
    // QCOMPARE wants the same type on both sides, hence the optional wrapper around the expected
    // list.
    QCOMPARE(s.seats[0].hand, Codes(QStringList{"7♥", "8♥"}));
    QCOMPARE(s.seats[0].ncards, 0);
    QCOMPARE(s.seats[1].ncards, 0);
    QVERIFY(!s.seats[1].hand);
    QVERIFY(!s.seats[1].card);
    QCOMPARE(s.seats[2].ncards, 9);
    QCOMPARE(s.seats[2].card, Code(QStringLiteral("Т♣")));
    QCOMPARE(s.ntable, 2);
    QVERIFY(!s.table);
    // The source is the user whose "prev" holds exactly two codes: seat 2 has two, the player only
    // one.
    QCOMPARE(s.from, 2);

    QJsonObject both = message;
    // Seats 2 and 0 both have two codes and the answer must be 0. Seat 1 comes last, but its three
    // codes do not count.
    both["users"] = QJsonArray{QJsonObject{{"pos", 2}, {"prev", QJsonArray{"7♠", "8♠"}}},
                               QJsonObject{{"pos", 0}, {"prev", QJsonArray{"9♠", "10♠"}}},
                               QJsonObject{{"pos", 1}, {"prev", QJsonArray{"9♠", "10♠", "В♠"}}}};
    QCOMPARE(TableState::fromMessage(both).from, 0);
    both["users"] = QJsonArray{};
    QCOMPARE(TableState::fromMessage(both).from, -1);
}

// Goes through an empty seat, a player without a directory record and one with it. The data handed
// to the pushed screen tells them apart: a plain id string in one case, a whole object in the
// other.
void tst_Deck::tapOnSeat()
{
    // The registry is shared by the whole process, so the entry is taken out again at the end.
    tarvola::platform::ScreenRegistry::add(QStringLiteral("Profile"),
                                           [] { return new ProfileStub; });
    tarvola::platform::Navigator nav;
    nav.resize(800, 900);
    _deck->navigator = &nav;

    // Nobody in the seat: nothing happens.
    _deck->toggleInfo(Deck::LEFT);
    QCOMPARE(nav.depth(), 0);
    QVERIFY(!Tarvola::VIEWING_PROFILE);

    // A player the directory does not know: the id itself.
    _deck->user(Deck::LEFT)->setData(QJsonObject{{"id", "VK55"}});
    _deck->toggleInfo(Deck::LEFT);
    QVERIFY(Tarvola::VIEWING_PROFILE);
    QCOMPARE(nav.depth(), 1);
    QCOMPARE(nav.top()->data(), QVariant(QStringLiteral("VK55")));

    // A known player: the directory's record, through a tap on the seat in the view.
    tarvola::table::DirectoryRecord r;
    r.id = QStringLiteral("OK66");
    r.name = QStringLiteral("Vera");
    r.money = 150;
    User::CACHED_USERS.insert(r.id, r);
    _deck->user(Deck::RIGHT)->setData(QJsonObject{{"id", "OK66"}});
    _deck->resize(800, 825);
    _deck->show();
    QVERIFY(QTest::qWaitForWindowExposed(_deck));
    // Showing the window may have given the view another size, so the layout is set again before
    // the click point is computed.
    _deck->setSize(QSizeF(800, 825));
    // From the seat's own coordinates to the scene and then to the viewport, where mouse events
    // are aimed. The seat is 375 x 165, so (40, 40) is well inside.
    const QPoint at = _deck->mapFromScene(_deck->user(Deck::RIGHT)->mapToScene(QPointF(40, 40)));
    QTest::mouseClick(_deck->viewport(), Qt::LeftButton, {}, at);
    // The screen from the earlier tap is still below this one.
    QCOMPARE(nav.depth(), 2);
    const QJsonObject data = nav.top()->data().toJsonObject();
    QCOMPARE(data.value("id").toString(), QStringLiteral("OK66"));
    QCOMPARE(data.value("name").toString(), QStringLiteral("Vera"));
    QCOMPARE(data.value("money").toInt(), 150);
    // Only three fields of the record were set, yet the object carries all ten keys.
    QCOMPARE(data.size(), 10);
    tarvola::platform::ScreenRegistry::remove(QStringLiteral("Profile"));
}

void tst_Deck::bubblePlacedByAvatarSize()
{
    Tarvola::AVATAR_WIDTH = 80;
    Tarvola::AVATAR_HEIGHT = 60;
    // Plain rectangles serve as bubbles here, so placement is tested apart from text. The raw
    // pointers are kept because ownership moves to the deck in setBubble().
    auto youItem = std::make_unique<QGraphicsRectItem>(0, 0, 80, 40);
    auto rightItem = std::make_unique<QGraphicsRectItem>(0, 0, 80, 40);
    QGraphicsRectItem *you = youItem.get();
    QGraphicsRectItem *right = rightItem.get();
    _deck->setBubble(Deck::YOU, std::move(youItem));
    _deck->setBubble(Deck::RIGHT, std::move(rightItem));
    QCOMPARE(you->scene(), _deck->tableScene());
    // The player's own bubble lies over his seat, clear of his hand.
    QCOMPARE(you->pos(), QPointF(800 / 2.0 - tarvola::table::Bubble::CENTER_X,
                                 825 - _deck->ownSeatHeight() + 2));
    // Two avatar widths from the right edge: 800 - 160 = 640.
    QCOMPARE(right->pos(), QPointF(800 - 160, 75));
    QVERIFY(you->zValue() > _deck->user(Deck::RIGHT)->zValue());
    QVERIFY(right->zValue() > you->zValue());
    _deck->setSize(QSizeF(1280, 800));
    // A resize moves the bubble along with the right edge, to 1120, while y stays 75. An eleventh
    // of the new height would be 72.7, so y does not follow the table.
    QCOMPARE(right->pos(), QPointF(1280 - 160, 75));
}

void tst_Deck::longLineBubbleStaysOnTheTable_data()
{
    QTest::addColumn<int>("seat");
    QTest::newRow("you") << int(Deck::YOU);
    QTest::newRow("left") << int(Deck::LEFT);
    QTest::newRow("right") << int(Deck::RIGHT);
}

void tst_Deck::longLineBubbleStaysOnTheTable()
{
    // The 1,000 characters a player may send, echoed back, and again after a resize.
    QFETCH(int, seat);
    auto owned = std::make_unique<Bubble>();
    Bubble *bubble = owned.get();
    _deck->setBubble(seat, std::move(owned));
    // Set after the bubble was handed over, so the deck has to cope with one that grows once it is
    // in place. Five characters 200 times make the 1,000.
    bubble->setText(QStringLiteral("chat ").repeated(200));
    // The second, narrower size comes without a new text, so the resize alone must refit the box.
    for (const QSizeF size : {QSizeF(800, 825), QSizeF(480, 760)}) {
        _deck->setSize(size);
        // The box is in the bubble's own coordinates and has to be mapped before it is compared
        // with the table.
        const QRectF box = bubble->mapRectToScene(bubble->boxRect());
        QVERIFY2(QRectF(QPointF(0, 0), size).contains(box),
                 qPrintable(QStringLiteral("%1 wide at %2").arg(box.width()).arg(box.x())));
    }
}

void tst_Deck::tapOnTheTableLowersOrConfirms_data()
{
    // Only the last combination plays the card: confirmation switched on and the tap in the
    // middle. The other three put it back.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("where"); // "middle" or "felt"
    QTest::addColumn<bool>("played");
    QTest::newRow("felt lowers") << false << "felt" << false;
    QTest::newRow("middle without confirm lowers") << false << "middle" << false;
    QTest::newRow("felt with confirm lowers") << true << "felt" << false;
    QTest::newRow("middle with confirm plays") << true << "middle" << true;
}

// Lifts a card with one real click, sends a second one to the middle or the felt, and tells a play
// from a lowering by what became of the static turn state.
void tst_Deck::tapOnTheTableLowersOrConfirms()
{
    QFETCH(bool, confirm);
    QFETCH(QString, where);
    QFETCH(bool, played);
    using tarvola::app::ComfortOptions;
    ComfortOptions::set(ComfortOptions::TAP_TO_PLAY, true);
    ComfortOptions::set(ComfortOptions::CONFIRM_PLAY, confirm);
    _deck->resize(800, 825);
    _deck->show();
    QVERIFY(QTest::qWaitForWindowExposed(_deck));
    _deck->setSize(QSizeF(800, 825));
    TableState s = dealt();
    // The talon would rest around the middle and could catch the click meant for the rectangle.
    s.ntable = 0;
    _deck->updateCards(s);
    // These statics make it the player's turn with 8♦, slot 3 of the hand, as the one card he may
    // play.
    Card::MYTURN = true;
    Card::EVENT = QStringLiteral("PLAY");
    Card::ALLOWED = QStringList{TEN.at(3)};
    Card *card = _deck->hand(Deck::YOU).at(3);
    QCOMPARE(card->str(), TEN.at(3));
    const QPointF rest = card->pos();
    // Aims left of the card's origin: the next slot lies at most 61.5 to the right and is stacked
    // above, so a click on that side could hit the neighbour.
    QTest::mouseClick(_deck->viewport(), Qt::LeftButton, {},
                      _deck->mapFromScene(card->mapToScene(QPointF(-40, 0))));
    QCOMPARE(Card::LIFTED, card);
    QVERIFY(card->pos() != rest);
    const QPointF felt(20, _deck->sceneRect().height() / 2);
    // At this size the centre of the rectangle is (400, 243.75), and the felt point is (20,
    // 412.5), close to the left edge.
    const QPointF at =
        where == QLatin1String("middle") ? Card::MIDDLE->sceneBoundingRect().center() : felt;
    QTest::mouseClick(_deck->viewport(), Qt::LeftButton, {}, _deck->mapFromScene(at));
    QVERIFY(!Card::LIFTED);
    QCOMPARE(!Card::ALLOWED.has_value(), played); // a play clears the turn's choices
    // Compared right after the click with no waiting, so a lowered card has to be back at once.
    if (!played)
        QCOMPARE(card->pos(), rest);
    // Options and turn state are static and would otherwise carry over into the tests that run
    // later.
    ComfortOptions::set(ComfortOptions::TAP_TO_PLAY, false);
    ComfortOptions::set(ComfortOptions::CONFIRM_PLAY, false);
    Card::MYTURN = false;
    Card::ALLOWED.reset();
}

// Supplies main() with the application object that the deck's view needs. The .moc include below
// is required because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Deck)
#include "tst_Deck.moc"
