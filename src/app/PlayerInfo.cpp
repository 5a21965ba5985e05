// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "PlayerInfo.h"

#include <cmath>

namespace tarvola::app {

// Sorts the flag by its JSON type; null and a missing value end in the default branch as false,
// while " False " is trimmed and lowered to the same result.
bool PlayerInfo::isFemale(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // NaN compares unequal to 0, so without its own test it would count as true.
        return value.toDouble() != 0 && !std::isnan(value.toDouble());
    case QJsonValue::String: {
        const QString s = value.toString().trimmed().toLower();
        return !s.isEmpty() && s != QLatin1String("0") && s != QLatin1String("false");
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
        return true;
    default:
        return false;
    }
}

} // namespace tarvola::app
