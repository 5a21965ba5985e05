// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "LoadMenu.h"

#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace tarvola::views {

LoadMenu::LoadMenu(QWidget *parent) : Screen(parent)
{
    setAccessibleName(QStringLiteral("Tarvola"));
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
    p.fillRect(rect(), QColor(0xF0F0F0));
    static const QString picture = QStringLiteral(":/splash/splash.svg");
    if (!QFile::exists(picture))
        return;
    QSvgRenderer svg(picture);
    if (!svg.isValid())
        return;
    QSizeF size = svg.defaultSize();
    size.scale(width() * 0.8, height() * 0.6, Qt::KeepAspectRatio);
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(QRectF(rect()).center());
    svg.render(&p, r);
}

} // namespace tarvola::views
