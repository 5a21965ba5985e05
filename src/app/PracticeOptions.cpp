// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "PracticeOptions.h"

#include "SettingsStore.h"
#include "Tarvola.h"

namespace tarvola::app {

// Translates the practice choices to and from the values kept in the shared store. Nothing is
// cached here, so each read sees the latest stored value and checks it against the allowed
// choices. The setters change the store without flushing it. Pace travels as text, and name()
// supplies that text for both directions.
const QString PracticeOptions::PACE = QStringLiteral("PRACTICE_PACE");
const QString PracticeOptions::POOL = QStringLiteral("PRACTICE_POOL");
const QString PracticeOptions::TAKE_BACK = QStringLiteral("PRACTICE_TAKE_BACK");
const QList<int> PracticeOptions::POOLS = {10, 16, 20, 30};

QString PracticeOptions::name(Pace pace)
{
    switch (pace) {
    case Pace::Slow:
        return QStringLiteral("slow");
    case Pace::Fast:
        return QStringLiteral("fast");
    case Pace::Normal:
        break;
    }
    return QStringLiteral("normal");
}

PracticeOptions::Pace PracticeOptions::pace()
{
    const QString stored = Tarvola::SO().text(PACE);
    // Compares with the very texts setPace() writes, so the match is exact: "Slow" or an empty
    // text reads as normal.
    for (Pace p : {Pace::Slow, Pace::Normal, Pace::Fast})
        if (stored == name(p))
            return p;
    return Pace::Normal;
}

void PracticeOptions::setPace(Pace pace)
{
    Tarvola::SO().setValue(PACE, name(pace));
}

int PracticeOptions::pool()
{
    const QJsonValue stored = Tarvola::SO().value(POOL);
    if (!stored.isDouble())
        return DEFAULT_POOL;
    const double n = stored.toDouble();
    // Compared as a double, so a stored 16.5 matches no pool and gives the default instead of
    // being cut to 16.
    for (int p : POOLS)
        if (n == p)
            return p;
    return DEFAULT_POOL;
}

void PracticeOptions::setPool(int pool)
{
    // A refused pool, such as 15, leaves the earlier choice in place.
    if (POOLS.contains(pool))
        Tarvola::SO().setValue(POOL, pool);
}

bool PracticeOptions::takeBack()
{
    return Tarvola::SO().flag(TAKE_BACK);
}

void PracticeOptions::setTakeBack(bool allowed)
{
    Tarvola::SO().setValue(TAKE_BACK, allowed);
}

// In milliseconds.
int PracticeOptions::botDelayMs(Pace pace)
{
    switch (pace) {
    case Pace::Slow:
        return 1500;
    case Pace::Fast:
        return 250;
    case Pace::Normal:
        break;
    }
    return 700;
}

} // namespace tarvola::app
