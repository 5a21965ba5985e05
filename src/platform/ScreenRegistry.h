// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace tarvola::platform {

class Screen;
using ScreenFactory = std::function<Screen *()>;

/**
 * Screens by name, so that any component can open a screen without including it: the views
 * register themselves at start, lower layers push by name.
 */
class ScreenRegistry
{
public:
    static void add(const QString &name, ScreenFactory factory);
    static bool contains(const QString &name);
    static ScreenFactory factory(const QString &name);
    static void remove(const QString &name);

private:
    static QHash<QString, ScreenFactory> &entries();
};

} // namespace tarvola::platform
