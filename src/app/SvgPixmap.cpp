// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "SvgPixmap.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace tarvola::app {

namespace {
// Serves a picture from the process-wide pixmap cache under its path, device size and ratio; on a
// miss it draws the SVG and stores the result. The counter here grows with each drawing, so cache
// hits and refused requests leave it alone.
qint64 RENDERS = 0;
} // namespace

QPixmap SvgPixmap::get(const QString &path, QSize size, qreal dpr)
{
    // Written as a negated test so that a NaN ratio is refused too.
    if (size.isEmpty() || !(dpr > 0))
        return {};
    const QSize device = (QSizeF(size) * dpr).toSize();
    if (device.isEmpty() || device.width() > 4096 || device.height() > 4096)
        return {};
    // The ratio is part of the key: setting it on a shared pixmap would copy its pixels.
    const QString key = QStringLiteral("tarvola-svg:%1@%2x%3@%4")
                            .arg(path)
                            .arg(device.width())
                            .arg(device.height())
                            .arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    ++RENDERS;
    pm = QPixmap(device);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QSizeF s = svg.defaultSize();
        if (s.isEmpty())
            s = QSizeF(device);
        // A 100x50 picture in a 60x60 pixmap becomes 60x30 and starts at y = 15.
        s.scale(QSizeF(device), Qt::KeepAspectRatio);
        svg.render(&p, QRectF(QPointF((device.width() - s.width()) / 2,
                                      (device.height() - s.height()) / 2),
                              s));
    }
    // Set after painting: with the ratio already on the pixmap, the painter would scale the
    // device-pixel coordinates used above.
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}

qint64 SvgPixmap::renders()
{
    return RENDERS;
}

} // namespace tarvola::app
