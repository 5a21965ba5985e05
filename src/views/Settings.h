// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"

class QCheckBox;
class QPushButton;

namespace tarvola::views {

/**
 * The player's two table settings, read from the store "info" on every activation and
 * written back on every deactivation, and, once the player has started more than 100 games
 * on the device, a button that opens the program's page in the platform's app store. The
 * store pages are deployment settings.
 */
class Settings : public platform::Screen
{
    Q_OBJECT
public:
    /** The program's pages in the app stores; empty when the deployment has none. */
    static QString APP_STORE();
    static QString PLAY_MARKET();
    static QString SAMSUNG_APPS();
    static QString APP_WORLD();
    /** The store page for a platform text and a device maker; empty on other platforms. */
    static QString storePage(const QString &platform, const QString &maker);

    explicit Settings(QWidget *parent = nullptr);

    void activate() override;
    void deactivate() override;

    /** Decides which controls are shown (at creation). */
    void init();
    /** Sets the check boxes from the store. */
    void loadSettings();
    /** Writes the check boxes to the store and flushes it. */
    void saveSettings();
    /** Opens the program's page in the platform's store. */
    void rateApp();
    void localize();

    QCheckBox *talonBox() const { return _talon; }
    QCheckBox *vibrationBox() const { return _vibration; }
    QPushButton *rateButton() const { return _rate; }

private:
    QCheckBox *_talon = nullptr;
    QCheckBox *_vibration = nullptr;
    QPushButton *_rate = nullptr;
};

} // namespace tarvola::views
