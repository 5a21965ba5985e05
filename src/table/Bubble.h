// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsObject>
#include <QString>

class QTimer;
class QTextDocument;

namespace tarvola::table {

/**
 * The speech bubble that shows a player's latest chat line beside the seat for three seconds.
 * The table component owns three of them as scene items, one per seat, above the seats. The
 * bubble keeps its horizontal centre CENTER_X units right of its position and grows with its
 * text; lines break where the text has line breaks. Given the table's area (setBounds), the box
 * stays inside it: a line wider than the table wraps, one taller is cut, and the box moves off
 * its centre rather than leave the table, so neither drawing nor shadow costs more than the
 * table's size. Its shadow is pre-rendered once per size, so showing a bubble costs no live blur.
 */
class Bubble : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = UserType + 5 };

    static constexpr int START_WIDTH = 80;
    static constexpr int CENTER_X = START_WIDTH / 2;
    static constexpr int TICKS = 3;
    static constexpr int TICK_MS = 1000;
    static const QString RED_COLOR; // "#FF0000"

    explicit Bubble(QGraphicsItem *parent = nullptr);
    ~Bubble() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    /** Only the box takes taps; the shadow lets them through to what lies below. */
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    /** Shows the bubble with the text and starts the full countdown again. */
    void setText(const QString &text);
    QString text() const { return _text; }
    /** The marked-up form shown: escaped, the first red card or bid in red. */
    QString html() const { return _html; }
    /** The text box in item coordinates (without the shadow). */
    QRectF boxRect() const { return _box; }

    /** The area, in the parent's coordinates, that the box stays inside; empty for none. */
    void setBounds(const QRectF &area);
    QRectF bounds() const { return _bounds; }

    /** The text in the mark-up the bubble shows it in. */
    static QString markUp(const QString &text);

    /** Hides the bubble and stops its countdown. */
    void hideBubble();
    /** One second of the countdown; the bubble's own timer calls it. */
    void handleTick();
    int ticksLeft() const { return _ticksLeft; }
    /** The countdown's timer, so the rule can be checked without waiting for it. */
    const QTimer *timer() const { return _timer; }

Q_SIGNALS:
    /** The bubble was hidden, by its countdown or by a tap. */
    void bubbleHidden();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void layoutText();
    void placeBox();

    QString _text;
    QString _html;
    QTextDocument *_doc = nullptr;
    QTimer *_timer = nullptr;
    int _ticksLeft = 0;
    QRectF _box{0, 0, START_WIDTH, 0};
    QSizeF _textSize;
    QRectF _bounds;
};

} // namespace tarvola::table
