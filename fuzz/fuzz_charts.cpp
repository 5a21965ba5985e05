// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary chart and comments replies through what the statistics screens make of them: the
// pie slices (with and without the reputation's prefix), the periods of the matches and the
// money history, and the comments' items with their kinds, faces, counts and filter. Built with
// libFuzzer when TARVOLA_FUZZ is on; otherwise a replay of the committed corpus runs in CTest.
#include "app/ChartData.h"
#include "app/CommentList.h"
#include "app/ReplyShapes.h"

#include <QJsonArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvola::app;
    const auto reply = ReplyShapes::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!reply)
        return 0;
    for (const QString &prefix : {QString(), QStringLiteral("Общаться ")}) {
        if (const auto slices = ChartData::slices(*reply, prefix)) {
            for (const ChartData::Slice &s : *slices) {
                // A pie never gets a slice it cannot draw.
                if (!std::isfinite(s.data) || s.data < 0 || !s.label.startsWith(prefix))
                    std::abort();
            }
        }
    }
    for (const int count : {3, 4}) {
        if (const auto periods = ChartData::periods(*reply, count)) {
            for (const ChartData::Period &p : *periods) {
                if (p.values.size() != count)
                    std::abort();
                for (const double v : p.values) {
                    if (!std::isfinite(v))
                        std::abort();
                }
            }
        }
    }
    const QVector<QVariant> items = CommentList::items(ReplyShapes::listRows(*reply));
    const CommentList::Counts counts = CommentList::count(items);
    int listed = 0;
    for (const QVariant &item : items)
        listed += CommentList::listed(item, true, true, true) ? 1 : 0;
    // Every comment of a kind is listed with all boxes on, and counted once.
    if (listed != counts.good + counts.bad + counts.without || listed > items.size())
        std::abort();
    return 0;
}

#include "FuzzReplay.h"
