// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QPixmap>
#include <QSizeF>

namespace tarvola::table {

/**
 * The table's felt: a solid texture layer with a shading layer laid over it in overlay blend,
 * the shading a radial gradient with an inner shadow. Both layers are composed once per size
 * into one picture, so a frame only blits it. Owned by the table's scene, bottom of the stack.
 */
class Felt : public QGraphicsItem
{
public:
    enum { Type = UserType + 4 };

    static const QColor TEXTURE;
    static const QColor INNER;
    static const QColor OUTER;

    explicit Felt(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), _size); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setSize(const QSizeF &size);
    /** The composed felt at a device size (both layers, blended), as drawn. */
    static QImage render(QSize devicePixels);

private:
    QSizeF _size;
    QPixmap _pixmap;
};

} // namespace tarvola::table
