// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Screen.h"

#include "Navigator.h"

namespace tarvola::platform {

// Holds a screen's title, colour and spoken form, and signals a change only when one of them
// differs.
Screen::Screen(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void Screen::setTitle(const QString &title, const QColor &color, const QString &spoken)
{
    if (title == _title && color == _titleColor && spoken == _spokenTitle)
        return;
    _title = title;
    _titleColor = color;
    _spokenTitle = spoken;
    // Must follow the assignments: spokenTitle() falls back to _title when the spoken form is
    // empty.
    setAccessibleName(spokenTitle());
    Q_EMIT titleChanged();
}

Navigator *Screen::navigator() const
{
    return _navigator.data();
}

} // namespace tarvola::platform
