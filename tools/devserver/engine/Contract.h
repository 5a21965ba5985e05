// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Card.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvola::engine {

/// The trump of a contract: one of the four suits or none.
enum class Trump : std::uint8_t { Spades = 0, Clubs = 1, Diamonds = 2, Hearts = 3, NoTrump = 4 };

constexpr Trump trumpOf(Suit suit)
{
    return static_cast<Trump>(static_cast<int>(suit));
}

/**
 * One of the 26 calls of the bidding ladder, from 6♠ up to 10 no-trump, with misère between 8NT
 * and 9♠. The ladder index orders the calls; a final contract is a call too.
 */
class Contract
{
public:
    static constexpr int COUNT = 26;
    static constexpr int MISERE_INDEX = 15;
    static constexpr int MIN_LEVEL = 6;
    static constexpr int MAX_LEVEL = 10;

    /// A trick contract; level 6 to 10.
    constexpr Contract(int level, Trump trump) : _index(indexOf(level, trump)) {}

    static constexpr Contract misere() { return Contract(MISERE_INDEX); }
    static constexpr Contract fromIndex(int index) { return Contract(index); }
    /// Parses a call text such as "7♥", "6БК" or "Мизер".
    static std::optional<Contract> fromText(std::string_view text);

    constexpr int index() const { return _index; }
    constexpr bool isMisere() const { return _index == MISERE_INDEX; }
    /// Tricks the declarer must take; 0 for misère.
    constexpr int level() const
    {
        if (isMisere())
            return 0;
        const int i = _index > MISERE_INDEX ? _index - 1 : _index;
        return MIN_LEVEL + i / 5;
    }
    /// The trump; no-trump for misère, which is played without trumps.
    constexpr Trump trump() const
    {
        if (isMisere())
            return Trump::NoTrump;
        const int i = _index > MISERE_INDEX ? _index - 1 : _index;
        return static_cast<Trump>(i % 5);
    }
    /// Points of the contract: 2, 4, 6, 8, 10 for 6 to 10 tricks, 10 for misère.
    constexpr int value() const { return isMisere() ? 10 : 2 * (level() - 5); }

    /// The text the client shows: "6♠" … "10♥", "6БК" … "10БК", "Мизер".
    std::string text() const;

    constexpr auto operator<=>(const Contract &) const = default;

private:
    constexpr explicit Contract(int index) : _index(static_cast<std::uint8_t>(index)) {}
    static constexpr std::uint8_t indexOf(int level, Trump trump)
    {
        const int i = (level - MIN_LEVEL) * 5 + static_cast<int>(trump);
        return static_cast<std::uint8_t>(i >= MISERE_INDEX ? i + 1 : i);
    }

    std::uint8_t _index = 0;
};

} // namespace tarvola::engine
