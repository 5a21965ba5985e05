// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TableSpeech.h"

#include "Bubble.h"
#include "Card.h"
#include "Deck.h"
#include "DeckAccessible.h"
#include "HandFocus.h"
#include "User.h"
#include "app/CardWords.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "protocol/JsonInt.h"

#include <QAccessible>

#include <algorithm>

namespace tarvola::table {

using app::CardWords;
using app::Tarvola;

namespace {

// Puts the state of the table into words for a screen reader and reports when those words change.
// The text methods read the deck and its seats afresh at each call and take their phrases from
// Tarvola::text by key. handleUpdate() compares the results with those kept from the previous
// call, sends events for the differences and finishes with handleFocus(). Events go to the sink if
// one is set, otherwise to Qt.
QString text(const char *key)
{
    return Tarvola::text(QString::fromLatin1(key));
}

// Reduces a hand to its codes in order, so that a later comparison notices both a changed card and
// a changed order.
QStringList codes(const QList<Card *> &cards)
{
    QStringList out;
    for (const Card *c : cards)
        out << c->str();
    return out;
}

// One sink serves the whole process, not a single TableSpeech.
TableSpeech::EventSink SINK = nullptr;

void send(QObject *object, QAccessible::Event type)
{
    // The event lives on the stack, so a sink must not keep its pointer after returning.
    QAccessibleEvent event(object, type);
    if (SINK)
        SINK(&event);
    else
        QAccessible::updateAccessibility(&event);
}

} // namespace

TableSpeech::TableSpeech(Deck *deck) : QObject(deck), _deck(deck)
{
    DeckAccessible::install();
    // The value of the kind is the index into _nodes. A kind left out of this list would leave
    // node() returning null for it.
    for (const TableNode::Kind kind : {TableNode::Kind::Hand, TableNode::Kind::Middle,
                                       TableNode::Kind::Number, TableNode::Kind::Turn})
        _nodes[size_t(kind)] = new TableNode(kind, this);
}

// Takes the first visible seat, counting from YOU to RIGHT, whose record holds a running time. It
// reads the record and not the seat's own ticking bar, so the answer changes with new data and not
// with each second.
int TableSpeech::turnSeat() const
{
    for (int seat = Deck::YOU; seat <= Deck::RIGHT; ++seat) {
        const User *user = _deck->user(seat);
        if (!user || !user->isVisible() || !user->data())
            continue;
        // The seat's countdown is the server's word for whose move it is.
        const int act = protocol::JsonInt::toInt(user->data()->value(QLatin1String("act")));
        // The same range as User::setAct() accepts for a countdown.
        if (act >= 1 && act <= User::MAX_TIMER)
            return seat;
    }
    return -1;
}

QString TableSpeech::turnText() const
{
    const int seat = turnSeat();
    if (seat < 0)
        return QString();
    if (seat == Deck::YOU && ownsBottomSeat())
        return text("a11y.turn_you");
    return text("a11y.turn").arg(playerName(seat));
}

bool TableSpeech::ownsBottomSeat() const
{
    // The bottom seat is the player's own only while he plays, not while he watches.
    const QString own = _ownId.isEmpty() ? Tarvola::ID : _ownId;
    // Without the isEmpty() test an unknown own id would match a seat that has no player.
    return !own.isEmpty() && _deck->user(Deck::YOU)->userid() == own;
}

QString TableSpeech::handText() const
{
    const User *bottom = _deck->user(Deck::YOU);
    // Another player's name is used only when a visible bottom seat has a valid player who is not
    // the user; otherwise the general words serve.
    if (ownsBottomSeat() || !bottom->isVisible() || !app::Util::isValid(bottom->userid()))
        return text("a11y.my_cards");
    return text("a11y.seat_cards").arg(playerName(Deck::YOU));
}

QString TableSpeech::playerName(int seat) const
{
    const User *user = _deck->user(seat);
    if (!user)
        return QString();
    // A name made only of blanks counts as missing, and the id is spoken instead.
    if (const DirectoryRecord *record = User::cachedUser(user->userid());
        record && !record->name.trimmed().isEmpty())
        return record->name.trimmed();
    return user->userid();
}

// Gathers the parts in a fixed order and joins them with commas. handleUpdate() compares the whole
// sentence, so a change in any part renames the seat for the reader.
QString TableSpeech::seatText(int seat) const
{
    const User *user = _deck->user(seat);
    if (!user || !user->isVisible() || !app::Util::isValid(user->userid()))
        return text("a11y.seat_empty");
    QStringList parts{playerName(seat)};
    if (!user->bid().trimmed().isEmpty())
        parts << text("a11y.seat_bid").arg(CardWords::bid(user->bid()));
    if (user->trixVisible()) {
        QString trix = user->trix().trimmed();
        // The server writes a count as "[3]"; the brackets are not worth speaking.
        if (trix.startsWith(QLatin1Char('[')) && trix.endsWith(QLatin1Char(']')))
            trix = trix.mid(1, trix.size() - 2);
        parts << text("a11y.seat_tricks").arg(trix);
    }
    // Open cards are the seat's children; closed ones are only counted.
    const QList<Card *> hand = handCards(seat);
    const auto closed = std::count_if(hand.begin(), hand.end(),
                                      [](const Card *c) { return !app::Util::isValid(c->str()); });
    // A closed card is visible but has no valid code, so only the number of such cards can be
    // told.
    if (closed > 0)
        parts << text("a11y.closed_cards").arg(closed);
    if (user->dark())
        parts << text("a11y.seat_away");
    // A chat line in the seat's bubble, for as long as the bubble shows it.
    const QGraphicsItem *item = _deck->bubble(seat);
    if (const auto *bubble =
            item ? qobject_cast<const Bubble *>(item->toGraphicsObject()) : nullptr;
        bubble && bubble->isVisible() && !bubble->text().trimmed().isEmpty())
        parts << text("a11y.seat_says").arg(bubble->text().trimmed());
    if (turnSeat() == seat)
        parts << text("a11y.seat_turn");
    return parts.join(QStringLiteral(", "));
}

QString TableSpeech::cardText(const Card *card) const
{
    const QString words =
        app::Util::isValid(card->str()) ? CardWords::card(card->str()) : text("a11y.card_closed");
    int seat = -1;
    // placeOf() sets the seat for cards of a trick or a hand only; for the others it stays -1 and
    // is not used.
    switch (placeOf(card, &seat)) {
    case Place::Trick:
        return text("a11y.played_by").arg(words, playerName(seat));
    case Place::Hand:
        // Whether a card can be played is mentioned only while it lies in a hand.
        return card->mayBePlayed() ? text("a11y.card_playable").arg(words) : words;
    case Place::Table:
    case Place::None:
        break;
    }
    return words;
}

QString TableSpeech::middleText() const
{
    QStringList trick;
    // The order follows the seats and not the order of play. middleCards() uses the same one, so
    // the sentence and the list of cards agree.
    for (const int seat : {Deck::LEFT, Deck::YOU, Deck::RIGHT}) {
        const Card *card = _deck->trickCard(seat);
        if (card && card->isVisible())
            trick << cardText(card);
    }
    QString out = trick.isEmpty() ? text("a11y.trick_empty")
                                  : text("a11y.trick") + QStringLiteral(": ") +
                                        trick.join(QStringLiteral(", "));
    QStringList talon;
    int closed = 0;
    for (const Card *card : _deck->hand(Deck::TABLE)) {
        if (!card->isVisible())
            continue;
        if (app::Util::isValid(card->str()))
            talon << CardWords::card(card->str());
        else
            ++closed;
    }
    if (closed > 0)
        talon << text("a11y.closed_cards").arg(closed);
    // With no visible cards on the table the talon is not mentioned at all.
    if (!talon.isEmpty())
        out += QStringLiteral(". ") + text("a11y.talon") + QStringLiteral(": ") +
               talon.join(QStringLiteral(", "));
    return out;
}

QString TableSpeech::numberText() const
{
    QString number = _deck->gameNumber();
    // A number such as "#123" is spoken as 123; only a leading sign is dropped.
    if (number.startsWith(QLatin1Char('#')))
        number.remove(0, 1);
    return number.isEmpty() ? QString() : text("a11y.game_number").arg(number);
}

// Looks through each seat's trick card and hand, then the table. The card must not be null, since
// it would equal the null of a seat without a card in the trick.
TableSpeech::Place TableSpeech::placeOf(const Card *card, int *seat) const
{
    for (int s = Deck::YOU; s <= Deck::RIGHT; ++s) {
        // Tested before the hand of the same seat, so a card found in both counts as played.
        if (_deck->trickCard(s) == card) {
            if (seat)
                *seat = s;
            return Place::Trick;
        }
        // The const is cast away only because the list holds non-const pointers; the card is just
        // looked up.
        if (_deck->hand(s).contains(const_cast<Card *>(card))) {
            if (seat)
                *seat = s;
            return Place::Hand;
        }
    }
    if (_deck->hand(Deck::TABLE).contains(const_cast<Card *>(card)))
        return Place::Table;
    return Place::None;
}

// Returns only visible cards, sorted by oldX(). The sort is stable, so cards with equal positions
// keep their slot order and the codes compared in handleUpdate() do not flicker.
QList<Card *> TableSpeech::handCards(int seat) const
{
    QList<Card *> out;
    for (Card *card : _deck->hand(seat))
        if (card->isVisible())
            out << card;
    // Slots keep the gaps of played cards; the reader goes by where the cards lie.
    std::stable_sort(out.begin(), out.end(),
                     [](const Card *a, const Card *b) { return a->oldX() < b->oldX(); });
    return out;
}

QList<Card *> TableSpeech::middleCards() const
{
    QList<Card *> out;
    for (const int seat : {Deck::LEFT, Deck::YOU, Deck::RIGHT}) {
        Card *card = _deck->trickCard(seat);
        if (card && card->isVisible())
            out << card;
    }
    // These keep the deck's slot order; unlike in handCards(), nothing is sorted.
    for (Card *card : _deck->hand(Deck::TABLE))
        if (card->isVisible())
            out << card;
    return out;
}

void TableSpeech::setEventSink(EventSink sink)
{
    SINK = sink;
}

// Stores the new words whether or not a reader is listening, so one that starts later hears only
// what changes from then on. At the first call the stored words are empty, and everything that has
// words counts as changed.
void TableSpeech::handleUpdate()
{
    const QString turn = turnText();
    // Without a reader nobody listens: the words are only kept for the next comparison.
    const bool active = SINK || QAccessible::isActive();
    if (turn != _turn) {
        _turn = turn;
        if (active) {
            TableNode *notice = node(TableNode::Kind::Turn);
            send(notice, QAccessible::NameChanged);
            send(notice, QAccessible::ObjectHide);
            // When nobody is to move, the notice is renamed and hidden but not shown again.
            if (!turn.isEmpty())
                send(notice, QAccessible::ObjectShow);
        }
    }
    for (int seat = Deck::YOU; seat <= Deck::RIGHT; ++seat) {
        const QString said = seatText(seat);
        if (said != _seats[size_t(seat)]) {
            _seats[size_t(seat)] = said;
            if (active)
                send(_deck->user(seat), QAccessible::NameChanged);
        }
        // Compared apart from the sentence, because seatText() does not name open cards: swapping
        // one open card for another would leave it unchanged.
        const QStringList hand = codes(handCards(seat));
        if (hand != _hands[size_t(seat)]) {
            _hands[size_t(seat)] = hand;
            // The bottom hand has a node of its own, while the cards of other seats belong to the
            // seat itself. The cast gives both branches of the conditional a common type.
            if (active)
                send(seat == Deck::YOU ? static_cast<QObject *>(node(TableNode::Kind::Hand))
                                       : _deck->user(seat),
                     QAccessible::ObjectReorder);
        }
    }
    const QString middle = middleText();
    if (middle != _middle) {
        _middle = middle;
        if (active)
            send(node(TableNode::Kind::Middle), QAccessible::NameChanged);
    }
    // A played card's focus passes to a neighbour with the update.
    handleFocus();
}

// Null while keyboard play is off, even if a focus object exists.
Card *TableSpeech::focusedCard() const
{
    return _deck->keyboardPlay() && _deck->handFocus() ? _deck->handFocus()->card() : nullptr;
}

void TableSpeech::handleFocus()
{
    Card *card = focusedCard();
    const bool lifted = card && card->isLifted();
    const bool moved = card != _focused;
    // Moving to a card that is already lifted counts as a move only, so the reader gets one event
    // and not two.
    const bool liftChanged = !moved && lifted != _focusedLifted;
    // Remembered before the test for a reader, so the next comparison starts from the present
    // state. The stored pointer is only compared, never followed.
    _focused = card;
    _focusedLifted = lifted;
    if (!card || !(SINK || QAccessible::isActive()))
        return;
    if (moved) {
        send(card, QAccessible::Focus);
    } else if (liftChanged) {
        // This names the flag that changed, not its new value; the reader asks the card for that.
        QAccessible::State changed;
        changed.selected = true;
        // Built here because send() makes plain events, which cannot carry a changed state.
        QAccessibleStateChangeEvent event(card, changed);
        if (SINK)
            SINK(&event);
        else
            QAccessible::updateAccessibility(&event);
    }
}

} // namespace tarvola::table
