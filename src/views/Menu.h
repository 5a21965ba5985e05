// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DropDownButton.h"
#include "platform/Screen.h"

#include <QPointer>
#include <QStringList>
#include <QToolButton>

class QBoxLayout;
class QListView;

namespace tarvola::platform {
class Confirm;
class FilteredCollection;
} // namespace tarvola::platform

namespace tarvola::views {

/**
 * The start menu, the hub of the program: the sign-in entries (which of them by platform), the
 * leaderboard, the daily games and the settings, each pushing its screen by name; the help icon;
 * and the language switch, which changes every text at once and is remembered in the store.
 * On Samsung Android devices it asks before the back key quits.
 */
class Menu : public platform::Screen
{
    Q_OBJECT
public:
    /** One entry of the menu, as the list holds it. */
    struct Entry
    {
        QString icon;
        QString view;
        QString label;
        QString msg;
    };
    /** One language of the switch. */
    struct Language
    {
        QString label;
        QString locale;
        QString icon;
    };
    static const QList<Language> LANGUAGES;

    explicit Menu(QWidget *parent = nullptr);
    ~Menu() override;

    void activate() override;
    void deactivate() override;
    QWidget *navigationContent() override;
    QList<QWidget *> actionContent() override;
    bool handleBackKey() override;

    /** Sets the title, the language icon and the entries from the texts in force. */
    void localize();
    /** The language button shows the flag of the first locale of the chain (Russian if none). */
    void setLangIcon();
    /** A tap on a language: it leads the chain from now on and is stored. */
    void changeLocale(const QString &locale);
    /** A tap on an entry: pushes its screen without data; an entry without a screen does nothing.
     */
    void handleChange(int row);
    void openHelp();

    QStringList locales() const { return _locales; }
    /** The picture the language button shows. */
    QString langIcon() const { return _langIcon; }
    int entryCount() const;
    Entry entryAt(int row) const;
    QListView *entryList() const { return _login; }
    QListView *languageList() const { return _lang; }
    platform::DropDownButton *languageButton() const { return _langBtn; }
    QToolButton *helpButton() const { return _helpBtn; }
    /** Whether the back key asks before quitting while the menu is shown. */
    bool asksBeforeExit() const { return _confirmBack; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void init();
    void arrange();
    void handleExitClosed(bool confirmed);

    QStringList _locales;
    QString _langIcon;
    platform::FilteredCollection *_ac = nullptr;
    platform::FilteredCollection *_languages = nullptr;
    QListView *_login = nullptr;
    QListView *_lang = nullptr;
    QPointer<platform::DropDownButton> _langBtn;
    QPointer<QToolButton> _helpBtn;
    QWidget *_logo = nullptr;
    QWidget *_listPane = nullptr;
    QBoxLayout *_layout = nullptr;
    QPointer<platform::Confirm> _exit;
    bool _confirmBack = false;
};

} // namespace tarvola::views

Q_DECLARE_METATYPE(tarvola::views::Menu::Entry)
Q_DECLARE_METATYPE(tarvola::views::Menu::Language)
