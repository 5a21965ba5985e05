// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"

class QSvgRenderer;
class QTimer;

namespace tarvola::views {

/**
 * The loading screen: the splash picture on #F0F0F0 with no action bar. After four seconds, or
 * at a tap, it is replaced by the menu, which slides in downward; it leaves the history, so the
 * back key never returns to it, and it gives way only once.
 */
class LoadMenu : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr int DELAY_MS = 4 * 1000;

    explicit LoadMenu(QWidget *parent = nullptr);

    bool hasActionBar() const override { return false; }
    void deactivate() override;
    QTimer *timer() const { return _timer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showMenu();

    QSvgRenderer *_splash = nullptr;
    QTimer *_timer = nullptr;
    bool _left = false;
};

} // namespace tarvola::views
