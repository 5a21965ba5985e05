// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace tarvola::table {

/**
 * A seat's money as a small heap of coin pictures on the score sheet. The sheet owns three,
 * one per seat, and scales each so that its W x H area is a sixth of the sheet's width. The
 * heap is rebuilt only when the amount changes; shake() throws the same coins again.
 */
class Money : public QWidget
{
    Q_OBJECT
public:
    static constexpr int W = 115;
    static constexpr int H = 75;
    static constexpr int SHAKE_MS = 500;
    static constexpr int MAX_ROTATION = 5;
    /** More coins of the largest value would only hide each other; the count stops here. */
    static constexpr int MAX_TOP_COINS = 100;
    /** The coin values, smallest first; the pictures are :/coins/<name>.svg. */
    static const QStringList COIN_NAMES;

    /** One coin: where it lies now and where the running throw takes it, in stack units. */
    struct Coin
    {
        QString name;
        QSizeF size;
        QPointF pos;
        qreal rotation = 0;
        QPointF fromPos;
        qreal fromRotation = 0;
        QPointF toPos;
        qreal toRotation = 0;
    };

    explicit Money(QWidget *parent = nullptr);
    ~Money() override;

    using QWidget::update;
    /** Shows a heap for the amount; nothing happens when it is the amount already shown. */
    void update(qint64 amount);
    /** Moves every coin, over half a second, to a new random place inside the area. */
    void shake();

    /** Sets the stack's size to k times its W x H area. */
    void setScale(qreal k);
    qreal scale() const { return _scale; }

    qint64 amount() const { return _old; }
    /** The coins, bottom first, so the last one lies on top. */
    const QList<Coin> &coins() const { return _coins; }
    const QVariantAnimation *animation() const { return _animation; }

    /** How many coins of each value an amount gives, in COIN_NAMES order. */
    static QList<int> coinCounts(qint64 amount);
    /** A coin picture's own size, in stack units. */
    static QSizeF coinSize(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void handleStep(const QVariant &value);

    qint64 _old = 0;
    qreal _scale = 1;
    QList<Coin> _coins;
    QVariantAnimation *_animation = nullptr;
};

} // namespace tarvola::table
