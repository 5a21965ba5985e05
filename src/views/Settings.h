// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"

#include <QList>
#include <utility>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tarvola::views {

/**
 * The player's table settings and, under a heading of their own, the comfort and
 * accessibility options (each a flag of the store, off when absent), read from the store "info" on
 * every activation and written back on every deactivation, and, once the player has started more
 * than 100 games on the device, a button that opens the program's page in the platform's app store.
 * The store pages are deployment settings.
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
    QCheckBox *soundsBox() const { return _sounds; }
    /** The box of a comfort option (a key of app::ComfortOptions); null for another key. */
    QCheckBox *comfortBox(const QString &key) const;
    QLabel *comfortHeading() const { return _comfortHeading; }
    QPushButton *rateButton() const { return _rate; }

private:
    QCheckBox *_talon = nullptr;
    QCheckBox *_vibration = nullptr;
    QCheckBox *_sounds = nullptr;
    QLabel *_comfortHeading = nullptr;
    /** The comfort options' store keys and boxes, in the order shown. */
    QList<std::pair<QString, QCheckBox *>> _comfort;
    QPushButton *_rate = nullptr;
};

} // namespace tarvola::views
