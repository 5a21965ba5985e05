// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Shadow.h"

#include "app/Util.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QVector>

#include <array>
#include <cmath>
#include <utility>

namespace tarvola::table {

using app::Util;

// Renders a blurred rounded box once and paints it under boxes of many sizes. draw() reduces a
// long box to a small core, boxShadow() finds or builds the pixmap of that core with boxBlur(),
// and draw() then lays it down whole or in tiles with a stretched middle. The spread, half of the
// blur, sets both the margin inside the pixmap and the growth of the painted target, so the two
// must stay in step.
qreal Shadow::spread()
{
    return Util::SHADOW.blur / 2;
}

namespace {

/** One horizontal and one vertical box-blur pass over the alpha of a premultiplied image. */
void boxBlur(QImage &img, int radius)
{
    const int w = img.width();
    const int h = img.height();
    // An empty image must stop here, as the clamping below needs a last index of at least 0.
    if (radius < 1 || w == 0 || h == 0)
        return;
    QVector<int> line(qMax(w, h));
    const int div = 2 * radius + 1;
    // The same pass serves rows and columns: at() turns a line number and a position along it into
    // a pixel.
    auto pass = [&](int count, int length, auto at) {
        for (int c = 0; c < count; ++c) {
            // The alphas are copied first because the loop below overwrites pixels that the window
            // still has to subtract.
            for (int i = 0; i < length; ++i)
                line[i] = qAlpha(*at(c, i));
            int sum = 0;
            // Fills the window around position 0, repeating the end pixel for positions outside
            // the line.
            for (int i = -radius; i <= radius; ++i)
                sum += line[qBound(0, i, length - 1)];
            for (int i = 0; i < length; ++i) {
                // The sum is at most 255 * div, so the mean stays within 0 to 255.
                const int a = sum / div;
                *at(c, i) = qRgba(0, 0, 0, a);
                // Slides the window by one. With radius 1 at position 3 it holds 2 to 4; adding 5
                // and dropping 2 makes it 3 to 5.
                sum += line[qMin(i + radius + 1, length - 1)] - line[qMax(i - radius, 0)];
            }
        }
    };
    pass(h, w, [&](int y, int x) { return reinterpret_cast<QRgb *>(img.scanLine(y)) + x; });
    pass(w, h, [&](int x, int y) { return reinterpret_cast<QRgb *>(img.scanLine(y)) + x; });
}

/**
 * The shadow of a rounded box of the given size, blurred once and kept in the pixmap cache:
 * every bubble of that size and pixel ratio shares it.
 */
QPixmap boxShadow(QSizeF box, qreal radius, qreal dpr)
{
    // Boxes that round to the same device size share one pixmap, if radius and ratio agree too.
    const QSize device((box * dpr).toSize());
    const QString key = QStringLiteral("tarvola-shadow-%1x%2r%3@%4")
                            .arg(device.width())
                            .arg(device.height())
                            .arg(radius)
                            .arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    const int margin = int(std::ceil(Shadow::spread() * dpr));
    QImage img(device + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which the blur would otherwise smear into the margin.
    img.fill(Qt::transparent);
    {
        // The inner scope ends this painter before boxBlur() writes to the pixels directly.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(QPointF(margin, margin), QSizeF(device)), radius * dpr,
                          radius * dpr);
    }
    // Two box passes of a quarter of the blur come close to a Gaussian of the same reach.
    const int blur = qMax(1, int(std::lround(Util::SHADOW.blur * dpr / 4)));
    // Each call spreads the alpha by its radius. For a blur of 16 at ratio 2 the radius is 8, so
    // two calls reach 16 pixels, exactly the margin of ceil(8 * 2).
    boxBlur(img, blur);
    boxBlur(img, blur);
    {
        QPainter p(&img);
        // SourceIn keeps the blurred alpha as a mask and replaces the black with the shadow's
        // colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), Util::SHADOW.color);
    }
    pm = QPixmap::fromImage(img);
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}

} // namespace

void Shadow::draw(QPainter *p, const QRectF &box, qreal radius, qreal scale)
{
    const qreal s = spread();
    // Beyond this distance from its edges the box's shadow is flat.
    const qreal reach = radius + Util::SHADOW.blur;
    // The core keeps both ends plus one unit of flat middle to stretch. With radius 4 and blur 16
    // the reach is 20, so a box of 300 by 30 gets a core of 41 by 30.
    const QSizeF core(box.width() > 2 * reach + 1 ? 2 * reach + 1 : box.width(),
                      box.height() > 2 * reach + 1 ? 2 * reach + 1 : box.height());
    const QPixmap shadow = boxShadow(core, radius, scale);
    const QRectF target(box.topLeft() + Util::SHADOW.offset - QPointF(s, s),
                        box.size() + QSizeF(2 * s, 2 * s));
    // A box that was not shortened needs no tiles.
    if (core == box.size()) {
        p->drawPixmap(target, shadow, QRectF(shadow.rect()));
        return;
    }
    // Cut points along each axis, in item units and in the pixmap's pixels.
    const auto cuts = [&](qreal from, qreal length, qreal coreLength, qreal pixels) {
        // An axis kept at full length has a single span, from entry 0 to entry 2; the loops below
        // pick those two.
        if (coreLength == length)
            return std::array<std::pair<qreal, qreal>, 4>{
                {{from, 0}, {from, 0}, {from + length + 2 * s, pixels}, {0, 0}}};
        // An end takes in the spread and the reach: 8 + 20 = 28 units. At scale 2 the core of 41
        // is 114 pixels wide with its margins, so the cut falls at 114 * 28 / 57 = 56. The 2
        // pixels left between the ends stretch over 260 units for a box 300 long.
        const qreal edge = s + reach;
        const qreal edgePixels = pixels * edge / (coreLength + 2 * s);
        return std::array<std::pair<qreal, qreal>, 4>{
            {{from, 0},
             {from + edge, edgePixels},
             {from + length + 2 * s - edge, pixels - edgePixels},
             {from + length + 2 * s, pixels}}};
    };
    const auto xs = cuts(target.left(), box.width(), core.width(), shadow.width());
    const auto ys = cuts(target.top(), box.height(), core.height(), shadow.height());
    const int nx = core.width() == box.width() ? 1 : 3;
    const int ny = core.height() == box.height() ? 1 : 3;
    for (int i = 0; i < nx; ++i) {
        const auto x0 = nx == 1 ? xs[0] : xs[size_t(i)];
        const auto x1 = nx == 1 ? xs[2] : xs[size_t(i) + 1];
        for (int j = 0; j < ny; ++j) {
            const auto y0 = ny == 1 ? ys[0] : ys[size_t(j)];
            const auto y1 = ny == 1 ? ys[2] : ys[size_t(j) + 1];
            // Corner tiles keep their proportions, side tiles stretch along one axis and the
            // centre along both.
            p->drawPixmap(
                QRectF(x0.first, y0.first, x1.first - x0.first, y1.first - y0.first), shadow,
                QRectF(x0.second, y0.second, x1.second - x0.second, y1.second - y0.second));
        }
    }
}

} // namespace tarvola::table
