// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary site replies through the three readers of reply shapes: the list reply with its
// loading screens' laxer rule, the single record, and the chart reply at several sets of cell
// positions. Built with libFuzzer when TARVOLA_FUZZ is on; otherwise a replay of the committed
// corpus runs under CTest.
#include "app/ReplyShapes.h"

#include <QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using tarvola::app::ReplyShapes;
    const auto reply = ReplyShapes::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!reply)
        return 0;
    for (const QJsonValue &row : ReplyShapes::listRows(*reply))
        (void)row.toObject().value(QLatin1String("name")).toString();
    (void)ReplyShapes::loadingRows(*reply);
    (void)ReplyShapes::singleRow(*reply);
    for (const QList<int> &positions : {QList<int>{0, 1}, QList<int>{0, 1, 2, 3}, QList<int>{5}})
        (void)ReplyShapes::chartPoints(*reply, positions);
    return 0;
}

#include "FuzzReplay.h"
