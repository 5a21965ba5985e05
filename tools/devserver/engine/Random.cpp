// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Random.h"

#include <bit>

namespace tarvola::engine {

Random::Random(std::uint64_t seed)
{
    for (std::uint64_t &word : _state) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

std::uint64_t Random::next()
{
    const std::uint64_t result = std::rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = std::rotl(_state[3], 45);
    return result;
}

std::uint32_t Random::below(std::uint32_t bound)
{
    // Rejection keeps the draw exactly uniform; the limit is the largest multiple of bound.
    const std::uint64_t limit = (0x100000000ull / bound) * bound;
    for (;;) {
        const std::uint64_t value = next() >> 32;
        if (value < limit)
            return static_cast<std::uint32_t>(value % bound);
    }
}

} // namespace tarvola::engine
