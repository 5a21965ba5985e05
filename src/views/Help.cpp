// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Help.h"

#include "app/Tarvola.h"
#include "platform/WebView.h"

#include <QEvent>
#include <QTimer>
#include <QUrl>

namespace tarvola::views {

using app::Tarvola;

Help::Help(QWidget *parent) : Screen(parent)
{
    setTitle(Tarvola::text(QStringLiteral("help.title")));
}

Help::~Help()
{
    closeSWV();
}

void Help::activate()
{
    openSWV();
}

void Help::deactivate()
{
    closeSWV();
}

void Help::openSWV()
{
    closeSWV();
    QWidget *stage = window();
    _swv = platform::WebView::create(stage);
    if (!_swv)
        return;
    _stage = stage;
    _stage->installEventFilter(this);
    resizeSWV();
    // The page's text follows the program's text size: larger on the larger screens.
    _swv->setZoomFactor(qMax(1.0, Tarvola::FONT_SIZE / 20.0));
    localize();
}

void Help::resizeSWV()
{
    if (_swv && _stage)
        _swv->setViewport(platform::WebView::contentViewport(this, _stage));
}

void Help::closeSWV()
{
    if (_stage)
        _stage->removeEventFilter(this);
    _stage = nullptr;
    if (_swv) {
        _swv->dispose();
        _swv.reset();
    }
}

void Help::localize()
{
    setTitle(Tarvola::text(QStringLiteral("help.title")));
    if (_swv)
        _swv->setHtml(Tarvola::text(QStringLiteral("help.html")), QUrl(BASE));
}

bool Help::eventFilter(QObject *watched, QEvent *event)
{
    // The screen gets its new size in the same pass as the stage; fit once it has.
    if (watched == _stage && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &Help::resizeSWV);
    return Screen::eventFilter(watched, event);
}

void Help::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    resizeSWV();
}

} // namespace tarvola::views
