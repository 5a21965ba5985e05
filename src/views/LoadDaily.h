// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "LoadScreen.h"

namespace tarvola::views {

/** Fetches the daily games and replaces itself by Daily with its rows. Pushed by the menu. */
class LoadDaily : public LoadScreen
{
    Q_OBJECT
public:
    explicit LoadDaily(QWidget *parent = nullptr);
};

} // namespace tarvola::views
