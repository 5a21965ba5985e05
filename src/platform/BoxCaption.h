// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class QCheckBox;

namespace tarvola::platform {

/**
 * A check box's caption that wraps over lines and toggles the box when tapped: a finger aims at
 * the words, and a box's own text does not wrap.
 */
class BoxCaption : public QLabel
{
public:
    BoxCaption(QCheckBox *box, QWidget *parent);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCheckBox *_box;
};

} // namespace tarvola::platform
