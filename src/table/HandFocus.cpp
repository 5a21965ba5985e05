// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "HandFocus.h"

#include "Card.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tarvola::table {

namespace {
const QRectF CARD_RECT(-qreal(Card::W) / 2, -qreal(Card::H) / 2, Card::W, Card::H);
constexpr qreal RING_PX = 3;
} // namespace

// Dark blue reads on the white card as well as on the green felt.
const QColor FocusRing::COLOR(0x1a4fd6);

FocusRing::FocusRing()
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Over the card's picture.
    setZValue(1);
}

QRectF FocusRing::boundingRect() const
{
    // Half the pen lies outside the card: a tenth of a card is room enough at any scale.
    return CARD_RECT.adjusted(-Card::W / 10.0, -Card::W / 10.0, Card::W / 10.0, Card::W / 10.0);
}

void FocusRing::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    // So many logical pixels wide however large the card and dense the screen.
    const QTransform &t = p->worldTransform();
    const qreal scale = std::max<qreal>(0.01, std::hypot(t.m11(), t.m12()));
    QPen pen(COLOR, RING_PX / scale);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(CARD_RECT, 7, 7);
}

HandFocus::HandFocus(QList<Card *> hand) : _hand(std::move(hand)), _ring(new FocusRing)
{
    _ring->hide();
    // The cards of a hand lie one apart: half a step over the top one is above them all and
    // below whatever the table stacks over the hand.
    for (const Card *c : _hand)
        _raisedZ = std::max(_raisedZ, c->zValue() + 0.5);
}

HandFocus::~HandFocus() = default;

Card *HandFocus::card() const
{
    return _slot >= 0 ? _hand.at(_slot) : nullptr;
}

int HandFocus::shown(int from, int step) const
{
    for (int i = from; i >= 0 && i < _hand.size(); i += step)
        if (_hand.at(i)->isVisible())
            return i;
    return -1;
}

bool HandFocus::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = key == Qt::Key_Right ? 1 : -1;
        int next = -1;
        if (_slot < 0)
            next = step > 0 ? shown(0, 1) : shown(int(_hand.size()) - 1, -1);
        else
            next = shown(_slot + step, step);
        if (next < 0)
            return _slot >= 0; // at an end the focus stays
        focus(next);
        return true;
    }
    case Qt::Key_Up:
        if (!card())
            return false;
        card()->liftByKey();
        return true;
    case Qt::Key_Down:
        if (!card())
            return false;
        if (card()->isLifted())
            Card::lowerLifted();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!card())
            return false;
        card()->playByKey();
        return true;
    default:
        return false;
    }
}

void HandFocus::focus(int slot)
{
    if (slot == _slot)
        return;
    if (Card *old = card()) {
        // A card lifted by the keyboard goes down when the focus leaves it.
        if (old->isLifted())
            Card::lowerLifted();
        old->setZValue(_restZ);
    }
    _slot = slot;
    Card *c = card();
    if (!c) {
        _ring->hide();
        _ring->setParentItem(nullptr);
        if (_ring->scene())
            _ring->scene()->removeItem(_ring.get());
        return;
    }
    _restZ = c->zValue();
    c->setZValue(_raisedZ);
    _ring->setParentItem(c);
    _ring->show();
}

void HandFocus::clear()
{
    focus(-1);
}

void HandFocus::follow()
{
    if (_slot < 0 || _hand.at(_slot)->isVisible())
        return;
    int next = shown(_slot + 1, 1);
    if (next < 0)
        next = shown(_slot - 1, -1);
    focus(next);
}

} // namespace tarvola::table
