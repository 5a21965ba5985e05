// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Registry.h"

#include "Avatar.h"
#include "Cards.h"
#include "Comments.h"
#include "DE.h"
#include "Daily.h"
#include "FB.h"
#include "Game.h"
#include "Help.h"
#include "LoadDaily.h"
#include "LoadMenu.h"
#include "LoadTop.h"
#include "MR.h"
#include "Main.h"
#include "Matches.h"
#include "Menu.h"
#include "Money.h"
#include "OK.h"
#include "Practice.h"
#include "Profile.h"
#include "Rep.h"
#include "Replay.h"
#include "Settings.h"
#include "Top.h"
#include "VK.h"
#include "platform/ScreenRegistry.h"

namespace tarvola::views {

// Fills the screen registry with pairs of a name and a factory. Each factory is a lambda that
// makes a fresh screen on every call and passes no parent, so the code that calls it has to take
// charge of the widget. The factories take no arguments either: what a screen should show has to
// reach it after construction, as Replay does by reading its data object on activation.
void registerScreens()
{
    using platform::ScreenRegistry;
    // The text is the key a screen is looked up by, so it has to match what the callers ask for;
    // the compiler cannot catch a name that differs from the class.
    ScreenRegistry::add(QStringLiteral("LoadMenu"), [] { return new LoadMenu; });
    ScreenRegistry::add(QStringLiteral("Main"), [] { return new Main; });
    ScreenRegistry::add(QStringLiteral("Menu"), [] { return new Menu; });
    ScreenRegistry::add(QStringLiteral("DE"), [] { return new DE; });
    ScreenRegistry::add(QStringLiteral("VK"), [] { return new VK; });
    ScreenRegistry::add(QStringLiteral("FB"), [] { return new FB; });
    ScreenRegistry::add(QStringLiteral("MR"), [] { return new MR; });
    ScreenRegistry::add(QStringLiteral("OK"), [] { return new OK; });
    ScreenRegistry::add(QStringLiteral("Avatar"), [] { return new Avatar; });
    // One class serves four names here. The key comes from Game::name at registration, while the
    // category is captured by value because the loop variable is gone by the time a factory runs.
    // A capture by reference would dangle. A new category needs its place in this list to be
    // reachable by name.
    for (const Game::Category c : {Game::Category::Game, Game::Category::Pass,
                                   Game::Category::Misere, Game::Category::Catch})
        ScreenRegistry::add(Game::name(c), [c] { return new Game(c); });
    ScreenRegistry::add(QStringLiteral("Rep"), [] { return new Rep; });
    ScreenRegistry::add(QStringLiteral("Matches"), [] { return new Matches; });
    ScreenRegistry::add(QStringLiteral("Money"), [] { return new Money; });
    ScreenRegistry::add(QStringLiteral("Comments"), [] { return new Comments; });
    ScreenRegistry::add(QStringLiteral("LoadTop"), [] { return new LoadTop; });
    ScreenRegistry::add(QStringLiteral("Top"), [] { return new Top; });
    ScreenRegistry::add(QStringLiteral("Profile"), [] { return new Profile; });
    ScreenRegistry::add(QStringLiteral("LoadDaily"), [] { return new LoadDaily; });
    ScreenRegistry::add(QStringLiteral("Daily"), [] { return new Daily; });
    ScreenRegistry::add(QStringLiteral("Cards"), [] { return new Cards; });
    ScreenRegistry::add(QStringLiteral("Replay"), [] { return new Replay; });
    ScreenRegistry::add(QStringLiteral("Settings"), [] { return new Settings; });
    ScreenRegistry::add(QStringLiteral("Practice"), [] { return new Practice; });
    ScreenRegistry::add(QStringLiteral("Help"), [] { return new Help; });
}

} // namespace tarvola::views
