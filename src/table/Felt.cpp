// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Felt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace tarvola::table {

const QColor Felt::TEXTURE(0x99CC99);
const QColor Felt::INNER(0xCCCCCC);
const QColor Felt::OUTER(0x999999);

namespace {

constexpr qreal INNER_SHADOW_BLUR = 12;

// The sRGB curve for one channel from 0 to 1, with a straight piece near black; toSrgb() is its
// inverse.
qreal toLinear(qreal c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

qreal toSrgb(qreal c)
{
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

/** Stops that follow a blend in linear light, which the painter's sRGB blend only approximates. */
QGradientStops linearStops(const QColor &from, const QColor &to)
{
    QGradientStops stops;
    constexpr int STEPS = 16;
    for (int i = 0; i <= STEPS; ++i) {
        const qreal t = qreal(i) / STEPS;
        auto mix = [t](qreal a, qreal b) {
            // Each channel is mixed as light and then encoded again. Halfway between 0.8 and 0.6
            // this gives about 0.709, where a plain sRGB mix gives 0.700.
            return toSrgb(toLinear(a) * (1 - t) + toLinear(b) * t);
        };
        stops << QGradientStop(t, QColor::fromRgbF(float(mix(from.redF(), to.redF())),
                                                   float(mix(from.greenF(), to.greenF())),
                                                   float(mix(from.blueF(), to.blueF()))));
    }
    return stops;
}

} // namespace

Felt::Felt(QGraphicsItem *parent) : QGraphicsItem(parent)
{
    // The felt takes no mouse presses itself.
    setAcceptedMouseButtons(Qt::NoButton);
}

QImage Felt::render(QSize device)
{
    const qreal w = device.width();
    const qreal h = device.height();
    QImage texture(device, QImage::Format_ARGB32_Premultiplied);
    texture.fill(TEXTURE);
    if (device.isEmpty())
        return texture;

    // The shading layer: an elliptic radial gradient in a box of 1.2w x 2.2h at (-0.1w, -0.8h).
    QImage shading(device, QImage::Format_ARGB32_Premultiplied);
    {
        // The image starts uninitialised; the opaque gradient, padded beyond its last stop, writes
        // every pixel. The enclosing block ends this painter before the image is drawn below.
        QPainter p(&shading);
        QRadialGradient g(QPointF(0, 0), 1);
        g.setStops(linearStops(INNER, OUTER));
        g.setSpread(QGradient::PadSpread);
        QBrush brush(g);
        // The unit circle is scaled first and moved second. At 1000 x 500 it gets radii of 600 and
        // 550 around (500, 150).
        brush.setTransform(QTransform::fromScale(0.6 * w, 1.1 * h) *
                           QTransform::fromTranslate(w / 2, 0.3 * h));
        p.fillRect(shading.rect(), brush);

        // Its inner shadow: black fading in from every edge.
        const qreal blur = INNER_SHADOW_BLUR * qMax<qreal>(1, qMin(w, h) / 800);
        auto edge = [&](QPointF a, QPointF b, QRectF r) {
            QLinearGradient lg(a, b);
            lg.setColorAt(0, QColor(0, 0, 0, 200));
            lg.setColorAt(0.45, QColor(0, 0, 0, 60));
            lg.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(r, lg);
        };
        edge({0, 0}, {0, blur}, QRectF(0, 0, w, blur));
        edge({0, h}, {0, h - blur}, QRectF(0, h - blur, w, blur));
        edge({0, 0}, {blur, 0}, QRectF(0, 0, blur, h));
        edge({w, 0}, {w - blur, 0}, QRectF(w - blur, 0, blur, h));
    }

    QPainter p(&texture);
    p.setCompositionMode(QPainter::CompositionMode_Overlay);
    p.drawImage(0, 0, shading);
    return texture;
}

void Felt::setSize(const QSizeF &size)
{
    if (size == _size)
        return;
    // The scene must hear of the change while boundingRect() still returns the old size. Dropping
    // the pixmap makes the next paint() render anew.
    prepareGeometryChange();
    _size = size;
    _pixmap = QPixmap();
}

void Felt::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF target = p->deviceTransform().mapRect(boundingRect());
    const QSize device(qRound(target.width()), qRound(target.height()));
    // Sizes are compared in device pixels, so a zoom or a move to a denser screen also renders the
    // felt again without setSize().
    if (_pixmap.size() != device)
        _pixmap = QPixmap::fromImage(render(device));
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    _pixmap.setDevicePixelRatio(dpr);
    p->save();
    // With the world transform cleared, the picture is drawn pixel for pixel and not scaled twice.
    // The corner is rounded to a whole device pixel and divided back: 10.6 at ratio 2 becomes 11,
    // drawn at 5.5.
    p->setWorldTransform(QTransform());
    p->drawPixmap(QPointF(std::round(target.left()) / dpr, std::round(target.top()) / dpr),
                  _pixmap);
    p->restore();
}

} // namespace tarvola::table
