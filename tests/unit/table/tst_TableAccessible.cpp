// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/DeckAccessible.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "protocol/TarvEvent.h"
#include "table/Bubble.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/TableSpeech.h"
#include "table/User.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

using tarvola::app::Tarvola;
using tarvola::protocol::TarvEvent;
using tarvola::table::Card;
using tarvola::table::Deck;
using tarvola::table::DirectoryRecord;
using tarvola::table::TableState;
using tarvola::table::User;

namespace {

/** The game screen's place in the widget tree: takes every action event that bubbles up. */
class Host : public QWidget
{
public:
    // Pairs of event name and argument in order of arrival. An event without an argument is stored
    // with an empty string. Tests compare the whole list, so an extra or repeated action fails
    // them too.
    QList<QPair<QString, QString>> actions;

protected:
    // Accepting the event and returning true ends its way up the widget tree here. Events of other
    // types keep the normal widget handling, without which the host would not work as a parent.
    bool event(QEvent *e) override
    {
        if (e->type() == TarvEvent::qtType()) {
            auto *te = static_cast<TarvEvent *>(e);
            actions.append({te->event(), te->arg().value_or(QString())});
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

/** One accessibility event as a screen reader would get it: what it is and whom it names. */
struct Heard
{
    // Plain values rather than the interface pointer, so an entry still tells what was said at
    // that moment after the table has changed or the object has gone.
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};
// Filled by listen() in order of arrival. It sits outside the test class because the sink is a
// plain function with no object to write to. A test clears it after its setup, so that only the
// step under test is counted.
QList<Heard> HEARD;

// Reads role and name while the event is being delivered, so the name is the one in force at that
// moment. An event without an interface is still recorded, with NoRole and an empty name, and so
// counts in the length of the list.
void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    HEARD.append({event->type(), iface ? iface->role() : QAccessible::NoRole,
                  iface ? iface->text(QAccessible::Name) : QString()});
}

// Own and left ids get a directory record in init(), the right one does not. That is why the tests
// expect "Anna" and "Boris" but the bare id "VK77".
const QString ME = QStringLiteral("DE1");
const QString LEFT_ID = QStringLiteral("DE2");
const QString RIGHT_ID = QStringLiteral("VK77");
// The position in this list is the child index in the hand: 0 is the seven of spades, 2 the ace of
// spades, 7 to 9 the queen, king and ace of hearts. Reordering it breaks the indexes used in the
// data rows. The rank letters are Cyrillic.
const QStringList TEN{"7♠", "9♠", "Т♠", "8♦", "К♦", "10♣", "В♣", "Д♥", "К♥", "Т♥"};

/** A seat record; act is the seconds left to the seat's move, 0 when it is not to move. */
QJsonObject seat(int pos, const QString &id, const QString &bid, const QString &trix, int act,
                 bool dark = false)
{
    // The dark flag travels as the number 1 or 0, not as a JSON boolean. Tricks are a string in
    // brackets: "[3]" is read out as "tricks 3", and an empty string leaves the tricks out of the
    // seat's name.
    return QJsonObject{{"pos", pos},   {"id", id},   {"bid", bid},
                       {"trix", trix}, {"act", act}, {"dark", dark ? 1 : 0}};
}

// Child indexes of the table's accessible object, in the order in which it must return them.
// CHILDREN comes last and so equals their number, 7, which tableChildren() compares with
// childCount(). A new child needs its entry here at the matching place.
enum Child { LEFT_SEAT, RIGHT_SEAT, MIDDLE, NUMBER, MY_SEAT, MY_HAND, TURN, CHILDREN };

} // namespace

// Tests read the table through the interface Qt returns for the deck, as a screen reader would,
// and check two outputs beside it: the events in HEARD and the actions in the host. Most start
// from deal() and then change one thing.
class tst_TableAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so rows cannot pass state to one another.
    void init();
    void cleanup();

    void tableChildren_data();
    void tableChildren();
    void handIsAListOfCards_data();
    void handIsAListOfCards();
    void pressPlaysTheCard();
    void openSideHandAndTrick();
    void bubbleIsSaidWithItsSeat();
    void wordsInEachLanguage_data();
    void wordsInEachLanguage();
    void turnIsAnnounced_data();
    void turnIsAnnounced();
    void sameTurnIsNotAnnouncedAgain();
    void focusFollowsTheKeys_data();
    void focusFollowsTheKeys();
    void focusPassesOnAfterAPlay();

private:
    /** Seats and cards of a trick in play: the player to move, the left seat has led. */
    void deal(int actYou = 30, int actLeft = 0, int actRight = 0);
    // Asks Qt for the interface on every call instead of keeping a pointer, since init() builds a
    // new deck for each row and a kept one would outlive its deck.
    QAccessibleInterface *table() const { return QAccessible::queryAccessibleInterface(_deck); }
    QAccessibleInterface *child(int i) const { return table()->child(i); }

    tarvola::testing::TestEnvironment _env;
    // Parent of the deck, which makes it both the owner and the place where the deck's action
    // events arrive.
    std::unique_ptr<Host> _host;
    Deck *_deck = nullptr;
};

void tst_TableAccessible::initTestCase()
{
    // Offscreen Qt has no reader and drops events before any update handler: the test stands
    // in for the reader where the table sends them.
    tarvola::table::TableSpeech::setEventSink(&listen);
}

void tst_TableAccessible::cleanupTestCase()
{
    // The sink is static state of TableSpeech, so it is taken out again once the last test is
    // done.
    tarvola::table::TableSpeech::setEventSink(nullptr);
}

void tst_TableAccessible::init()
{
    // The expected names are English, so the locale is fixed here. wordsInEachLanguage() replaces
    // it for its own rows, and the next init() puts it back.
    Tarvola::texts().setLocaleChain({QStringLiteral("en_US")});
    // The reset must come before the inserts below, or it would drop the two records the tests
    // rely on.
    User::resetDirectory();
    Tarvola::ID = ME;
    DirectoryRecord anna;
    anna.id = ME;
    anna.name = QStringLiteral("Anna");
    User::CACHED_USERS.insert(ME, anna);
    DirectoryRecord boris;
    boris.id = LEFT_ID;
    boris.name = QStringLiteral("Boris");
    User::CACHED_USERS.insert(LEFT_ID, boris);
    _host = std::make_unique<Host>();
    _deck = new Deck(_host.get());
    // The cards need room to be laid out: handIsAListOfCards() demands a non-empty rectangle for a
    // card.
    _deck->setSize(QSizeF(800, 825));
    // Last step, so that events sent while the deck was being built or sized do not count in the
    // test.
    HEARD.clear();
}

void tst_TableAccessible::cleanup()
{
    // These are static members shared by all cards, so a turn or a list of allowed cards left here
    // would leak into the next row.
    Card::MYTURN = false;
    Card::EVENT.reset();
    Card::ALLOWED.reset();
    // Destroying the host destroys its child deck as well. The raw pointer is cleared afterwards
    // and must not be deleted separately.
    _host.reset();
    _deck = nullptr;
    Tarvola::ID.clear();
}

void tst_TableAccessible::deal(int actYou, int actLeft, int actRight)
{
    // Seat records go in first and the cards after them, as in the other tests that set up a
    // table. The defaults give the own seat 30 seconds and the others 0, so the own seat is to
    // move.
    _deck->user(Deck::YOU)->setData(
        seat(0, ME, QStringLiteral("7♠"), QStringLiteral("[3]"), actYou));
    _deck->user(Deck::LEFT)->setData(seat(1, LEFT_ID, QStringLiteral("Пас"), QString(), actLeft));
    _deck->user(Deck::RIGHT)
        ->setData(seat(2, RIGHT_ID, QStringLiteral("Вист"), QStringLiteral("[1]"), actRight, true));
    // The left seat has 9 closed cards and one on the table, which makes 10 like the other two
    // hands. The right seat has not played yet.
    TableState s;
    s.seats[0].hand = TEN;
    s.seats[1].ncards = 9;
    s.seats[1].card = QStringLiteral("В♥");
    s.seats[2].ncards = 10;
    _deck->updateCards(s);
    _deck->setGameNumber(QStringLiteral("123"));
    // Follows from the own seat's seconds: 30 gives true, 0 gives false. It is set apart from the
    // seat record because the cards read this static flag.
    Card::MYTURN = actYou > 0;
    // Becomes the first half of the action pair the host receives when a card is played.
    Card::EVENT = QStringLiteral("PLAY");
    // The three hearts of TEN, indexes 7 to 9, since the left seat led the jack of hearts. The
    // other seven cards are the ones a test can use as not allowed.
    Card::ALLOWED = QStringList{"Д♥", "К♥", "Т♥"};
}

void tst_TableAccessible::tableChildren_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("invisible");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("children");

    // Closed cards are counted in the seat's name but are not children, hence 0 children beside "9
    // cards face down". The left seat has no tricks string, so its name skips that part.
    QTest::newRow("left seat: name from the directory, bid, closed cards")
        << int(LEFT_SEAT) << QAccessible::Grouping << "Boris, bid pass, 9 cards face down" << false
        << false << 0;
    QTest::newRow("right seat: unknown player by id, tricks, away")
        << int(RIGHT_SEAT) << QAccessible::Grouping
        << "VK77, bid whist, tricks 1, 10 cards face down, away" << false << false << 0;
    QTest::newRow("middle: the trick led by the left seat")
        << int(MIDDLE) << QAccessible::List << "Trick: Boris: jack of hearts" << false << false
        << 1;
    QTest::newRow("game number") << int(NUMBER) << QAccessible::StaticText << "Game 123" << false
                                 << false << 0;
    QTest::newRow("own seat: to move")
        << int(MY_SEAT) << QAccessible::Grouping << "Anna, bid 7 spades, tricks 3, to move" << false
        << true << 0;
    QTest::newRow("own hand") << int(MY_HAND) << QAccessible::List << "My cards" << false << false
                              << 10;
    QTest::newRow("turn notice") << int(TURN) << QAccessible::Notification << "Your turn" << false
                                 << false << 0;
}

void tst_TableAccessible::tableChildren()
{
    QFETCH(int, index);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, invisible);
    QFETCH(bool, active);
    QFETCH(int, children);

    deal();
    QAccessibleInterface *t = table();
    QVERIFY(t);
    QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Card table"));
    // Guards the enum: a child added to the table but not to the enum fails here, before an index
    // can point at the wrong object.
    QCOMPARE(t->childCount(), int(CHILDREN));
    QAccessibleInterface *c = t->child(index);
    QVERIFY(c && c->isValid());
    QCOMPARE(c->role(), role);
    QCOMPARE(c->text(QAccessible::Name), name);
    QCOMPARE(bool(c->state().invisible), invisible);
    QCOMPARE(bool(c->state().active), active);
    QCOMPARE(c->childCount(), children);
    // The tree holds together both ways: a reader walking up comes back to the table.
    QCOMPARE(c->parent(), t);
    QCOMPARE(t->indexOfChild(c), index);
    for (int i = 0; i < c->childCount(); ++i) {
        QCOMPARE(c->child(i)->parent(), c);
        QCOMPARE(c->indexOfChild(c->child(i)), i);
    }
}

void tst_TableAccessible::handIsAListOfCards_data()
{
    QTest::addColumn<bool>("myTurn");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("disabled");

    // The hand reads from left to right; only the turn's allowed cards can be played.
    QTest::newRow("first card, not allowed") << true << 0 << "seven of spades" << true;
    QTest::newRow("ace of spades, not allowed") << true << 2 << "ace of spades" << true;
    QTest::newRow("queen of hearts, allowed")
        << true << 7 << "queen of hearts, can be played" << false;
    QTest::newRow("last card, allowed") << true << 9 << "ace of hearts, can be played" << false;
    // The same ace as in the row above. Being in the allowed list is not enough: without the turn
    // it is disabled and loses the words "can be played".
    QTest::newRow("allowed but not my turn") << false << 9 << "ace of hearts" << true;
}

void tst_TableAccessible::handIsAListOfCards()
{
    QFETCH(bool, myTurn);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(bool, disabled);

    // When it is not the own turn, the 30 seconds go to the left seat, so somebody is still to
    // move.
    deal(myTurn ? 30 : 0, myTurn ? 0 : 30);
    Card::MYTURN = myTurn;
    QAccessibleInterface *hand = child(MY_HAND);
    QCOMPARE(hand->childCount(), TEN.size());
    QAccessibleInterface *card = hand->child(index);
    QVERIFY(card && card->isValid());
    QCOMPARE(card->role(), QAccessible::ListItem);
    QCOMPARE(card->text(QAccessible::Name), name);
    QCOMPARE(bool(card->state().disabled), disabled);
    QVERIFY(!card->state().invisible);
    QAccessibleActionInterface *actions = card->actionInterface();
    QVERIFY(actions);
    // The press action is offered exactly when the card is enabled, so a reader does not present a
    // play that would do nothing.
    QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), !disabled);
    QVERIFY(!card->rect().isEmpty());
}

void tst_TableAccessible::pressPlaysTheCard()
{
    deal();
    QAccessibleInterface *hand = child(MY_HAND);
    // Not allowed: the press does nothing.
    hand->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(_host->actions.isEmpty());
    QAccessibleActionInterface *queen = hand->child(7)->actionInterface();
    QCOMPARE(queen->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Play"));
    queen->doAction(QAccessibleActionInterface::pressAction());
    // The same action event as a drag onto the middle sends.
    QCOMPARE(_host->actions, (QList<QPair<QString, QString>>{{"PLAY", "Д♥"}}));
    // The play has emptied the allowed list that deal() filled, so no card stays playable while
    // the answer to the move is awaited.
    QVERIFY(!Card::ALLOWED);
}

void tst_TableAccessible::openSideHandAndTrick()
{
    // Set up by hand instead of through deal(), because this case needs an open side hand, two
    // cards in the trick, a talon and no game number.
    _deck->user(Deck::YOU)->setData(seat(0, ME, QString(), QString(), 0));
    _deck->user(Deck::LEFT)->setData(seat(1, LEFT_ID, QStringLiteral("6♥"), QString(), 0));
    _deck->user(Deck::RIGHT)->setData(seat(2, RIGHT_ID, QString(), QString(), 20));
    TableState s;
    s.seats[0].hand = QStringList{"7♠", "9♠"};
    s.seats[0].card = QStringLiteral("8♠");
    s.seats[1].hand = QStringList{"10♦", "Т♣"};
    s.seats[1].card = QStringLiteral("К♠");
    s.seats[2].ncards = 3;
    s.ntable = 2;
    _deck->updateCards(s);

    QAccessibleInterface *left = child(LEFT_SEAT);
    // An open hand turns into children of its seat, one per card. The right seat below has just a
    // number of cards, 3, so it has no children.
    QCOMPARE(left->childCount(), 2);
    QCOMPARE(left->child(0)->text(QAccessible::Name), QStringLiteral("ten of diamonds"));
    QCOMPARE(left->child(1)->text(QAccessible::Name), QStringLiteral("ace of clubs"));
    QCOMPARE(child(RIGHT_SEAT)->text(QAccessible::Name),
             QStringLiteral("VK77, 3 cards face down, to move"));
    QCOMPARE(child(RIGHT_SEAT)->childCount(), 0);
    QAccessibleInterface *middle = child(MIDDLE);
    QCOMPARE(middle->text(QAccessible::Name),
             QStringLiteral("Trick: Boris: king of spades, Anna: eight of spades. "
                            "Talon: 2 cards face down"));
    // Two trick cards and two talon cards. The trick comes first, so indexes 0 and 1 are the
    // played cards and index 2 is the first card of the talon.
    QCOMPARE(middle->childCount(), 4);
    QCOMPARE(middle->child(0)->text(QAccessible::Name), QStringLiteral("Boris: king of spades"));
    QCOMPARE(middle->child(2)->text(QAccessible::Name), QStringLiteral("face-down card"));
    QVERIFY(middle->child(0)->state().readOnly);
    QCOMPARE(child(TURN)->text(QAccessible::Name), QStringLiteral("VK77's turn"));
    // No game number yet: nothing to read there.
    QVERIFY(child(NUMBER)->state().invisible);
}

void tst_TableAccessible::bubbleIsSaidWithItsSeat()
{
    deal();
    auto bubble = std::make_unique<tarvola::table::Bubble>();
    tarvola::table::Bubble *b = bubble.get();
    // The deck takes over the bubble. The raw pointer b is kept beforehand, because the unique_ptr
    // is empty after the move and the test still has to set the text and hide it.
    _deck->setBubble(Deck::LEFT, std::move(bubble));
    b->setText(QStringLiteral("Hello"));
    QCOMPARE(child(LEFT_SEAT)->text(QAccessible::Name),
             QStringLiteral("Boris, bid pass, 9 cards face down, says: Hello"));
    // The other seats say nothing of it.
    QCOMPARE(child(MY_SEAT)->text(QAccessible::Name),
             QStringLiteral("Anna, bid 7 spades, tricks 3, to move"));
    b->hide();
    QCOMPARE(child(LEFT_SEAT)->text(QAccessible::Name),
             QStringLiteral("Boris, bid pass, 9 cards face down"));
}

void tst_TableAccessible::wordsInEachLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("mySeat");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("turn");

    QTest::newRow("ru_RU") << "ru_RU"
                           << "Игровой стол"
                           << "Anna, заявка 7 пик, взяток 3, ходит"
                           << "дама червей, можно сыграть"
                           << "Ваш ход";
    QTest::newRow("en_US") << "en_US"
                           << "Card table"
                           << "Anna, bid 7 spades, tricks 3, to move"
                           << "queen of hearts, can be played"
                           << "Your turn";
    QTest::newRow("de_DE") << "de_DE"
                           << "Spieltisch"
                           << "Anna, Gebot 7 Pik, Stiche 3, am Zug"
                           << "Herz Dame, spielbar"
                           << "Sie sind am Zug";
}

void tst_TableAccessible::wordsInEachLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, table);
    QFETCH(QString, mySeat);
    QFETCH(QString, card);
    QFETCH(QString, turn);

    // The tested locale stands first in the chain, with Russian behind it.
    Tarvola::texts().setLocaleChain({locale, QStringLiteral("ru_RU")});
    deal();
    // The local string named table hides the method of the same name, so this-> is needed to reach
    // it.
    QCOMPARE(this->table()->text(QAccessible::Name), table);
    QCOMPARE(child(MY_SEAT)->text(QAccessible::Name), mySeat);
    QCOMPARE(child(MY_HAND)->child(7)->text(QAccessible::Name), card);
    QCOMPARE(child(TURN)->text(QAccessible::Name), turn);
}

void tst_TableAccessible::turnIsAnnounced_data()
{
    QTest::addColumn<int>("turnSeat");
    QTest::addColumn<QString>("notice");

    QTest::newRow("own seat") << int(Deck::YOU) << "Your turn";
    QTest::newRow("left seat") << int(Deck::LEFT) << "Boris's turn";
    QTest::newRow("right seat") << int(Deck::RIGHT) << "VK77's turn";
    // -1 equals no seat, so all three records get 0 seconds and the notice must be empty and
    // invisible.
    QTest::newRow("nobody to move") << -1 << "";
}

void tst_TableAccessible::turnIsAnnounced()
{
    QFETCH(int, turnSeat);
    QFETCH(QString, notice);

    // A turn before, at a seat other than the one to come, so every row is a change.
    const int before = turnSeat == Deck::LEFT ? Deck::RIGHT : Deck::LEFT;
    // For the left row the earlier turn is at the right seat, for the other rows at the left seat.
    // Its events are then dropped, leaving those of the change alone.
    deal(0, before == Deck::LEFT ? 30 : 0, before == Deck::RIGHT ? 30 : 0);
    HEARD.clear();
    deal(turnSeat == Deck::YOU ? 30 : 0, turnSeat == Deck::LEFT ? 25 : 0,
         turnSeat == Deck::RIGHT ? 25 : 0);

    QAccessibleInterface *turn = child(TURN);
    QCOMPARE(turn->text(QAccessible::Name), notice);
    QCOMPARE(bool(turn->state().invisible), notice.isEmpty());
    QList<QAccessible::Event> onNotice;
    for (const Heard &h : HEARD)
        if (h.role == QAccessible::Notification)
            onNotice << h.type;
    // The order counts. The notice is renamed and hidden, then shown again if there is a turn to
    // tell. With nobody to move it stays hidden, so the show event is missing.
    QList<QAccessible::Event> expected{QAccessible::NameChanged, QAccessible::ObjectHide};
    if (!notice.isEmpty())
        expected << QAccessible::ObjectShow;
    QCOMPARE(onNotice, expected);
    // Exactly the seat to move is marked active, and both seats whose turn changed were renamed.
    for (int seat = Deck::YOU; seat <= Deck::RIGHT; ++seat) {
        // The loop runs over the deck's seat numbers, which differ from the order of the
        // accessible children, so each seat is mapped to its child index.
        const int index = seat == Deck::YOU ? MY_SEAT : seat == Deck::LEFT ? LEFT_SEAT : RIGHT_SEAT;
        QCOMPARE(bool(child(index)->state().active), seat == turnSeat);
    }
    // Adds 1 for each name change on a seat. With nobody to move just the seat that lost the turn
    // is renamed, giving 1; otherwise the seat that gained it makes 2.
    int renamedSeats = 0;
    for (const Heard &h : HEARD)
        renamedSeats += h.role == QAccessible::Grouping && h.type == QAccessible::NameChanged;
    QCOMPARE(renamedSeats, turnSeat < 0 ? 1 : 2);
}

void tst_TableAccessible::sameTurnIsNotAnnouncedAgain()
{
    deal();
    HEARD.clear();
    // The countdown ticking down in the next update is still the same turn.
    _deck->user(Deck::YOU)->setData(seat(0, ME, QStringLiteral("7♠"), QStringLiteral("[3]"), 29));
    // The same cards as in deal(), this time parsed from a message, so the path from JSON to the
    // table is covered too. Just the seconds differ, 29 instead of 30.
    _deck->updateCards(TableState::fromMessage(QJsonObject{
        {"users", QJsonArray{QJsonObject{{"pos", 0}, {"hand", QJsonArray::fromStringList(TEN)}},
                             QJsonObject{{"pos", 1}, {"ncards", 9}, {"card", "В♥"}},
                             QJsonObject{{"pos", 2}, {"ncards", 10}}}}}));
    for (const Heard &h : HEARD)
        QVERIFY2(h.role != QAccessible::Notification, qPrintable(h.name));
    QCOMPARE(child(TURN)->text(QAccessible::Name), QStringLiteral("Your turn"));
    // Watching a table, the bottom seat is somebody else's: his turn is no "your turn".
    Tarvola::ID = QStringLiteral("DE999");
    deal();
    QCOMPARE(child(TURN)->text(QAccessible::Name), QStringLiteral("Anna's turn"));
    QCOMPARE(child(MY_HAND)->text(QAccessible::Name), QStringLiteral("Anna's cards"));
    // The game screen names its player, signed in or not (practice).
    _deck->speech()->setOwnId(ME);
    // No new deal in between: the own id given to the speech object takes effect at the next
    // reading and wins over Tarvola::ID, which still names another player.
    QCOMPARE(child(TURN)->text(QAccessible::Name), QStringLiteral("Your turn"));
}

using Keys = QList<Qt::Key>;
using Events = QList<QAccessible::Event>;

void tst_TableAccessible::focusFollowsTheKeys_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<Events>("events");
    QTest::addColumn<int>("focused");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("lifted");

    QTest::newRow("Right from nothing: the first card")
        << Keys{Qt::Key_Right} << Events{QAccessible::Focus} << 0 << "seven of spades" << false;
    QTest::newRow("Left from nothing: the last card")
        << Keys{Qt::Key_Left} << Events{QAccessible::Focus} << 9 << "ace of hearts, can be played"
        << false;
    QTest::newRow("one step at a time")
        << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}
        << Events{QAccessible::Focus, QAccessible::Focus, QAccessible::Focus} << 2
        << "ace of spades" << false;
    // Left from nothing lands on index 9, the last card. Right has nowhere to go from there, so
    // two keys give a single focus event.
    QTest::newRow("at the end the focus stays, said once")
        << Keys{Qt::Key_Left, Qt::Key_Right} << Events{QAccessible::Focus} << 9
        << "ace of hearts, can be played" << false;
    QTest::newRow("Up lifts an allowed card: its state changes")
        << Keys{Qt::Key_Left, Qt::Key_Up} << Events{QAccessible::Focus, QAccessible::StateChanged}
        << 9 << "ace of hearts, can be played" << true;
    QTest::newRow("Up on a card not allowed changes nothing")
        << Keys{Qt::Key_Right, Qt::Key_Up} << Events{QAccessible::Focus} << 0 << "seven of spades"
        << false;
}

void tst_TableAccessible::focusFollowsTheKeys()
{
    QFETCH(Keys, keys);
    QFETCH(Events, events);
    QFETCH(int, focused);
    QFETCH(QString, name);
    QFETCH(bool, lifted);

    _deck->setKeyboardPlay(true);
    deal();
    // Drops what the deal itself announced, so the list compared below comes from the keys alone.
    HEARD.clear();
    for (const Qt::Key key : keys)
        QTest::keyClick(_deck, key);
    Events heard;
    for (const Heard &h : HEARD) {
        heard << h.type;
        QCOMPARE(h.role, QAccessible::ListItem);
    }
    QCOMPARE(heard, events);
    // last() needs a non-empty list. Every row expects at least one event, and the comparison
    // above ends the test if the counts differ.
    QCOMPARE(HEARD.last().name, name);
    QAccessibleInterface *hand = child(MY_HAND);
    // Checks the whole hand, not just the focused card, so a focus or a lift left behind on an
    // earlier card is caught.
    for (int i = 0; i < hand->childCount(); ++i) {
        const QAccessible::State st = hand->child(i)->state();
        QVERIFY(st.focusable);
        QCOMPARE(bool(st.focused), i == focused);
        QCOMPARE(bool(st.selected), i == focused && lifted);
    }
}

void tst_TableAccessible::focusPassesOnAfterAPlay()
{
    _deck->setKeyboardPlay(true);
    deal();
    QTest::keyClick(_deck, Qt::Key_Left);
    QTest::keyClick(_deck, Qt::Key_Return);
    QCOMPARE(_host->actions, (QList<QPair<QString, QString>>{{"PLAY", "Т♥"}}));
    HEARD.clear();
    TableState s;
    // The first nine cards of TEN: the ace just played, index 9, is gone. The focus has to move to
    // the new last card, index 8, the king of hearts.
    s.seats[0].hand = TEN.mid(0, 9);
    s.seats[1].ncards = 9;
    s.seats[2].ncards = 10;
    s.seats[0].card = QStringLiteral("Т♥");
    _deck->updateCards(s);
    QList<QString> focusedNames;
    for (const Heard &h : HEARD)
        if (h.type == QAccessible::Focus)
            focusedNames << h.name;
    // Exactly one focus event is expected: the reader hears the new card once, and no other card
    // on the way.
    QCOMPARE(focusedNames, QList<QString>{QStringLiteral("king of hearts")});
    QCOMPARE(child(MY_HAND)->childCount(), 9);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_TableAccessible)
#include "tst_TableAccessible.moc"
