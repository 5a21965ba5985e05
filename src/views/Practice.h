// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"

class QLabel;
class QPushButton;

namespace tarvola::views {

/**
 * The small screen before a practice game, pushed from the menu: what practice is and the play
 * button, which starts the practice server (PracticeSession) and pushes the game screen at it.
 * When no port can be had it says so and goes back to the menu.
 */
class Practice : public platform::Screen
{
    Q_OBJECT
public:
    explicit Practice(QWidget *parent = nullptr);

    void localize();
    /** The play button's tap. */
    void handlePlay();

    QPushButton *playButton() const { return _play; }

private:
    QLabel *_intro = nullptr;
    QPushButton *_play = nullptr;
};

} // namespace tarvola::views
