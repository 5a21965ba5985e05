// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ComfortOptions.h"

#include "SettingsStore.h"
#include "Tarvola.h"

namespace tarvola::app {

// Names the store keys of the comfort options and reads or writes them as flags through the store
// that Tarvola::SO() gives. No value is cached here, so a query asks the store afresh. The key
// strings identify saved settings; renaming one would lose the player's earlier choice.
const QString ComfortOptions::FOUR_COLOUR = QStringLiteral("FOUR_COLOUR_SUITS");
const QString ComfortOptions::LARGE_CARDS = QStringLiteral("LARGE_CARDS");
const QString ComfortOptions::TAP_TO_PLAY = QStringLiteral("TAP_TO_PLAY");
const QString ComfortOptions::CONFIRM_PLAY = QStringLiteral("CONFIRM_PLAY");
const QString ComfortOptions::REDUCED_MOTION = QStringLiteral("REDUCED_MOTION");
const QString ComfortOptions::MUTE_SOUNDS = QStringLiteral("MUTE_SOUNDS");

bool ComfortOptions::isOn(const QString &key)
{
    return Tarvola::SO().flag(key);
}

void ComfortOptions::set(const QString &key, bool on)
{
    Tarvola::SO().setValue(key, on);
}

bool ComfortOptions::reducedMotion()
{
    return isOn(REDUCED_MOTION);
}

} // namespace tarvola::app
