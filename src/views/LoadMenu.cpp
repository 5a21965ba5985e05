// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "LoadMenu.h"

#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace tarvola::views {

// Paints a centred splash picture and hands over to the menu. The timer and a tap both end in
// showMenu(), which acts on the first call only, and deactivate() stops the timer when the screen
// goes earlier.
LoadMenu::LoadMenu(QWidget *parent) : Screen(parent)
{
    setAccessibleName(QStringLiteral("Tarvola"));
    _splash = new QSvgRenderer(QStringLiteral(":/splash/splash.svg"), this);
    _timer = new QTimer(this);
    _timer->setSingleShot(true);
    _timer->setInterval(DELAY_MS);
    connect(_timer, &QTimer::timeout, this, &LoadMenu::showMenu);
    _timer->start();
}

void LoadMenu::deactivate()
{
    _timer->stop();
}

void LoadMenu::showMenu()
{
    if (_left)
        return;
    // Set before the navigator is called, so a further tap or timeout during or after the
    // replacement does nothing.
    _left = true;
    _timer->stop();
    if (auto *nav = navigator())
        nav->replaceNamed(QStringLiteral("Menu"));
}

void LoadMenu::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    showMenu();
}

void LoadMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xF0F0F0));
    if (!_splash->isValid())
        return;
    QSizeF size = _splash->defaultSize();
    // The largest size within 80% by 60% of the screen: on 1000 by 500 the box is 800 by 300, so a
    // square picture becomes 300 by 300.
    size.scale(width() * 0.8, height() * 0.6, Qt::KeepAspectRatio);
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(QRectF(rect()).center());
    _splash->render(&p, r);
}

} // namespace tarvola::views
