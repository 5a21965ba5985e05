// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ScreenList.h"

#include <algorithm>
#include <vector>

namespace tarvola::screens {

namespace {
struct Group
{
    int rank;
    QList<ScreenEntry> entries;
};

// Made on first use: the registrations of other files may run before this file's statics.
std::vector<Group> &groups()
{
    static std::vector<Group> g;
    return g;
}
} // namespace

ScreenList::Registration::Registration(int rank, std::initializer_list<ScreenEntry> entries)
{
    groups().push_back({rank, QList<ScreenEntry>(entries.begin(), entries.end())});
}

QList<ScreenEntry> ScreenList::entries()
{
    std::vector<Group> sorted = groups();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Group &a, const Group &b) { return a.rank < b.rank; });
    QList<ScreenEntry> all;
    for (const Group &g : sorted)
        all += g.entries;
    return all;
}

} // namespace tarvola::screens
