// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Card.h"

#include "CardPixmaps.h"
#include "Shadow.h"

#include "app/ComfortOptions.h"
#include "app/Util.h"
#include "protocol/TarvEvent.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <cmath>

namespace tarvola::table {

using app::Util;

double Card::SCALE = 1;
unsigned Card::DIR = 0;
QGraphicsItem *Card::MIDDLE = nullptr;
bool Card::MYTURN = false;
std::optional<QString> Card::EVENT;
std::optional<QStringList> Card::ALLOWED;
Card *Card::LIFTED = nullptr;

const QHash<QString, QString> Card::RANKS{
    {QStringLiteral("7"), QStringLiteral("7")}, {QStringLiteral("8"), QStringLiteral("8")},
    {QStringLiteral("9"), QStringLiteral("9")}, {QStringLiteral("10"), QStringLiteral("10")},
    {QStringLiteral("В"), QStringLiteral("J")}, {QStringLiteral("Д"), QStringLiteral("Q")},
    {QStringLiteral("К"), QStringLiteral("K")}, {QStringLiteral("Т"), QStringLiteral("A")},
};

const QHash<QString, QString> Card::SUITS{
    {QStringLiteral("♠"), QStringLiteral("spades")},
    {QStringLiteral("♦"), QStringLiteral("diamonds")},
    {QStringLiteral("♣"), QStringLiteral("clubs")},
    {QStringLiteral("♥"), QStringLiteral("hearts")},
};

namespace {
const QRectF CARD_RECT(-qreal(Card::W) / 2, -qreal(Card::H) / 2, Card::W, Card::H);
// The corners of the card pictures.
constexpr qreal CORNER_RADIUS = 7;
} // namespace

// --- the picture ------------------------------------------------------------------------------

CardPicture::CardPicture(const QString &name, QGraphicsItem *parent)
    : QGraphicsItem(parent), _name(name)
{
    // The card as a whole takes the pointer, never its picture.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

QRectF CardPicture::boundingRect() const
{
    return CARD_RECT;
}

void CardPicture::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QTransform device = p->deviceTransform();
    if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0) {
        // Upright: draw at whole device pixels, a plain blit of the pre-rendered picture.
        const QRectF target = device.mapRect(CARD_RECT);
        const QSize size(qRound(target.width()), qRound(target.height()));
        QPixmap pm = CardPixmaps::pixmap(_name, size);
        pm.setDevicePixelRatio(1);
        p->save();
        // Device coordinates: the world transform undoes what lies between world and device
        // (the pixel ratio and the offset of a widget painted into its window's picture).
        const QTransform between = p->worldTransform().inverted() * device;
        p->setWorldTransform(between.inverted());
        p->drawPixmap(QPointF(std::round(target.left()), std::round(target.top())), pm);
        p->restore();
        return;
    }
    const qreal scale = std::hypot(device.m11(), device.m12());
    const QPixmap pm = CardPixmaps::pixmap(
        _name, QSize(qRound(CARD_RECT.width() * scale), qRound(CARD_RECT.height() * scale)));
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawPixmap(CARD_RECT, pm, QRectF(pm.rect()));
}

// --- the card ---------------------------------------------------------------------------------

Card::Card(const QString &code, QGraphicsItem *parent) : QGraphicsObject(parent)
{
    hide();
    setPos(-qreal(W), -qreal(H));
    _restScale = SCALE;
    setScale(SCALE);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);

    // One flight per card, made once and reused for every move.
    _flight = new QParallelAnimationGroup(this);
    _flightPos = new QPropertyAnimation(this, "pos", _flight);
    _flightRot = new QPropertyAnimation(this, "rotation", _flight);
    _flight->addAnimation(_flightPos);
    _flight->addAnimation(_flightRot);

    setStr(code);
}

Card::~Card()
{
    if (LIFTED == this)
        LIFTED = nullptr;
}

QRectF Card::boundingRect() const
{
    if (_look != Look::Shadow)
        return CARD_RECT;
    const qreal m = Shadow::spread();
    const QPointF o = Util::SHADOW.offset;
    return CARD_RECT.adjusted(qMin<qreal>(0, o.x()) - m, qMin<qreal>(0, o.y()) - m,
                              qMax<qreal>(0, o.x()) + m, qMax<qreal>(0, o.y()) + m);
}

void Card::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The picture draws the card; a lifted card casts the table's one shadow beneath it.
    if (_look != Look::Shadow)
        return;
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const QTransform &t = p->worldTransform();
    Shadow::draw(p, CARD_RECT, CORNER_RADIUS,
                 qMax<qreal>(0.01, std::hypot(t.m11(), t.m12()) * dpr));
}

void Card::setStr(const QString &code)
{
    if (code == _str && _picture)
        return;
    _str = code;
    // A card without a picture yet simply gets its first one.
    _picture = getSprite(pictureName(code));
    _picture->setParentItem(this);
}

QString Card::rank() const
{
    return Util::isValid(_str) ? _str.left(_str.size() - 1) : QString();
}

QString Card::suit() const
{
    return Util::isValid(_str) ? _str.right(1) : QString();
}

QString Card::pictureName(const QString &code)
{
    if (!Util::isValid(code))
        return QStringLiteral("unknown");
    const QString rank = code.left(code.size() - 1);
    const QString suit = code.right(1);
    const auto r = RANKS.constFind(rank);
    const auto s = SUITS.constFind(suit);
    if (r == RANKS.constEnd() || s == SUITS.constEnd())
        return QStringLiteral("unknown");
    return *s + QLatin1Char('_') + *r;
}

std::unique_ptr<CardPicture> Card::getSprite(const QString &name)
{
    const QStringList &faces = CardPixmaps::names();
    const bool face = name != QLatin1String("unknown") && faces.contains(name);
    return std::make_unique<CardPicture>(face ? name : QStringLiteral("unknown"));
}

void Card::setRestScale(qreal scale)
{
    _restScale = scale;
    if (!_held)
        setScale(scale);
}

void Card::place(qreal x, qreal y, qreal rotation)
{
    setPos(x, y);
    setRotation(rotation);
    _oldX = x;
    _oldY = y;
    _oldRot = rotation;
}

void Card::putTop()
{
    _oldX = x();
    _oldY = y();
    _oldRot = rotation();
    _oldDepth = zValue();
    setZValue(TOP_Z);
    setRotation(rotation() + Util::randRange(-6, 6));
}

void Card::putDown()
{
    setZValue(_oldDepth);
}

void Card::putBack()
{
    flyTo(_oldX, _oldY, _oldRot, PUT_BACK_MS);
}

void Card::flyTo(qreal x, qreal y, qreal rotation, int ms)
{
    _flight->stop();
    // Where a flight ends is where the card rests: a drag after it returns there.
    _oldX = x;
    _oldY = y;
    _oldRot = rotation;
    // With reduced motion a flight of no length lands the card as it starts.
    if (app::ComfortOptions::reducedMotion())
        ms = 0;
    _flightMs = ms;
    _flightPos->setDuration(ms);
    _flightPos->setStartValue(pos());
    _flightPos->setEndValue(QPointF(x, y));
    _flightRot->setDuration(ms);
    _flightRot->setStartValue(this->rotation());
    _flightRot->setEndValue(rotation);
    _flight->start();
}

void Card::stopFlight()
{
    _flight->stop();
}

bool Card::isFlying() const
{
    return _flight->state() == QAbstractAnimation::Running;
}

QPointF Card::flightTarget() const
{
    return _flightPos->endValue().toPointF();
}

bool Card::overlapsMiddle() const
{
    if (!MIDDLE || !scene() || MIDDLE->scene() != scene())
        return false;
    return sceneBoundingRect().intersects(MIDDLE->sceneBoundingRect());
}

bool Card::mayBeClicked() const
{
    return Util::isValid(_str) && ALLOWED && ALLOWED->contains(_str);
}

bool Card::mayBePlayed() const
{
    return MYTURN && mayBeClicked();
}

bool Card::atDestination() const
{
    const bool over = overlapsMiddle();
    return (DIR == FROM && !over) || (DIR == TO && over);
}

void Card::setLook(Look look)
{
    if (look == _look)
        return;
    // Only the shadow reaches beyond the card.
    prepareGeometryChange();
    _look = look;
    switch (look) {
    case Look::Plain:
    case Look::Shadow:
        setGraphicsEffect(nullptr);
        break;
    case Look::Glow:
        setGraphicsEffect(Util::glowEffect());
        break;
    }
}

void Card::handleDown(const QPointF &scenePos)
{
    if (isFlying()) {
        // A card caught in flight counts as having landed: it returns there, not midway.
        _flight->setCurrentTime(_flight->totalDuration());
        _flight->stop();
    }
    if (mayBePlayed())
        DIR = overlapsMiddle() ? FROM : TO;
    else
        DIR = 0;
    // A lifted card keeps its rest below: the press starts where it lies, not where it rests.
    const bool lifted = LIFTED == this;
    const QPointF rest(_oldX, _oldY);
    putTop();
    if (lifted) {
        _oldX = rest.x();
        _oldY = rest.y();
    }
    setLook(Look::Shadow);
    setScale(SCALE * 2.5);
    // Scene positions are already in the table's units: no screen scale to divide out.
    _dX = x() - scenePos.x();
    _dY = y() - scenePos.y();
    _downAt = scenePos;
    _moved = false;
    _held = true;
}

void Card::handleDrag(const QPointF &scenePos)
{
    if (!_held)
        return;
    if (QLineF(scenePos, _downAt).length() > TAP_SLOP)
        _moved = true;
    // Moved first, so the glow tells where the card is now, not where it was a move ago.
    setPos(scenePos.x() + _dX, scenePos.y() + _dY);
    setLook(mayBePlayed() && atDestination() ? Look::Glow : Look::Shadow);
}

void Card::handleUp()
{
    if (!_held)
        return;
    _held = false;
    setLook(Look::Plain);
    setScale(_restScale);
    putDown();
    if (!_moved && app::ComfortOptions::tapToPlay()) {
        handleTap();
        return;
    }
    // Judged at normal size: a card whose enlarged picture glowed can still miss the zone.
    if (mayBePlayed() && atDestination()) {
        if (LIFTED == this)
            LIFTED = nullptr;
        ALLOWED.reset();
        dispatchPlay();
    } else {
        if (LIFTED == this)
            LIFTED = nullptr;
        putBack();
    }
}

void Card::handleTap()
{
    if (LIFTED == this && mayBePlayed() && !app::ComfortOptions::confirmPlay()) {
        LIFTED = nullptr;
        place(_oldX, _oldY, _oldRot);
        ALLOWED.reset();
        dispatchPlay();
        return;
    }
    if (LIFTED == this) {
        // Waiting for the tap on the middle: it stays up.
        lift();
        return;
    }
    lowerLifted();
    if (mayBePlayed())
        lift();
    else
        putBack();
}

void Card::lift()
{
    stopFlight();
    LIFTED = this;
    setRotation(_oldRot);
    setPos(_oldX, _oldY - LIFT * H * _restScale);
}

bool Card::liftByKey()
{
    if (_held || !isVisible() || !mayBePlayed())
        return false;
    if (LIFTED != this) {
        lowerLifted();
        lift();
    }
    return true;
}

bool Card::playByKey()
{
    if (_held || !isVisible() || !mayBePlayed())
        return false;
    if (app::ComfortOptions::confirmPlay() && LIFTED != this)
        return liftByKey();
    if (LIFTED == this)
        lowerLifted();
    ALLOWED.reset();
    dispatchPlay();
    return true;
}

void Card::lowerLifted()
{
    Card *card = LIFTED;
    LIFTED = nullptr;
    if (card) {
        card->stopFlight();
        card->setPos(card->_oldX, card->_oldY);
        card->setRotation(card->_oldRot);
    }
}

void Card::lowerIfNotPlayable()
{
    if (LIFTED && (!LIFTED->isVisible() || !LIFTED->mayBePlayed()))
        lowerLifted();
}

bool Card::confirmLifted()
{
    Card *card = LIFTED;
    if (!card || !card->mayBePlayed() || !app::ComfortOptions::confirmPlay())
        return false;
    lowerLifted();
    ALLOWED.reset();
    card->dispatchPlay();
    return true;
}

void Card::handleGrabLost()
{
    if (!_held)
        return;
    _held = false;
    setLook(Look::Plain);
    setScale(_restScale);
    putDown();
    // Never played without a release; a hidden card rests at once, a shown one flies back.
    if (isVisible()) {
        putBack();
    } else {
        stopFlight();
        setPos(_oldX, _oldY);
        setRotation(_oldRot);
    }
}

void Card::dispatchPlay()
{
    protocol::TarvEvent event(protocol::TarvEvent::ACTION, EVENT.value_or(QString()), _str, true);
    QObject *target = this;
    // The table's view sits in the game screen's widget tree, so the event bubbles up to it.
    if (scene() && !scene()->views().isEmpty())
        target = scene()->views().first();
    protocol::TarvEvent::dispatch(target, event);
}

void Card::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    handleDown(event->scenePos());
    event->accept();
}

void Card::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    handleDrag(event->scenePos());
}

void Card::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        handleUp();
}

bool Card::sceneEvent(QEvent *event)
{
    // After a release the card is no longer held, so this only catches a grab lost on the way.
    if (event->type() == QEvent::UngrabMouse)
        handleGrabLost();
    return QGraphicsObject::sceneEvent(event);
}

} // namespace tarvola::table
