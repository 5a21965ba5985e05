// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "BusyIndicator.h"

#include "Theme.h"
#include "app/Tarvola.h"

#include <QPainter>
#include <QTimer>

namespace tarvola::platform {

// Spins an arc for as long as its timer runs: each tick moves _angle on and asks for a repaint,
// and paintEvent draws from that angle. start and stop switch timer and visibility together, so a
// hidden indicator causes no ticks.
BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(app::Tarvola::text(QStringLiteral("common.loading")));
    _timer = new QTimer(this);
    _timer->setInterval(16);
    connect(_timer, &QTimer::timeout, this, [this] {
        // Eight degrees every 16 ms make a turn of 45 ticks, about 0.7 s.
        _angle = (_angle + 8) % 360;
        update();
    });
    hide();
}

void BusyIndicator::start()
{
    show();
    _timer->start();
}

void BusyIndicator::stop()
{
    _timer->stop();
    hide();
}

bool BusyIndicator::isRunning() const
{
    return _timer->isActive();
}

QSize BusyIndicator::sizeHint() const
{
    const int side = int(app::Tarvola::FONT_SIZE * 2.5);
    return {side, side};
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 6;
    QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPen track(Theme::ROW_LINE, qMax(3, side / 10));
    p.setPen(track);
    p.drawEllipse(r);
    QPen arc(Theme::ACCENT, qMax(3, side / 10), Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    // drawArc counts sixteenths of a degree, counter-clockwise, so the minus makes the arc run
    // clockwise.
    p.drawArc(r, -_angle * 16, 100 * 16);
}

} // namespace tarvola::platform
