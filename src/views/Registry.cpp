// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Registry.h"

#include "LoadMenu.h"
#include "Main.h"
#include "platform/ScreenRegistry.h"

namespace tarvola::views {

void registerScreens()
{
    using platform::ScreenRegistry;
    ScreenRegistry::add(QStringLiteral("LoadMenu"), [] { return new LoadMenu; });
    ScreenRegistry::add(QStringLiteral("Main"), [] { return new Main; });
}

} // namespace tarvola::views
