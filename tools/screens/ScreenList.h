// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

namespace tarvola::screens {

class Shot;

/** One screen of the matrix: its name in file names and the scene that puts it on show. */
struct ScreenEntry
{
    QString name;
    /** Brings the shot's navigator into the state to be drawn; the runner then waits and grabs. */
    std::function<void(Shot &)> scene;
    /** Only for the devices this says yes to (every device when empty). */
    std::function<bool(const Shot &)> when = {};
};

/**
 * Every screen the matrix draws. Each area of the program keeps its screens in a file of its
 * own with one static Registration holding a table of entries; a new screen is one more entry.
 */
class ScreenList
{
public:
    /** Registers a group of screens; groups are drawn in the order of their rank. */
    struct Registration
    {
        Registration(int rank, std::initializer_list<ScreenEntry> entries);
    };

    /** All entries, by group rank and then in the order of their table. */
    static QList<ScreenEntry> entries();
};

} // namespace tarvola::screens
