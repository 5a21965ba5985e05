// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

namespace tarvola::views {

/** Enters every screen of the program in the screen registry under its name. */
void registerScreens();

} // namespace tarvola::views
