// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TouchScroll.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>
#include <QVBoxLayout>

namespace tarvola::platform {

namespace {
// One event filter on the application carries all the state here. An area passes through enable()
// once, either by a direct call or when its Polish event reaches the filter, and dynamic
// properties mark both the area and its viewport as done. Mouse events on a marked viewport then
// go to filterViewport(), which follows a single press from button down to release. If the pointer
// travelled far enough, the real release is withheld and one far outside the view is delivered in
// its place.
const char *const ENABLED = "tarvolaTouchScroll";
const char *const VIEWPORT = "tarvolaTouchViewport";
TouchScroll *theFilter = nullptr;
} // namespace

void TouchScroll::install()
{
    // Without an application nothing is recorded, so a later call can still install the filter.
    if (theFilter || !qApp)
        return;
    theFilter = new TouchScroll(qApp);
    qApp->installEventFilter(theFilter);
}

bool TouchScroll::enabled(const QAbstractScrollArea *area)
{
    return area && area->property(ENABLED).toBool();
}

QWidget *TouchScroll::scrollingPage(QWidget *screen, const QString &name)
{
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(screen);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width; with the horizontal bar off, its content has to fit
    // that width.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The screen's own background shows through both.
    scroll->setStyleSheet(
        QStringLiteral("#%1Scroll, #%1Content { background: transparent; }").arg(name));
    scroll->viewport()->setAutoFillBackground(false);
    enable(scroll);
    layout->addWidget(scroll);
    auto *page = new QWidget(scroll);
    page->setObjectName(name + QStringLiteral("Content"));
    scroll->setWidget(page);
    return page;
}

void TouchScroll::enable(QAbstractScrollArea *area)
{
    // The Polish event that follows a direct call ends here, so the scroller is configured once.
    if (!area || enabled(area))
        return;
    install();
    area->setProperty(ENABLED, true);
    QWidget *viewport = area->viewport();
    // Mouse events arrive at the viewport and not at the area, so the filter needs the mark there.
    viewport->setProperty(VIEWPORT, true);
    // Item views may move by whole rows, which would make a drag jump; pixels let the content
    // follow the finger.
    if (auto *view = qobject_cast<QAbstractItemView *>(area)) {
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    // A finger on a phone and the mouse on the desktop scroll alike.
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller *scroller = QScroller::scroller(viewport);
    QScrollerProperties p = scroller->scrollerProperties();
    // The press reaches the list at once, where it was made, so that a release far from it
    // is known for what it is; a scroll that starts sends the list a release outside itself.
    p.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
    // Past the end the content follows at 0.3 of the drag: 100 pixels of finger move it 30.
    p.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.3);
    // A flick may overshoot by a tenth of the viewport, 60 pixels for a height of 600.
    p.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.1);
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                      QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(p);
}

bool TouchScroll::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (auto *area = qobject_cast<QAbstractScrollArea *>(watched))
            enable(area);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (watched->property(VIEWPORT).toBool())
            return filterViewport(watched, event);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TouchScroll::filterViewport(QObject *viewport, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        _pressedOn = viewport;
        _pressAt = at;
        _dragged = false;
        return false;
    case QEvent::MouseMove:
        // Once set, the flag stays for the whole press: with a start distance of 10, moving 30
        // pixels away and back to 2 is still a drag.
        if (_pressedOn == viewport && (mouse->buttons() & Qt::LeftButton) &&
            (at - _pressAt).manhattanLength() >= QApplication::startDragDistance())
            _dragged = true;
        return false;
    case QEvent::MouseButtonRelease: {
        // The release point is measured too, in case no move event reported the distance.
        const bool dragged =
            _pressedOn == viewport &&
            (_dragged || (at - _pressAt).manhattanLength() >= QApplication::startDragDistance());
        // Cleared before sendEvent() below, because the substitute release passes through this
        // same filter: finding no press on record, it is let through and not replaced again.
        _pressedOn = nullptr;
        _dragged = false;
        if (!dragged)
            return false;
        // A press that moved was a scroll: the view gets its release far outside itself, as
        // the scroller sends it, which ends the press without a tap.
        const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, mouse->button(),
                            mouse->buttons(), mouse->modifiers());
        _pressedOn = nullptr;
        QCoreApplication::sendEvent(viewport, &release);
        // Consumes the real release, so the view sees only the substitute.
        return true;
    }
    default:
        return false;
    }
}

} // namespace tarvola::platform
