// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Navigator.h"

#include "ActionBar.h"
#include "Confirm.h"
#include "Screen.h"
#include "TouchScroll.h"
#include "app/Device.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVariantAnimation>

namespace tarvola::platform {

namespace {
// Shows one screen at a time from a stack of factories and data. push(), pop() and replace() share
// a path: coverTop() saves the top screen's data and lets the widget go, the stack changes, then
// showTop() builds a screen for the new last entry. coverTop() must run before the stack changes,
// because it writes into the last entry. While _slide is set, the animation places the top screen
// and layoutTop() leaves it alone.
Navigator *theNavigator = nullptr;
constexpr int SLIDE_MS = 300;
} // namespace

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    // The first navigator stays the registered one, and the destructor clears the pointer only if
    // it is that one.
    if (!theNavigator)
        theNavigator = this;
    setObjectName(QStringLiteral("navigator"));
    // Every list and scroll area of every screen scrolls by finger.
    TouchScroll::install();
    _bar = new ActionBar(this);
    connect(_bar, &ActionBar::backClicked, this, &Navigator::handleBack);
    qApp->installEventFilter(this);
}

Navigator::~Navigator()
{
    qApp->removeEventFilter(this);
    // Deactivated while the navigator is still whole; the screen itself is deleted later, as a
    // child, by QWidget's destructor.
    if (_top)
        _top->deactivate();
    if (theNavigator == this)
        theNavigator = nullptr;
}

Navigator *Navigator::instance()
{
    return theNavigator;
}

Screen *Navigator::top() const
{
    return _top.data();
}

QRect Navigator::contentRect() const
{
    const bool bar = _top && _top->hasActionBar();
    const int top = bar ? _bar->height() : 0;
    return QRect(0, top, width(), height() - top);
}

void Navigator::coverTop()
{
    if (!_top)
        return;
    Screen *old = _top;
    // Cleared first, so a call to top() from within data() or deactivate() finds no screen. The
    // data is then read before deactivate() ends the screen's work.
    _top = nullptr;
    if (!_stack.isEmpty())
        _stack.last().data = old->data();
    old->deactivate();
    _bar->setScreen(nullptr, false);
    old->hide();
    // The covered screen may be the sender of the call that brought us here.
    old->deleteLater();
}

void Navigator::showTop()
{
    if (_stack.isEmpty())
        return;
    const Entry &entry = _stack.last();
    Screen *screen = entry.factory ? entry.factory() : nullptr;
    if (!screen)
        return;
    // The screen gets its navigator, data and place before activate(), so it can rely on them when
    // it starts work.
    screen->_navigator = this;
    screen->setParent(this);
    screen->setData(entry.data);
    _top = screen;
    _bar->setScreen(screen, _stack.size() > 1);
    _bar->setVisible(screen->hasActionBar());
    layoutTop();
    screen->show();
    // A newly parented widget is stacked above its siblings, so the bar has to be raised again.
    _bar->raise();
    screen->activate();
    Q_EMIT topChanged(screen);
}

void Navigator::layoutTop()
{
    _bar->setGeometry(0, 0, width(), _bar->barHeight());
    if (_top && !_slide)
        _top->setGeometry(contentRect());
}

void Navigator::push(ScreenFactory factory, const QVariant &data, const QString &name)
{
    coverTop();
    _stack.append({name, std::move(factory), data});
    showTop();
}

bool Navigator::pushNamed(const QString &name, const QVariant &data)
{
    // Checked before anything is covered, so an unknown name leaves the screen and the stack as
    // they were.
    if (!ScreenRegistry::contains(name))
        return false;
    push(ScreenRegistry::factory(name), data, name);
    return true;
}

bool Navigator::pop()
{
    if (_stack.size() <= 1)
        return false;
    // With A below B, B's data is saved and then dropped with its entry; A is rebuilt from the
    // data saved when B covered it.
    coverTop();
    _stack.removeLast();
    showTop();
    return true;
}

void Navigator::replace(ScreenFactory factory, const QVariant &data, const QString &name)
{
    // Picture and position are taken now, because coverTop() clears _top. The picture stays null
    // when nothing is visible, and the change then happens without a slide.
    QPixmap before;
    if (_top && isVisible())
        before = _top->grab();
    const QRect oldRect = _top ? _top->geometry() : contentRect();
    coverTop();
    if (!_stack.isEmpty())
        _stack.removeLast();
    _stack.append({name, std::move(factory), data});
    showTop();
    if (before.isNull() || !_top)
        return;

    // The new screen slides in from above and pushes a picture of the old one out downward.
    auto *ghost = new QLabel(this);
    ghost->setPixmap(before);
    ghost->setGeometry(oldRect);
    ghost->show();
    const QRect target = contentRect();
    // With a bar 50 high in a window 800 high, the target is 750 high at y 50, so the screen
    // starts at -700. At value 0.5 it is at -325 and a picture that began at y 50 is at 425,
    // exactly at the screen's lower edge.
    _top->move(target.x(), target.y() - target.height());
    _top->resize(target.size());
    delete _slide;
    _slide = new QVariantAnimation(this);
    _slide->setDuration(SLIDE_MS);
    _slide->setStartValue(0.0);
    _slide->setEndValue(1.0);
    _slide->setEasingCurve(QEasingCurve::OutCubic);
    // The screen may be covered and deleted during the slide, so the handler holds a guarded
    // pointer.
    QPointer<Screen> screen = _top;
    connect(_slide, &QVariantAnimation::valueChanged, ghost, [=](const QVariant &v) {
        const int dy = int(v.toDouble() * target.height());
        if (screen)
            screen->move(target.x(), target.y() - target.height() + dy);
        ghost->move(oldRect.x(), oldRect.y() + dy);
    });
    connect(_slide, &QVariantAnimation::finished, this, [this, ghost] {
        ghost->deleteLater();
        // This runs inside the animation's own signal, hence deleteLater(). _slide must be null
        // before layoutTop(), or the screen would not get its final geometry.
        _slide->deleteLater();
        _slide = nullptr;
        layoutTop();
    });
    _bar->raise();
    _slide->start();
}

bool Navigator::replaceNamed(const QString &name, const QVariant &data)
{
    if (!ScreenRegistry::contains(name))
        return false;
    replace(ScreenRegistry::factory(name), data, name);
    return true;
}

void Navigator::handleBack()
{
    // One press does one thing: an open confirmation comes first, then the screen's own handling,
    // then popping.
    if (Confirm *open = Confirm::current()) {
        open->cancel();
        return;
    }
    if (_top && _top->handleBackKey())
        return;
    if (pop())
        return;
    // At the root the back key leaves the program, as phones do.
    if (app::Device::instance().isAndroid())
        app::Device::instance().quit();
}

void Navigator::handleMenu()
{
    if (_top)
        _top->handleMenuKey();
}

void Navigator::resizeEvent(QResizeEvent *)
{
    layoutTop();
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees events of the whole application; only widgets in this navigator's window
    // count, so other windows keep their own Escape key.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == window()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A held key repeats its release events; skipping them makes one long press a single step
        // back.
        if (key->isAutoRepeat())
            return false;
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Back:
            handleBack();
            return true;
        case Qt::Key_Menu:
        case Qt::Key_F2:
            handleMenu();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvola::platform
