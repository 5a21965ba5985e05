// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsItem>
#include <QList>

#include <memory>

namespace tarvola::table {

class Card;

/** The ring drawn around the card that has the keyboard's focus; a child of that card. */
class FocusRing : public QGraphicsItem
{
public:
    enum { Type = UserType + 5 };
    static const QColor COLOR;

    FocusRing();

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

/**
 * Keyboard play over the player's own hand: Left and Right move a focus over the shown cards,
 * Up lifts the focused card and Down lowers it, Enter plays it as a drop on the middle would.
 * The focused card wears a ring and lies above its neighbours. Owned by the table, which hands
 * it its hand's cards; nothing is focused until a key asks for it.
 */
class HandFocus
{
public:
    /** Over these cards, in slot order; they outlive the focus. */
    explicit HandFocus(QList<Card *> hand);
    ~HandFocus();
    HandFocus(const HandFocus &) = delete;
    HandFocus &operator=(const HandFocus &) = delete;

    /** Acts on one key; false for a key it leaves to others (and for any key with no cards). */
    bool handleKey(int key);
    /** Takes the focus and the ring away: the player went back to the pointer. */
    void clear();
    /** After the hand changed: a focused card that went gives the focus to a neighbour. */
    void follow();

    /** The focused card, or null. */
    Card *card() const;
    FocusRing *ring() const { return _ring.get(); }

private:
    void focus(int slot);
    /** The next shown slot from this one in a direction, or -1. */
    int shown(int from, int step) const;

    QList<Card *> _hand;
    int _slot = -1;
    qreal _restZ = 0;
    qreal _raisedZ = 0;
    // Owned here and lent to the focused card as a child, so it goes before the cards do.
    std::unique_ptr<FocusRing> _ring;
};

} // namespace tarvola::table
