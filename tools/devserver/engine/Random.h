// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace tarvola::engine {

/**
 * A small seeded generator (xoshiro256** seeded through SplitMix64) with its own bounded draw,
 * so that one seed deals the same cards on every compiler and standard library.
 */
class Random
{
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    /// A uniform whole number in [0, bound); bound must be above 0.
    std::uint32_t below(std::uint32_t bound);

private:
    std::array<std::uint64_t, 4> _state{};
};

} // namespace tarvola::engine
