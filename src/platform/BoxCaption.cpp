// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "BoxCaption.h"

#include <QCheckBox>
#include <QMouseEvent>

namespace tarvola::platform {

BoxCaption::BoxCaption(QCheckBox *box, QWidget *parent) : QLabel(parent), _box(box)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setBuddy(box);
}

void BoxCaption::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A press that slid off the words is no tap.
    if (rect().contains(event->position().toPoint()))
        _box->toggle();
}

} // namespace tarvola::platform
