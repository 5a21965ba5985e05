// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Deck.h"

#include "Bubble.h"
#include "Card.h"
#include "CardPixmaps.h"
#include "Felt.h"
#include "HandFocus.h"
#include "TableSpeech.h"
#include "User.h"
#include "app/ComfortOptions.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/Navigator.h"
#include "protocol/JsonInt.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace tarvola::table {

using app::Tarvola;
using app::Util;

const QHash<QString, int> Deck::OFFSET{
    {QStringLiteral("♠"), 0},
    {QStringLiteral("♦"), 1},
    {QStringLiteral("♣"), 2},
    {QStringLiteral("♥"), 3},
};

namespace {

// Stacking order, bottom to top.
constexpr qreal Z_FELT = 0;
constexpr qreal Z_NUMBER = 2;
constexpr qreal Z_MIDDLE = 3;
constexpr qreal Z_HANDS = 10; // 38 hand and table cards from here
constexpr qreal Z_TRICK = 60; // trick cards of LEFT, YOU, RIGHT
constexpr qreal Z_SEATS = 70;
constexpr qreal Z_BUBBLES = 80;
constexpr int NUMBER_PX = 32;
// Room kept between neighbours that must not touch.
constexpr qreal GAP = 2;

/** How far below (or above) its centre a card at this scale and rotation reaches. */
qreal reach(qreal scale, qreal degrees)
{
    const qreal a = std::abs(qDegreesToRadians(degrees));
    return Card::H * scale / 2 * std::cos(a) + Card::W * scale / 2 * std::sin(a);
}

int intOf(const QJsonValue &v)
{
    return protocol::JsonInt::toInt(v);
}

std::optional<QStringList> listOf(const QJsonValue &v)
{
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &e : v.toArray())
        out << e.toString();
    return out;
}

std::optional<QString> codeOf(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

} // namespace

TableState TableState::fromMessage(const QJsonObject &message)
{
    TableState state;
    std::array<QJsonObject, 3> records;
    for (const QJsonValue &entry : message.value(QLatin1String("users")).toArray()) {
        const QJsonObject record = entry.toObject();
        const QJsonValue pos = record.value(QLatin1String("pos"));
        const qint64 p = pos.isUndefined() || pos.isNull() ? 0 : qint64(intOf(pos));
        if (p < 0 || p >= 3)
            continue;
        records[size_t(p)] = record;
    }
    for (size_t i = 0; i < 3; ++i) {
        const QJsonObject &r = records[i];
        state.seats[i].ncards = intOf(r.value(QLatin1String("ncards")));
        state.seats[i].hand = listOf(r.value(QLatin1String("hand")));
        state.seats[i].card = codeOf(r.value(QLatin1String("card")));
        const QJsonValue prev = r.value(QLatin1String("prev"));
        if (state.from < 0 && prev.isArray() && prev.toArray().size() == 2)
            state.from = int(i);
    }
    state.ntable = intOf(message.value(QLatin1String("ntable")));
    state.table = listOf(message.value(QLatin1String("table")));
    return state;
}

Deck::Deck(QWidget *parent) : QGraphicsView(parent)
{
    // First: the view's own accessible name already asks Qt for its interface.
    _speech = new TableSpeech(this);
    _scene = new QGraphicsScene(this);
    // A few dozen items that move all the time: no spatial index to keep up to date.
    _scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(_scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setBackgroundBrush(Felt::TEXTURE);
    // The background brush covers every exposed pixel before the felt is laid over it, so the
    // viewport's own fill with the palette would only paint the same pixels once more.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(Tarvola::text(QStringLiteral("a11y.table")));
    _talonHigher = Tarvola::SO().flag(QStringLiteral("TALON_HIGHER"));
    build();
    _focus = std::make_unique<HandFocus>(_hand[YOU]);
    setSize(QSizeF(800, 825));
}

Deck::~Deck()
{
    if (Card::MIDDLE == _middle)
        Card::MIDDLE = nullptr;
}

void Deck::build()
{
    _felt = new Felt;
    _felt->setZValue(Z_FELT);
    _scene->addItem(_felt);

    _tf = new QGraphicsSimpleTextItem;
    _tf->setFont(Tarvola::font(NUMBER_PX, true));
    _tf->setBrush(QColor(0x999999));
    _tf->setZValue(Z_NUMBER);
    _tf->setAcceptedMouseButtons(Qt::NoButton);
    _scene->addItem(_tf);

    _middle = new QGraphicsRectItem;
    _middle->setPen(QPen(QColor(0, 0, 0, 0), 1));
    _middle->setBrush(Qt::NoBrush);
    _middle->setZValue(Z_MIDDLE);
    _middle->setAcceptedMouseButtons(Qt::NoButton);
    _scene->addItem(_middle);
    Card::MIDDLE = _middle;

    qreal z = Z_HANDS;
    const int slots[4] = {HAND_SLOTS, HAND_SLOTS, HAND_SLOTS, TABLE_SLOTS};
    for (int seat = YOU; seat <= TABLE; ++seat) {
        for (int i = 0; i < slots[seat]; ++i) {
            auto *card = new Card;
            card->setZValue(z++);
            _scene->addItem(card);
            _hand[seat].append(card);
        }
    }
    const int trickOrder[3] = {LEFT, YOU, RIGHT};
    for (int k = 0; k < 3; ++k) {
        auto *card = new Card;
        card->setZValue(Z_TRICK + k);
        _scene->addItem(card);
        _card[trickOrder[k]] = card;
    }
    const int seatOrder[3] = {YOU, LEFT, RIGHT};
    for (int k = 0; k < 3; ++k) {
        const int seat = seatOrder[k];
        auto *user = new User;
        user->setZValue(Z_SEATS + k);
        user->hide();
        _scene->addItem(user);
        _user[seat] = user;
        connect(user, &User::tapped, this, [this, seat] { toggleInfo(seat); });
    }
}

QList<Card *> Deck::allCards() const
{
    QList<Card *> all;
    for (const auto &h : _hand)
        all += h;
    all << _card[LEFT] << _card[YOU] << _card[RIGHT];
    return all;
}

void Deck::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    setSize(QSizeF(viewport()->size()));
}

void Deck::setSize(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    if (w <= 0 || h <= 0)
        return;
    _size = size;
    _scene->setSceneRect(0, 0, w, h);

    _a = w / 16;
    _b = h / 11;
    // _p, _q and _r, the own hand's parabola, are set with the hand below.
    const qreal S = std::min(2 * _a / 100, 2 * _b / 150);
    Card::SCALE = S;
    for (Card *card : allCards())
        card->setRestScale(S);
    // Render the pictures at the new size now rather than on the first frame of a flight.
    const qreal dpr = devicePixelRatioF();
    CardPixmaps::warm(QSize(qRound(Card::W * S * dpr), qRound(Card::H * S * dpr)));

    _felt->setSize(size);

    const qreal ch = Card::H * S / 2;
    const qreal sh = h / 5;
    // Side rows start under the top seats.
    _sideTop = sh + GAP + ch;
    // Large cards take the largest factor up to LARGE at which the hand still fits.
    for (int step = 0;; ++step) {
        const qreal k = _largeCards ? std::max<qreal>(1, LARGE - LARGE_STEP * step) : 1;
        if (layOwnHand(k) || k <= 1)
            break;
    }
    if (_ownScale != S) {
        for (Card *card : _hand[YOU])
            card->setRestScale(_ownScale);
        CardPixmaps::warm(
            QSize(qRound(Card::W * _ownScale * dpr), qRound(Card::H * _ownScale * dpr)));
    }

    const qreal sw = std::floor((w - _a) / 2);
    _user[YOU]->setPos((w - sw) / 2, h - _ownSeatHeight);
    _user[YOU]->setSize(QSizeF(sw, _ownSeatHeight));
    _user[LEFT]->setPos(0, 0);
    _user[RIGHT]->setPos(w - sw, 0);
    _user[LEFT]->setSize(QSizeF(sw, sh));
    _user[RIGHT]->setSize(QSizeF(sw, sh));

    // Side rows: four by suit, from under the top seats down to the own hand, never closer
    // than a third of a card so that every rank stays readable.
    _rowStep = std::clamp((_ownTop - GAP - ch - _sideTop) / 3, ch * 2 / 3, _b);
    _numberTop = sh;

    layoutBubbles();

    _middle->setRect(w / 2 - S * 100 / 4, h / 2 - 2 * S * 150, S * 100 / 2, 7 * S * 150 / 4);

    const qreal D = _talonHigher ? 3 : 2;
    _endX[YOU] = w / 2;
    _endY[YOU] = h / 2;
    _endRot[YOU] = Util::randRange(-4, 4);
    _startX[YOU] = w / 2;
    _startY[YOU] = h / 2 + 150;
    _startRot[YOU] = Util::randRange(-4, 4);

    _endX[LEFT] = w / 2 - S * 100 / 2;
    _endY[LEFT] = h / 2 - S * 150 / 4;
    _endRot[LEFT] = Util::randRange(0, 10);
    _startX[LEFT] = _endX[LEFT] - 150;
    _startY[LEFT] = _endY[LEFT];
    _startRot[LEFT] = Util::randRange(-10, 10);

    _endX[RIGHT] = w / 2 + S * 100 / 2;
    _endY[RIGHT] = h / 2 - S * 150 / 4;
    _endRot[RIGHT] = Util::randRange(-10, 0);
    _startX[RIGHT] = _endX[RIGHT] + 150;
    _startY[RIGHT] = _endY[RIGHT];
    _startRot[RIGHT] = Util::randRange(-10, 10);

    _endX[TABLE] = w / 2 - S * 100 / 3;
    _endY[TABLE] = h / D - 3 * S * 150 / 4;
    _endRot[TABLE] = Util::randRange(-2, 6);
    _startX[TABLE] = w / 2 + S * 100 / 3;
    _startY[TABLE] = h / D - S * 150 / 2;
    _startRot[TABLE] = Util::randRange(-6, 2);
    // The game number goes between the top seats and the talon, where no card ever lies.
    _numberBottom = std::min(_endY[TABLE], _startY[TABLE]) - reach(S, 6);
    setGameNumber(gameNumber().mid(1));

    placeAll();
}

bool Deck::layOwnHand(qreal k)
{
    const qreal w = _size.width();
    const qreal h = _size.height();
    const qreal S = Card::SCALE;
    _ownScale = S * k;
    // The own hand lies on its parabola with the lowest corner of its lowest card just above
    // the player's seat, and its cards' tops below the player's trick card. The seat takes what
    // height is left between them, from a twelfth to a fifth of the table.
    // The step closes up where the fanned end cards would reach past the table's sides.
    const auto across = [&](qreal degrees) {
        const qreal a = std::abs(qDegreesToRadians(degrees));
        return Card::W * _ownScale / 2 * std::cos(a) + Card::H * _ownScale / 2 * std::sin(a);
    };
    // Larger cards lie on a flatter arc, so the hand grows less in height than its cards.
    const qreal rise = _b / k;
    _p = 4 * rise / (w * w);
    _q = -_p * w;
    const qreal half = (w - _a) / 2;
    _ownStep = std::min(
        {w / 13, S * 100, (half - across(-20) - GAP) / 5, (w - half - across(24) - GAP) / 6});
    const qreal t = _ownStep;
    const qreal m = (w - 12 * t - _a) / 2;
    qreal lowest = -1e9, highest = 1e9; // relative to the parabola's ends
    for (int i = 0; i < HAND_SLOTS; ++i) {
        const qreal x = m + t * (i + 1);
        const qreal y = _p * x * x + _q * x;
        lowest = std::max(lowest, y + reach(_ownScale, 4 * (i - 5)));
        highest = std::min(highest, y - reach(_ownScale, 4 * (i - 5)));
    }
    const qreal trickBottom = h / 2 + reach(S, 4);
    const qreal room = h - trickBottom - (lowest - highest) - 2 * GAP;
    _ownSeatHeight = std::clamp(room, h / 12, h / 5);
    _r = h - _ownSeatHeight - GAP - lowest;
    _ownTop = _r + highest;
    // Fits: clear of the trick card over the smallest seat, and the side hands' four rows
    // (each at least two thirds of a card below the last) still above it.
    const qreal sideBottom = _sideTop + 3 * Card::H * S / 2 + GAP;
    return room >= h / 12 && _ownTop >= sideBottom;
}

void Deck::setLargeCards(bool on)
{
    if (on == _largeCards)
        return;
    _largeCards = on;
    setSize(_size);
}

void Deck::layoutBubbles()
{
    const qreal w = _size.width();
    const qreal h = _size.height();
    const qreal aw = Tarvola::AVATAR_WIDTH;
    const qreal ah = Tarvola::AVATAR_HEIGHT;
    // The player's own bubble lies over his seat, never over his hand.
    const QPointF places[3] = {{w / 2 - Bubble::CENTER_X, h - _ownSeatHeight + 2},
                               {40, 1.25 * ah},
                               {w - 2 * aw, 1.25 * ah}};
    for (int seat = YOU; seat <= RIGHT; ++seat) {
        if (!_bubble[seat])
            continue;
        _bubble[seat]->setPos(places[seat]);
        // A bubble stays on the table, however long its line.
        if (auto *bubble = qgraphicsitem_cast<Bubble *>(_bubble[seat].get()))
            bubble->setBounds(QRectF(QPointF(0, 0), _size));
    }
}

void Deck::setBubble(int seat, std::unique_ptr<QGraphicsItem> item)
{
    if (seat < YOU || seat > RIGHT)
        return;
    _bubble[seat] = std::move(item);
    QGraphicsItem *bubble = _bubble[seat].get();
    if (!bubble)
        return;
    const int order[3] = {0, 1, 2}; // YOU, LEFT, RIGHT
    bubble->setZValue(Z_BUBBLES + order[seat]);
    if (bubble->scene() != _scene)
        _scene->addItem(bubble);
    layoutBubbles();
}

void Deck::setGameNumber(const QString &text)
{
    _tf->setText(text.isEmpty() ? QString() : QStringLiteral("#") + text);
    QRectF band(0, _numberTop, _size.width(), _numberBottom - _numberTop);
    QFont font = _tf->font();
    const int fit = int(band.height() / 1.3);
    if (fit >= int(Tarvola::MIN_TEXT)) {
        font.setPixelSize(std::min(NUMBER_PX, fit));
    } else {
        // No room above the talon: the middle of the table, as before.
        band = QRectF(0, _size.height() * 3 / 8, _size.width(), _size.height() / 4);
        font.setPixelSize(NUMBER_PX);
    }
    _tf->setFont(font);
    const QRectF r = _tf->boundingRect();
    _tf->setPos(band.center().x() - r.width() / 2, band.center().y() - r.height() / 2);
}

QString Deck::gameNumber() const
{
    return _tf->text();
}

void Deck::placeAll()
{
    for (Card *card : allCards())
        card->stopFlight();
    for (int seat = YOU; seat <= TABLE; ++seat)
        placeHand(seat);
    for (int seat = YOU; seat <= RIGHT; ++seat)
        _card[seat]->place(_endX[seat], _endY[seat], _endRot[seat]);
}

void Deck::hideAll()
{
    for (const auto &h : _hand)
        for (Card *card : h)
            card->hide();
    _focus->follow();
}

int Deck::countVisibleCards(const QList<Card *> &cards) const
{
    return int(
        std::count_if(cards.begin(), cards.end(), [](const Card *c) { return c->isVisible(); }));
}

void Deck::mousePressEvent(QMouseEvent *event)
{
    // The player went back to the pointer: the keyboard's ring goes.
    _focus->clear();
    QGraphicsView::mousePressEvent(event);
    if (!Card::LIFTED || event->button() != Qt::LeftButton)
        return;
    const QGraphicsItem *grabber = _scene->mouseGrabberItem();
    if (grabber && grabber->type() == Card::Type)
        return; // the card pressed judges the tap itself
    const QPointF at = mapToScene(event->position().toPoint());
    if (_middle->sceneBoundingRect().contains(at) && Card::confirmLifted())
        return;
    Card::lowerLifted();
}

void Deck::setKeyboardPlay(bool on)
{
    _keyboardPlay = on;
    if (!on)
        _focus->clear();
}

void Deck::keyPressEvent(QKeyEvent *event)
{
    if (!_keyboardPlay || (event->modifiers() & ~Qt::KeypadModifier)) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (_focus->handleKey(event->key())) {
        event->accept();
        _speech->handleFocus();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void Deck::updateCards(const TableState &state)
{
    // With reduced motion every card is laid where it ends, as after skipAnimation.
    if (app::ComfortOptions::reducedMotion())
        _animate = false;
    for (int seat = YOU; seat <= RIGHT; ++seat)
        updateCard(state.seats[size_t(seat)].card, seat);
    for (int seat = YOU; seat <= RIGHT; ++seat) {
        const TableState::Hand &h = state.seats[size_t(seat)];
        if (h.ncards > 0)
            mergeClosed(h.ncards, seat);
        else
            mergeOpened(h.hand, seat);
    }
    if (state.ntable > 0)
        mergeClosed(state.ntable, TABLE, state.from);
    else
        mergeOpened(state.table, TABLE);
    _animate = true;
    _focus->follow();
    _speech->handleUpdate();
}

void Deck::updateCards(int ncards0, const std::optional<QStringList> &hand0,
                       const std::optional<QString> &card0, int ncards1,
                       const std::optional<QStringList> &hand1, const std::optional<QString> &card1,
                       int ncards2, const std::optional<QStringList> &hand2,
                       const std::optional<QString> &card2, int ntable,
                       const std::optional<QStringList> &table, int from)
{
    TableState state;
    state.seats[0] = {ncards0, hand0, card0};
    state.seats[1] = {ncards1, hand1, card1};
    state.seats[2] = {ncards2, hand2, card2};
    state.ntable = ntable;
    state.table = table;
    state.from = from;
    updateCards(state);
}

void Deck::updateCard(const std::optional<QString> &code, int seat)
{
    Card *card = _card[seat];
    if (!code || code->isEmpty()) {
        card->hide();
        return;
    }
    if (card->isVisible() && card->str() == *code)
        return;
    card->setStr(*code);
    card->show();
    if (!_animate) {
        card->place(_endX[seat], _endY[seat], _endRot[seat]);
        return;
    }
    int others = 0;
    for (int s = YOU; s <= RIGHT; ++s)
        if (s != seat && _card[s]->isVisible())
            ++others;
    qreal rotation = 0;
    const QPointF origin = findCard(card, seat, &rotation);
    card->place(origin.x(), origin.y(), rotation);
    card->flyTo(_endX[seat], _endY[seat], _endRot[seat], FLIGHT_MS + FLIGHT_STEP_MS * others);
}

QPointF Deck::findCard(const Card *card, int seat, qreal *rotation) const
{
    const QList<Card *> &h = _hand[seat];
    for (qsizetype i = h.size() - 1; i >= 0; --i) {
        const Card *c = h.at(i);
        if (c->isVisible() && (c->str() == card->str() || !Util::isValid(c->str()))) {
            *rotation = c->rotation();
            return c->pos();
        }
    }
    *rotation = _startRot[seat];
    return {_startX[seat], _startY[seat]};
}

void Deck::mergeClosed(int n, int seat, int from)
{
    QList<Card *> &h = _hand[seat];
    if (n > h.size())
        return;
    const bool open = std::any_of(h.begin(), h.end(), [](const Card *c) {
        return c->isVisible() && Util::isValid(c->str());
    });
    if (open)
        for (Card *c : h)
            c->hide();
    const int d = n - countVisibleCards(h);
    if (d < 0) {
        int hidden = 0;
        for (qsizetype i = h.size() - 1; i >= 0 && hidden < -d; --i) {
            if (h[i]->isVisible()) {
                h[i]->hide();
                ++hidden;
            }
        }
    } else if (d > 0) {
        QList<int> shown;
        for (int i = 0; i < h.size() && shown.size() < d; ++i) {
            if (!h[i]->isVisible()) {
                h[i]->setStr(QString());
                h[i]->show();
                shown << i;
            }
        }
        if (from >= 0 && _animate) {
            for (int i : shown) {
                Card *card = h[i];
                // A table slot has a fixed place, so it is known even if never laid out yet.
                if (seat == TABLE)
                    placeCard(card, i, seat);
                const QPointF target = card->pos();
                const qreal targetRot = card->rotation();
                qreal rotation = 0;
                const QPointF origin = findCard(card, from, &rotation);
                card->place(origin.x(), origin.y(), rotation);
                card->flyTo(target.x(), target.y(), targetRot, DEAL_MS);
            }
        } else {
            placeHand(seat);
        }
    }
}

void Deck::mergeOpened(const std::optional<QStringList> &list, int seat)
{
    QList<Card *> &h = _hand[seat];
    if (!list || list->isEmpty()) {
        for (Card *c : h)
            c->hide();
        return;
    }
    if (list->size() > h.size())
        return;
    for (Card *c : h) {
        if (!c->isVisible() || list->contains(c->str()))
            continue;
        // Hidden in place: a played card leaves a gap ...
        c->hide();
        // ... until the player's hand is back to ten cards after the discard.
        if (seat == YOU && countVisibleCards(h) == 10) {
            resetHand(*list, seat);
            return;
        }
    }
    for (const QString &code : *list) {
        const bool carried = std::any_of(h.begin(), h.end(), [&code](const Card *c) {
            return c->isVisible() && c->str() == code;
        });
        if (!carried) {
            resetHand(*list, seat);
            return;
        }
    }
}

void Deck::resetHand(const QStringList &list, int seat)
{
    QList<Card *> &h = _hand[seat];
    for (int i = 0; i < h.size(); ++i) {
        if (i < list.size()) {
            h[i]->setStr(list.at(i));
            h[i]->show();
        } else {
            h[i]->hide();
        }
    }
    placeHand(seat);
}

void Deck::placeHand(int seat)
{
    QList<Card *> &h = _hand[seat];
    if (seat == RIGHT) {
        _rightOffset.fill(0);
        for (qsizetype i = h.size() - 1; i >= 0; --i)
            if (h[i]->isVisible())
                placeCard(h[i], int(i), seat);
        return;
    }
    if (seat == LEFT)
        _leftOffset.fill(0);
    for (int i = 0; i < h.size(); ++i)
        if (h[i]->isVisible())
            placeCard(h[i], i, seat);
}

void Deck::placeCard(Card *card, int i, int seat)
{
    const qreal w = _size.width();
    const qreal S = Card::SCALE;
    card->stopFlight();
    switch (seat) {
    case YOU: {
        const qreal t = _ownStep;
        const qreal m = (w - 12 * t - _a) / 2;
        const qreal x = m + t * (i + 1);
        card->place(x, _p * x * x + _q * x + _r, 4 * (i - 5));
        break;
    }
    case LEFT:
    case RIGHT: {
        const qreal u = S * 100 / 2;
        const qreal y0 = _sideTop;
        const qreal t = std::min(w / 20, S * 100);
        std::array<int, 4> &counter = seat == LEFT ? _leftOffset : _rightOffset;
        const auto suit = OFFSET.constFind(card->suit());
        int k = 0;
        if (Util::isValid(card->str()) && suit != OFFSET.constEnd()) {
            k = *suit;
        } else {
            // Closed cards (and suits no row is kept for) fill rows of 3, 4 and the rest.
            const int first = seat == LEFT ? 0 : 2;
            const int last = seat == LEFT ? 2 : 0;
            k = counter[size_t(first)] < 3 ? first : counter[1] < 4 ? 1 : last;
        }
        const int count = ++counter[size_t(k)];
        const qreal f = (k == 0 || k == 2) ? 0.5 : 0.25;
        const qreal x = seat == LEFT ? u * f + count * t : w - u * f - count * t;
        card->place(x, y0 + k * _rowStep, 0);
        break;
    }
    case TABLE:
        if (i == 0)
            card->place(_endX[TABLE], _endY[TABLE], _endRot[TABLE]);
        else
            card->place(_startX[TABLE], _startY[TABLE], _startRot[TABLE]);
        break;
    default:
        break;
    }
}

void Deck::toggleInfo(int seat)
{
    if (seat < YOU || seat > RIGHT || !_profilesShown)
        return;
    const QString id = _user[seat]->userid();
    if (!Util::isValid(id))
        return;
    Tarvola::VIEWING_PROFILE = true;
    const DirectoryRecord *record = User::cachedUser(id);
    const QVariant data = record ? QVariant(record->toJson()) : QVariant(id);
    platform::Navigator *nav = navigator ? navigator : platform::Navigator::instance();
    if (nav)
        nav->pushNamed(QStringLiteral("Profile"), data);
}

} // namespace tarvola::table
