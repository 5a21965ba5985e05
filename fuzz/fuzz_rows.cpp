// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary list replies through what the screens read from their rows: the leaderboard's
// label, picture, medal and search, and each deal row replayed step by step forward and back
// and sorted by its kind. Built with libFuzzer when TARVOLA_FUZZ is on; otherwise a replay of
// the committed corpus runs under CTest.
#include "app/ReplyShapes.h"
#include "views/Cards.h"
#include "views/ReplayDeal.h"
#include "views/Top.h"
#include "views/TopInnerClass0.h"

#include <QJsonArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvola;
    const auto reply = app::ReplyShapes::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!reply)
        return 0;
    views::Top::LOWER = QStringLiteral("ан");
    for (const QJsonValue &row : app::ReplyShapes::listRows(*reply)) {
        (void)views::Top::labelFunc(row);
        (void)views::Top::iconFunc(row);
        (void)views::Top::filterNames(row);
        (void)views::TopInnerClass0::medalOf(row.toObject().value(QLatin1String("medals")));
        (void)views::Cards::kindOf(row);
        const views::ReplayDeal deal(row.toObject());
        for (int s = 0; s <= deal.tricks() + 1; ++s)
            (void)deal.step(s, true);
        for (int s = deal.tricks(); s >= 0; --s)
            (void)deal.step(s, false);
    }
    return 0;
}

#include "FuzzReplay.h"
