// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/PracticeOptions.h"
#include "platform/Screen.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

namespace tarvola::views {

/**
 * The small screen before a practice game, pushed from the menu: the bots' pace, the pool the
 * game is played to and whether the player may take back his last card, read from the store on
 * activation and written back when it is left or the game starts; and the play button, which
 * starts the practice server (PracticeSession) and pushes the game screen at it. When no port can
 * be had it says so and goes back to the menu.
 */
class Practice : public platform::Screen
{
    Q_OBJECT
public:
    explicit Practice(QWidget *parent = nullptr);

    void activate() override;
    void deactivate() override;

    void localize();
    /** Sets the controls from the store. */
    void loadSettings();
    /** Writes the controls to the store and flushes it. */
    void saveSettings();
    /** The play button's tap. */
    void handlePlay();

    QPushButton *playButton() const { return _play; }
    QPushButton *paceButton(app::PracticeOptions::Pace pace) const;
    /** The button of a pool of PracticeOptions::POOLS; null for another number. */
    QPushButton *poolButton(int pool) const;
    QCheckBox *takeBackBox() const { return _takeBack; }

private:
    QLabel *_intro = nullptr;
    QLabel *_paceLabel = nullptr;
    QLabel *_poolLabel = nullptr;
    QButtonGroup *_pace = nullptr;
    QButtonGroup *_pool = nullptr;
    QCheckBox *_takeBack = nullptr;
    QLabel *_takeBackCaption = nullptr;
    QPushButton *_play = nullptr;
};

} // namespace tarvola::views
