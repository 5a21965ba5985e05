// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ActionBar.h"

#include "Screen.h"
#include "Theme.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <memory>

namespace tarvola::platform {

using app::Tarvola;

// Lays out navigation, title and actions in a row and fills them from the screen handed to
// setScreen. The screen's own widgets are on loan: the next setScreen gives them back before it
// takes new ones. Between those calls the screen's titleChanged and actionContentChanged signals
// lead to updateTitle and updateActions, which read everything afresh from _screen. The back
// button and the title label belong to the bar and stay first in their areas, which the clearing
// loops count on.
ActionBar::ActionBar(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(Tarvola::text(QStringLiteral("navbar.actionbar")));
    _layout = new QHBoxLayout(this);
    _layout->setContentsMargins(int(Tarvola::PADDING), 0, int(Tarvola::PADDING) * 2, 0);
    _layout->setSpacing(int(Tarvola::PADDING) * 2);
    _navArea = new QHBoxLayout;
    _navArea->setContentsMargins(0, 0, 0, 0);
    _actionArea = new QHBoxLayout;
    _actionArea->setContentsMargins(0, 0, 0, 0);
    _actionArea->setSpacing(int(Tarvola::PADDING));

    _back = Theme::barButton(QStringLiteral(":/icons/back.svg"),
                             Tarvola::text(QStringLiteral("navbar.back")), barHeight());
    connect(_back, &QToolButton::clicked, this, &ActionBar::backClicked);
    _navArea->addWidget(_back);

    _title = new QLabel(this);
    _title->setFont(Tarvola::font(int(Tarvola::FONT_SIZE * 0.9), true));
    _title->setTextFormat(Qt::PlainText);
    // With an ignored width, a long title is cut off rather than forcing the bar, and the window
    // with it, to grow.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    _titleArea = new QHBoxLayout;
    _titleArea->setContentsMargins(0, 0, 0, 0);
    _titleArea->addWidget(_title);

    _layout->addLayout(_navArea);
    _layout->addLayout(_titleArea, 1);
    _layout->addLayout(_actionArea);
    setFixedHeight(barHeight());
    // The bar outlives a change of language: its names follow the text table.
    connect(&Tarvola::texts(), &app::TextTable::localeChainChanged, this, &ActionBar::localize);
}

void ActionBar::localize()
{
    setAccessibleName(Tarvola::text(QStringLiteral("navbar.actionbar")));
    const QString back = Tarvola::text(QStringLiteral("navbar.back"));
    _back->setToolTip(back);
    _back->setAccessibleName(back);
}

int ActionBar::barHeight() const
{
    return qMax(int(Tarvola::MIN_CONTROL), int(Tarvola::FONT_SIZE * 2.3));
}

QString ActionBar::title() const
{
    return _title->text();
}

void ActionBar::setScreen(Screen *screen, bool canGoBack)
{
    // Without this, a screen that has left the bar could still refresh it, and setting the same
    // screen twice would connect its signals twice.
    if (_screen)
        disconnect(_screen, nullptr, this, nullptr);
    // Hand the previous screen's widgets back before taking the new ones, so they live and
    // die with the screen that made them; the layout items that takeAt hands over go.
    const auto giveBack = [this](QLayoutItem *taken) {
        const std::unique_ptr<QLayoutItem> item(taken);
        if (QWidget *w = item->widget()) {
            w->hide();
            // _screen still names the previous screen here. If that screen has been destroyed the
            // QPointer is null, and a widget left in the bar has no one to go back to, so it is
            // deleted.
            if (_screen)
                w->setParent(_screen);
            else
                w->deleteLater();
        }
    };
    // Index 0 is the back button. Taking at 1 shifts the later items down, so the loop ends with
    // that button alone.
    while (_navArea->count() > 1)
        giveBack(_navArea->takeAt(1));
    while (_titleArea->count() > 1)
        giveBack(_titleArea->takeAt(1));
    while (_actionArea->count() > 0)
        giveBack(_actionArea->takeAt(0));
    // Set only after the loops above, since giveBack reads _screen to find the old owner.
    _screen = screen;
    if (!screen) {
        _title->clear();
        _title->show();
        return;
    }
    QWidget *titleWidget = screen->titleContent();
    // The label is only hidden behind a screen's own title widget; updateTitle still fills it, so
    // title() keeps answering.
    _title->setVisible(!titleWidget);
    if (titleWidget) {
        _titleArea->addWidget(titleWidget);
        titleWidget->show();
    }
    QWidget *nav = screen->navigationContent();
    _back->setVisible(!nav && canGoBack);
    if (nav) {
        _navArea->addWidget(nav);
        nav->show();
    }
    connect(screen, &Screen::titleChanged, this, &ActionBar::updateTitle);
    connect(screen, &Screen::actionContentChanged, this, &ActionBar::updateActions);
    // The signals report later changes only, so the first filling is done by hand.
    updateTitle();
    updateActions();
}

void ActionBar::updateTitle()
{
    if (!_screen)
        return;
    _title->setText(_screen->title());
    _title->setAccessibleName(_screen->spokenTitle());
    // An invalid colour means the screen asks for none, and the bar's own text colour is used.
    const QColor c = _screen->titleColor().isValid() ? _screen->titleColor() : Theme::BAR_TEXT;
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
}

void ActionBar::updateActions()
{
    while (_actionArea->count() > 0) {
        // takeAt hands the item to the caller; the widgets stay with their screen.
        const std::unique_ptr<QLayoutItem> item(_actionArea->takeAt(0));
    }
    if (!_screen)
        return;
    for (QWidget *w : _screen->actionContent()) {
        if (!w)
            continue;
        _actionArea->addWidget(w);
        if (!w->isHidden() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
    }
}

void ActionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::BAR);
    p.fillRect(QRect(0, height() - 1, width(), 1), Theme::BAR_LINE);
}

} // namespace tarvola::platform
