// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "LoadScreen.h"

namespace tarvola::views {

/** Fetches the leaderboard and replaces itself by Top with its rows. Pushed by the menu. */
class LoadTop : public LoadScreen
{
    Q_OBJECT
public:
    explicit LoadTop(QWidget *parent = nullptr);
};

} // namespace tarvola::views
