// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonValue>

#include <optional>

namespace tarvola::protocol {

/**
 * Reads the whole numbers of server messages. A number, or a text that holds one, is cut to a
 * whole number and clamped to the range of int, so a huge value (2^31, 1e300) reads as the
 * largest int rather than wrapping; anything else is not a number.
 */
class JsonInt
{
public:
    /** The value's whole number; none when it is neither a number nor a numeric text. */
    static std::optional<int> read(const QJsonValue &value);
    /** The value's whole number, or the fallback. */
    static int toInt(const QJsonValue &value, int fallback = 0);
    /** Cuts and clamps one double; NaN reads as the fallback. */
    static int fromDouble(double d, int fallback = 0);
};

} // namespace tarvola::protocol
