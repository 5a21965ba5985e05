// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Registry.h"

#include "Avatar.h"
#include "DE.h"
#include "LoadMenu.h"
#include "Main.h"
#include "Menu.h"
#include "platform/ScreenRegistry.h"

namespace tarvola::views {

void registerScreens()
{
    using platform::ScreenRegistry;
    ScreenRegistry::add(QStringLiteral("LoadMenu"), [] { return new LoadMenu; });
    ScreenRegistry::add(QStringLiteral("Main"), [] { return new Main; });
    ScreenRegistry::add(QStringLiteral("Menu"), [] { return new Menu; });
    ScreenRegistry::add(QStringLiteral("DE"), [] { return new DE; });
    ScreenRegistry::add(QStringLiteral("Avatar"), [] { return new Avatar; });
}

} // namespace tarvola::views
