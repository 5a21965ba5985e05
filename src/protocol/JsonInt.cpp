// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "JsonInt.h"

#include <QString>

#include <cmath>
#include <limits>

namespace tarvola::protocol {

int JsonInt::fromDouble(double d, int fallback)
{
    if (std::isnan(d))
        return fallback;
    // Compared as doubles: casting a double outside int's range is undefined.
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (d <= low)
        return std::numeric_limits<int>::min();
    if (d >= high)
        return std::numeric_limits<int>::max();
    return int(std::trunc(d));
}

std::optional<int> JsonInt::read(const QJsonValue &value)
{
    if (value.isDouble())
        return fromDouble(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        if (ok && !std::isnan(d))
            return fromDouble(d);
    }
    return std::nullopt;
}

int JsonInt::toInt(const QJsonValue &value, int fallback)
{
    return read(value).value_or(fallback);
}

} // namespace tarvola::protocol
