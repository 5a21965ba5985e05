// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ScreenRegistry.h"

namespace tarvola::platform {

// Maps names to screen factories in one shared table, a function-local static built on first use,
// so add() works even during static initialisation.
QHash<QString, ScreenFactory> &ScreenRegistry::entries()
{
    static QHash<QString, ScreenFactory> all;
    return all;
}

void ScreenRegistry::add(const QString &name, ScreenFactory factory)
{
    // A repeated name replaces the earlier factory.
    entries().insert(name, std::move(factory));
}

bool ScreenRegistry::contains(const QString &name)
{
    return entries().contains(name);
}

ScreenFactory ScreenRegistry::factory(const QString &name)
{
    // An unknown name gives an empty function.
    return entries().value(name);
}

void ScreenRegistry::remove(const QString &name)
{
    entries().remove(name);
}

} // namespace tarvola::platform
