// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/ImageCache.h"

#include <QWidget>

#include <optional>

namespace tarvola::views {

/**
 * Shows one avatar: a built-in picture drawn crisp from its SVG, or a picture loaded through the
 * shared avatar cache, fitted into the widget with its proportions kept. A tap emits clicked().
 * Owned by the screen that shows it.
 */
class AvatarImage : public QWidget
{
    Q_OBJECT
public:
    explicit AvatarImage(QWidget *parent = nullptr);

    void setSource(const std::optional<app::AvatarSource> &source);
    std::optional<app::AvatarSource> source() const { return _source; }
    /** The key of what is shown, empty when nothing is. */
    QString key() const { return _source ? _source->key() : QString(); }
    /** Whether the picture is ready to be drawn (a default, or a loaded picture). */
    bool hasPicture() const;

    /** The largest scale, in device pixels per picture pixel, at which a loaded picture is
     * drawn; small pictures are not blown up past it. */
    void setMaxUpscale(qreal factor) { _maxUpscale = factor; }
    /**
     * Where a loaded picture of that size is drawn in the area: fitted with its proportions,
     * centred, and never more than maxUpscale device pixels for each of its own pixels.
     */
    static QRectF pictureRect(QSizeF picture, const QRectF &area, qreal maxUpscale, qreal dpr);
    void setRounded(bool rounded) { _rounded = rounded; }
    void setClickable(bool clickable);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void handleLoaded(const QString &key);

    std::optional<app::AvatarSource> _source;
    qreal _maxUpscale = 2;
    bool _rounded = true;
    bool _clickable = false;
    bool _pressed = false;
};

} // namespace tarvola::views
