// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Confirm.h"

#include "Theme.h"
#include "app/Tarvola.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvola::platform {

using app::Tarvola;

namespace {
// Asks a question over a window and reports the answer once. open cancels an earlier pop-up,
// disables the window's other widgets and shows the new one; confirm and cancel both end in
// finish, which enables those widgets again, emits closed and closes the pop-up. place centres the
// panel and runs again on each resize. This pointer is shared by the whole program and turns null
// by itself if the pop-up is destroyed.
QPointer<Confirm> openConfirm;
}

Confirm *Confirm::open(QWidget *owner, const QString &question, const QString &confirmText,
                       const QString &cancelText)
{
    // Cancelled before the new one holds anything back: a later release by the old pop-up would
    // enable widgets underneath the new one.
    if (openConfirm)
        openConfirm->cancel();
    auto *c = new Confirm(owner, question, confirmText, cancelText);
    openConfirm = c;
    c->holdBack();
    c->show();
    c->raise();
    c->_yes->setFocus();
    return c;
}

void Confirm::holdBack()
{
    // Disabled, the window's other widgets can neither take the focus nor act on a key; the
    // ones that were disabled already stay as they were when the pop-up closes.
    QWidget *window = parentWidget();
    if (!window)
        return;
    for (QObject *child : window->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w == this || qobject_cast<Confirm *>(w) || !w->isEnabled())
            continue;
        // Disabling a direct child disables all that is inside it, so there is no need to go
        // deeper.
        w->setEnabled(false);
        _heldBack << w;
    }
}

void Confirm::release()
{
    // A widget destroyed while the pop-up was open reads as null here and is passed over.
    for (const QPointer<QWidget> &w : std::as_const(_heldBack))
        if (w)
            w->setEnabled(true);
    _heldBack.clear();
}

Confirm *Confirm::current()
{
    return openConfirm;
}

Confirm::Confirm(QWidget *owner, const QString &question, const QString &yes, const QString &no)
    : QWidget(owner ? owner->window() : nullptr), _owner(owner)
{
    // The close() in finish therefore frees the object, so a caller that keeps the pointer longer
    // should hold it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(question);
    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("confirmPanel"));
    _panel->setStyleSheet(
        QStringLiteral("#confirmPanel { background: white; border-radius: 10px; }"));
    auto *shadow = new QGraphicsDropShadowEffect(_panel);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 90));
    _panel->setGraphicsEffect(shadow);

    const int f = int(Tarvola::FONT_SIZE);
    auto *layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(f, f, f, f);
    layout->setSpacing(f);
    _question = new QLabel(question, _panel);
    _question->setWordWrap(true);
    _question->setAlignment(Qt::AlignCenter);
    _question->setFont(Tarvola::font(f));
    _question->setAccessibleName(question);
    layout->addWidget(_question);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(f / 2);
    _yes = Theme::primaryButton(yes, _panel);
    _no = new QPushButton(no, _panel);
    _no->setAccessibleName(no);
    _no->setFont(Tarvola::font(f));
    _no->setMinimumHeight(_yes->minimumHeight());
    buttons->addWidget(_yes);
    buttons->addWidget(_no);
    // A notice has one button: without a cancel text there is nothing to choose.
    _no->setVisible(!no.isEmpty());
    layout->addLayout(buttons);
    connect(_yes, &QPushButton::clicked, this, &Confirm::confirm);
    connect(_no, &QPushButton::clicked, this, &Confirm::cancel);
    // No layout manages the pop-up, so it has to watch its parent to keep covering it when the
    // window is resized.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    place();
}

QString Confirm::question() const
{
    return _question->text();
}

void Confirm::finish(bool confirmed)
{
    // A second answer, such as a slot on closed() that calls cancel(), ends here, so closed() is
    // emitted once.
    if (_done)
        return;
    _done = true;
    // Cleared before closed() is emitted, so a slot may open the next pop-up without cancelling
    // this one again.
    if (openConfirm == this)
        openConfirm = nullptr;
    release();
    hide();
    Q_EMIT closed(confirmed);
    close();
}

void Confirm::place()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    const QRect area =
        _owner ? QRect(_owner->mapTo(parentWidget(), QPoint(0, 0)), _owner->size()) : rect();
    // One font size is left free on either side, up to 22 font sizes in all. With a size of 20, an
    // area 400 wide gives 360 and one 600 wide gives 440; the next line keeps at least 160.
    const int w = qMin(area.width() - 2 * int(Tarvola::FONT_SIZE), int(Tarvola::FONT_SIZE) * 22);
    _panel->setFixedWidth(qMax(160, w));
    _panel->adjustSize();
    QRect r = _panel->rect();
    r.moveCenter(area.center());
    _panel->move(r.topLeft());
}

void Confirm::resizeEvent(QResizeEvent *)
{
    place();
}

bool Confirm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void Confirm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
}

} // namespace tarvola::platform
