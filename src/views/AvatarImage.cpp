// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "AvatarImage.h"

#include "app/SvgPixmap.h"
#include "app/Tarvola.h"
#include "platform/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tarvola::views {

using app::Tarvola;

// The connection goes to the one shared cache, so a picture that arrives after the placeholder was
// painted can still replace it. With this widget as the receiver, Qt drops the connection when the
// widget is destroyed.
AvatarImage::AvatarImage(QWidget *parent) : QWidget(parent)
{
    connect(&Tarvola::AVATAR_CACHE(), &app::ImageCache::imageLoaded, this,
            &AvatarImage::handleLoaded);
}

void AvatarImage::setSource(const std::optional<app::AvatarSource> &source)
{
    _source = source;
    // Ask the cache at once, so a picture from the network starts loading before the first paint.
    if (_source && !_source->isDefault())
        Tarvola::AVATAR_CACHE().image(*_source);
    update();
}

bool AvatarImage::hasPicture() const
{
    if (!_source)
        return false;
    if (_source->isDefault())
        return true;
    return Tarvola::AVATAR_CACHE().contains(_source->key());
}

void AvatarImage::setClickable(bool clickable)
{
    _clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The shared cache reports pictures of other widgets too, so only the key of the current source
// causes a repaint.
void AvatarImage::handleLoaded(const QString &key)
{
    if (_source && _source->key() == key)
        update();
}

// Fits the picture into the area, caps its enlargement and centres it. A 100x50 picture in a
// 400x400 area at maxUpscale 2 and dpr 2 first scales to 400x200; the limit is 2 / 2 = 1, so it
// falls back to 100x50, placed at (150, 175). An empty picture or area gives a null rectangle.
QRectF AvatarImage::pictureRect(QSizeF picture, const QRectF &area, qreal maxUpscale, qreal dpr)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    QSizeF size = picture;
    size.scale(area.size(), Qt::KeepAspectRatio);
    // The limit counts device pixels: on a dense screen a logical pixel is several of them.
    const qreal limit = maxUpscale / qMax<qreal>(1, dpr);
    // Checking the width is enough, because both sides were scaled by the same factor.
    if (size.width() > picture.width() * limit)
        size = picture * limit;
    QRectF r(QPointF(), size);
    r.moveCenter(area.center());
    return r;
}

void AvatarImage::paintEvent(QPaintEvent *)
{
    if (!_source)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = QRectF(rect());
    if (_source->isDefault()) {
        // Drawn once per size and kept, not parsed again on every paint.
        p.drawPixmap(QPointF(0, 0),
                     app::SvgPixmap::get(_source->picture, size(), devicePixelRatioF()));
    } else {
        const QImage image = Tarvola::AVATAR_CACHE().image(*_source);
        if (image.isNull()) {
            // Still loading, or it failed: a quiet placeholder rather than an empty hole.
            p.setPen(Qt::NoPen);
            p.setBrush(platform::Theme::ROW_LINE);
            p.drawRoundedRect(area, 6, 6);
            return;
        }
        const QRectF r = pictureRect(image.size(), area, _maxUpscale, devicePixelRatioF());
        if (_rounded) {
            QPainterPath clip;
            // The corners grow with the drawn picture: 120x240 gives a radius of 10.
            const qreal radius = qMin(r.width(), r.height()) / 12;
            clip.addRoundedRect(r, radius, radius);
            p.setClipPath(clip);
        }
        p.drawImage(r, image);
    }
    if (_pressed) {
        // The rounded clip would otherwise confine the shade to the picture, while it is meant for
        // the whole widget.
        p.setClipping(false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(area, 6, 6);
    }
}

void AvatarImage::mousePressEvent(QMouseEvent *event)
{
    if (!_clickable) {
        // The base class ignores the press, which lets it travel on to the parent widget.
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    _pressed = true;
    update();
}

void AvatarImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_clickable) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Qt sends the release here even when the pointer has left the widget, so a click needs both a
    // press that began here and a release inside.
    const bool was = _pressed;
    _pressed = false;
    update();
    if (was && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace tarvola::views
