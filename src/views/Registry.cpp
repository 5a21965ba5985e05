// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Registry.h"

#include "Avatar.h"
#include "DE.h"
#include "FB.h"
#include "LoadMenu.h"
#include "MR.h"
#include "Main.h"
#include "Menu.h"
#include "OK.h"
#include "VK.h"
#include "platform/ScreenRegistry.h"

namespace tarvola::views {

void registerScreens()
{
    using platform::ScreenRegistry;
    ScreenRegistry::add(QStringLiteral("LoadMenu"), [] { return new LoadMenu; });
    ScreenRegistry::add(QStringLiteral("Main"), [] { return new Main; });
    ScreenRegistry::add(QStringLiteral("Menu"), [] { return new Menu; });
    ScreenRegistry::add(QStringLiteral("DE"), [] { return new DE; });
    ScreenRegistry::add(QStringLiteral("VK"), [] { return new VK; });
    ScreenRegistry::add(QStringLiteral("FB"), [] { return new FB; });
    ScreenRegistry::add(QStringLiteral("MR"), [] { return new MR; });
    ScreenRegistry::add(QStringLiteral("OK"), [] { return new OK; });
    ScreenRegistry::add(QStringLiteral("Avatar"), [] { return new Avatar; });
}

} // namespace tarvola::views
