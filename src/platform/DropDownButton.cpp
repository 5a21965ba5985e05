// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DropDownButton.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tarvola::platform {

namespace {
/** Covers the window behind an open panel and closes it on a tap. */
class Catcher : public QWidget
{
public:
    Catcher(QWidget *parent, DropDownButton *owner) : QWidget(parent), _owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // An accepted press goes no further, so the tap that closes the panel does not also reach
        // the window behind.
        event->accept();
        if (_owner)
            _owner->closePanel();
    }

private:
    QPointer<DropDownButton> _owner;
};
} // namespace

DropDownButton::DropDownButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] { isOpen() ? closePanel() : openPanel(); });
}

DropDownButton::~DropDownButton()
{
    // Catcher and panel are children of the window, not of the button, so they would otherwise
    // outlive it. The QPointers are null if the window has already deleted them.
    delete _catcher;
    if (_panel) {
        if (_content)
            _content->setParent(nullptr);
        delete _panel;
    }
    delete _content;
}

void DropDownButton::setContent(QWidget *content)
{
    // Closing first takes the old content out of the panel before it is deleted.
    closePanel();
    delete _content;
    _content = content;
    if (_content)
        _content->hide();
}

bool DropDownButton::isOpen() const
{
    return _panel && _panel->isVisible();
}

void DropDownButton::openPanel()
{
    if (!_content || isOpen())
        return;
    QWidget *top = window();
    // Made before the panel, which is raised at the end, so taps on the panel reach its content
    // and the rest land on the catcher.
    _catcher = new Catcher(top, this);
    _catcher->setGeometry(top->rect());
    _catcher->show();
    _panel = new QWidget(top);
    _panel->setObjectName(QStringLiteral("dropPanel"));
    _panel->setStyleSheet(QStringLiteral("#dropPanel { background: white; border-radius: 8px; }"));
    auto *shadow = new QGraphicsDropShadowEffect(_panel);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 80));
    _panel->setGraphicsEffect(shadow);
    auto *layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(4, 4, 4, 4);
    _content->setParent(_panel);
    layout->addWidget(_content);
    _content->show();
    _panel->adjustSize();
    // Below the button, kept inside the window.
    QPoint at = mapTo(top, QPoint(width() - _panel->width(), height()));
    // Right edges are lined up first: a button 40 wide at x 100 with a panel 200 wide gives -60,
    // which becomes 0. The inner qMax keeps the upper bound from going negative when the panel is
    // wider than the window.
    at.setX(qBound(0, at.x(), qMax(0, top->width() - _panel->width())));
    at.setY(qBound(0, at.y(), qMax(0, top->height() - _panel->height())));
    _panel->move(at);
    _panel->show();
    _panel->raise();
    Q_EMIT opened();
}

void DropDownButton::closePanel()
{
    if (!_panel)
        return;
    if (_content) {
        _content->hide();
        // Detached so that it survives the panel and can be shown again by the next openPanel.
        _content->setParent(nullptr);
    }
    // Deleted later because the call may come from the catcher's own press handler, which must
    // still return. The pointers are cleared at once, so isOpen() is already false when closed()
    // is emitted.
    _panel->deleteLater();
    _panel = nullptr;
    if (_catcher)
        _catcher->deleteLater();
    _catcher = nullptr;
    Q_EMIT closed();
}

} // namespace tarvola::platform
