// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"

#include <QJsonValue>

class QLineEdit;
class QListView;
class QModelIndex;
class QToolButton;

namespace tarvola::platform {
class JsonCollection;
}

namespace tarvola::views {

class TopInnerClass0;

/**
 * The leaderboard: the rows that LoadTop fetched (its data object), searched by name on Enter
 * or the search button; a tap opens the player's profile. It sends nothing. The last search and
 * the position of the last tapped row outlive the screen (LOWER, INDEX), so coming back from a
 * profile, or opening the leaderboard again, shows the same search and place.
 */
class Top : public platform::Screen
{
    Q_OBJECT
public:
    /** The last non-empty search text, lower-cased; empty while none was made. */
    static QString LOWER;
    /** Position, in the list as shown, of the row last tapped; -1 for nothing to restore. */
    static int INDEX;

    explicit Top(QWidget *parent = nullptr);

    void activate() override;
    QWidget *titleContent() override;
    QList<QWidget *> actionContent() override;

    /** Scrolls the remembered row into view when it is one of the rows shown. */
    void restoreIndex();
    void handleSearch();
    void handleChange(const QModelIndex &index);

    static QString labelFunc(const QJsonValue &row);
    static QString iconFunc(const QJsonValue &row);
    static bool filterNames(const QJsonValue &row);

    QLineEdit *search() const { return _search; }
    QToolButton *searchButton() const { return _searchBtn; }
    QListView *list() const { return _list; }
    platform::JsonCollection *collection() const { return _ac; }
    TopInnerClass0 *renderer() const { return _renderer; }

private:
    QLineEdit *_search = nullptr;
    QToolButton *_searchBtn = nullptr;
    QListView *_list = nullptr;
    platform::JsonCollection *_ac = nullptr;
    TopInnerClass0 *_renderer = nullptr;
};

} // namespace tarvola::views
