// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace tarvola::table {

class Card;
class Deck;

/**
 * A part of the table that a screen reader sees as one object but that is no item of the
 * scene: the player's hand as a list, the middle (trick and talon), the game number and the
 * turn notice. It only anchors an accessible interface; TableSpeech owns it.
 */
class TableNode : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Hand, Middle, Number, Turn };

    TableNode(Kind kind, QObject *parent) : QObject(parent), _kind(kind) {}
    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

/**
 * What the table says to a screen reader: the words for each card, seat and the middle, and
 * whose turn it is. Made by the table component as its child and alive as long as it. After
 * every table update it compares what it would say with what it said before and sends the
 * accessibility events for what changed.
 *
 * The change of turn is the one thing announced without the player asking. Qt 6.4 has no
 * announcement event (that came with 6.8), so the turn is the name of an object of the
 * notification role; a new turn renames it and shows it again (NameChanged, then ObjectHide and
 * ObjectShow, which reach AT-SPI as a change of "showing" on a notification, the way desktop
 * notifications are spoken). Focus stays where the player left it, on the hand or elsewhere.
 */
class TableSpeech : public QObject
{
    Q_OBJECT
public:
    explicit TableSpeech(Deck *deck);

    Deck *deck() const { return _deck; }
    TableNode *node(TableNode::Kind kind) const { return _nodes[size_t(kind)]; }

    /**
     * The id of the player who uses the program, set by the game screen: his turn is "your
     * turn". Until set, the signed-in player's id (Tarvola::ID) serves.
     */
    void setOwnId(const QString &id) { _ownId = id; }

    /** The seat whose player is to move (his countdown runs), or -1. */
    int turnSeat() const;
    /** "Your turn", "Anna's turn", or empty while nobody is to move. */
    QString turnText() const;
    /** A seat's player, bid, tricks and whether he is to move; "Empty seat" for an empty one. */
    QString seatText(int seat) const;
    /** The player's name in a seat: the directory's name, else his id. */
    QString playerName(int seat) const;
    /** A card as the reader says it: words, who played it, whether it can be played now. */
    QString cardText(const Card *card) const;
    /** The trick in the middle and, while there is one, the talon. */
    QString middleText() const;
    QString numberText() const;
    /** The bottom hand: "My cards", or whose they are while the player only watches. */
    QString handText() const;

    /** Where a card belongs: a seat's hand (YOU, LEFT, RIGHT), the trick, or the table. */
    enum class Place { Hand, Trick, Table, None };
    Place placeOf(const Card *card, int *seat = nullptr) const;
    /** The visible cards of a hand, left to right; of the middle, the trick then the talon. */
    QList<Card *> handCards(int seat) const;
    QList<Card *> middleCards() const;

    /** Called by the table after each update: renews the turn and tells what changed. */
    void handleUpdate();
    /**
     * Called by the table after a key moved its focus over the hand or lifted a card: the
     * reader's focus follows the ring, so each card is said as the arrows reach it.
     */
    void handleFocus();
    /** The card of the hand in the keyboard's focus, or null. */
    Card *focusedCard() const;

    /**
     * Where the events go: QAccessible::updateAccessibility unless replaced. Qt drops events
     * before its own update handler while no platform reader is active, as on the offscreen
     * platform, so a test that stands in for the reader takes them here; nullptr restores.
     */
    using EventSink = void (*)(QAccessibleEvent *event);
    static void setEventSink(EventSink sink);

private:
    /** The bottom seat is the player's own. */
    bool ownsBottomSeat() const;

    Deck *_deck = nullptr;
    std::array<TableNode *, 4> _nodes{};
    QString _ownId;
    QString _turn;
    std::array<QString, 3> _seats;
    QString _middle;
    std::array<QStringList, 3> _hands;
    Card *_focused = nullptr;
    bool _focusedLifted = false;
};

} // namespace tarvola::table
