// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsObject>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QParallelAnimationGroup;
class QPropertyAnimation;

namespace tarvola::table {

/**
 * The one picture a card shows: a face or the back, drawn from a pixmap rendered once per
 * device size (see CardPixmaps), so a frame costs a blit rather than an SVG pass.
 */
class CardPicture : public QGraphicsItem
{
public:
    enum { Type = UserType + 2 };

    explicit CardPicture(const QString &name, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString name() const { return _name; }

private:
    QString _name;
};

/**
 * One playing card on the table. The table component makes all of its cards once and only
 * changes their codes, visibility and places. The rules of the current turn are static and
 * shared by every card: the game screen writes them on each table update, a played card clears
 * ALLOWED. A card pressed can be dragged about enlarged; one that the turn allows, dropped at
 * its destination, sends the bubbling "action" event to the view that shows it.
 */
class Card : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = UserType + 1 };

    static constexpr unsigned W = 100;
    static constexpr unsigned H = 150;
    static constexpr unsigned FROM = 1;
    static constexpr unsigned TO = 2;
    /** Above every other item of the table while a card is held. */
    static constexpr qreal TOP_Z = 1000;
    static constexpr int PUT_BACK_MS = 300;

    static double SCALE;
    static unsigned DIR;
    static QGraphicsItem *MIDDLE;
    static bool MYTURN;
    static std::optional<QString> EVENT;
    static std::optional<QStringList> ALLOWED;
    /** The card lifted by a first tap (tap to play), or none. */
    static Card *LIFTED;
    /** How far a lifted card rises, in card heights; how far a press may move and be a tap. */
    static constexpr qreal LIFT = 0.25;
    static constexpr qreal TAP_SLOP = 12;

    /** Rank text to the rank of a picture name, suit sign to its suit word. */
    static const QHash<QString, QString> RANKS;
    static const QHash<QString, QString> SUITS;

    explicit Card(const QString &code = QString(), QGraphicsItem *parent = nullptr);
    ~Card() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString str() const { return _str; }
    /** A new code swaps the picture; the same code again does nothing. */
    void setStr(const QString &code);
    /** The rank text and suit sign, or a null text when the code is not valid. */
    QString rank() const;
    QString suit() const;
    QString toString() const { return _str; }

    /** The picture's name for a code: "clubs_10", "hearts_Q", or "unknown". */
    static QString pictureName(const QString &code);
    /** A new picture for a picture name; any name but the 32 faces gives the back. */
    static std::unique_ptr<CardPicture> getSprite(const QString &name);
    CardPicture *picture() const { return _picture.get(); }

    /**
     * The scale the card rests at: SCALE, or more for the player's own hand with large cards.
     * A held card is enlarged from SCALE as every card is, and returns to this one.
     */
    void setRestScale(qreal scale);
    qreal restScale() const { return _restScale; }

    /** Puts the card at once and records the place as its rest position. */
    void place(qreal x, qreal y, qreal rotation = 0);
    void putTop();
    void putDown();
    void putBack();

    /** Flies to a place over the given time, from wherever it is now. */
    void flyTo(qreal x, qreal y, qreal rotation, int ms);
    /** Stops a running flight where it is. */
    void stopFlight();
    bool isFlying() const;
    /** The length of the last flight started, in milliseconds. */
    int flightDuration() const { return _flightMs; }
    QPointF flightTarget() const;

    qreal oldX() const { return _oldX; }
    qreal oldY() const { return _oldY; }
    qreal oldRot() const { return _oldRot; }

    /** The card's bounding box as drawn overlaps the drop zone's. */
    bool overlapsMiddle() const;
    bool mayBeClicked() const;
    bool mayBePlayed() const;
    bool atDestination() const;

    /** Which effect the card carries now, for tests: none, the shadow or the glow. */
    enum class Look { Plain, Shadow, Glow };
    Look look() const { return _look; }

    /** Pointer steps in scene coordinates; the mouse handlers call them. */
    void handleDown(const QPointF &scenePos);
    void handleDrag(const QPointF &scenePos);
    void handleUp();
    /** The pointer left the card without a release (hidden, taken away): it is put back. */
    void handleGrabLost();

    /** The keyboard's Up: lifts the card as a first tap does, when the turn allows it. */
    bool liftByKey();
    /**
     * The keyboard's Enter: plays the card as a drop at its destination does, when the turn
     * allows it. With a move to confirm, a card not lifted yet is lifted first.
     */
    bool playByKey();

    /** Tap to play: lowers the lifted card back to its rest. */
    static void lowerLifted();
    /** Lowers the lifted card when the turn no longer allows it. */
    static void lowerIfNotPlayable();
    /** A tap on the table's middle plays the lifted card that waits for it. */
    static bool confirmLifted();
    bool isLifted() const { return LIFTED == this; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    void setLook(Look look);
    void dispatchPlay();
    /** A press released where it began, with tap to play on. */
    void handleTap();
    void lift();

    QString _str = QStringLiteral("X");
    // A child item owned here, so a new picture replaces the old one.
    std::unique_ptr<CardPicture> _picture;
    qreal _oldX = 0;
    qreal _oldY = 0;
    qreal _oldRot = 0;
    qreal _oldDepth = 0;
    qreal _restScale = 1;
    qreal _dX = 0;
    qreal _dY = 0;
    bool _held = false;
    QPointF _downAt;
    bool _moved = false;
    Look _look = Look::Plain;
    QParallelAnimationGroup *_flight = nullptr;
    QPropertyAnimation *_flightPos = nullptr;
    QPropertyAnimation *_flightRot = nullptr;
    int _flightMs = 0;
};

} // namespace tarvola::table
