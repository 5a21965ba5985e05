// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"

class QListView;
class QModelIndex;

namespace tarvola::platform {
class JsonCollection;
}

namespace tarvola::views {

/**
 * The deals the site publishes for the day, one row each (renderer Result); a tap replays the
 * deal. Its data object is the rows LoadDaily fetched; it sends nothing and shows them again,
 * from the top, each time it comes back from a replay.
 */
class Daily : public platform::Screen
{
    Q_OBJECT
public:
    explicit Daily(QWidget *parent = nullptr);

    void activate() override;
    void handleChange(const QModelIndex &index);

    QListView *games() const { return _games; }
    platform::JsonCollection *collection() const { return _ac; }

private:
    QListView *_games = nullptr;
    platform::JsonCollection *_ac = nullptr;
};

} // namespace tarvola::views
