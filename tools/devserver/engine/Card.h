// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvola::engine {

/// Suits in bidding order: spades < clubs < diamonds < hearts. In play suits have no rank.
enum class Suit : std::uint8_t { Spades = 0, Clubs = 1, Diamonds = 2, Hearts = 3 };

/// Ranks from the seven up to the ace.
enum class Rank : std::uint8_t { Seven = 0, Eight, Nine, Ten, Jack, Queen, King, Ace };

inline constexpr int SUIT_COUNT = 4;
inline constexpr int RANK_COUNT = 8;
inline constexpr int CARD_COUNT = 32;

/**
 * One card of the 32-card pack, stored as its index suit * 8 + rank so that card sets can be
 * plain bit masks. A default card is invalid; it stands for "no card" in tricks and records.
 */
class Card
{
public:
    constexpr Card() = default;
    constexpr Card(Suit suit, Rank rank)
        : _index(static_cast<std::uint8_t>(static_cast<int>(suit) * RANK_COUNT +
                                           static_cast<int>(rank)))
    {
    }

    static constexpr Card fromIndex(int index)
    {
        Card card;
        if (index >= 0 && index < CARD_COUNT)
            card._index = static_cast<std::uint8_t>(index);
        return card;
    }

    /// Parses a card code such as "10♥" or "Т♠"; nothing for any other text.
    static std::optional<Card> fromCode(std::string_view code);

    constexpr bool isValid() const { return _index < CARD_COUNT; }
    constexpr int index() const { return _index; }
    constexpr Suit suit() const { return static_cast<Suit>(_index / RANK_COUNT); }
    constexpr Rank rank() const { return static_cast<Rank>(_index % RANK_COUNT); }

    /// The client's card code: rank text followed by the suit sign, UTF-8; empty when invalid.
    std::string code() const;

    constexpr bool operator==(const Card &) const = default;

private:
    static constexpr std::uint8_t INVALID = 0xFF;
    std::uint8_t _index = INVALID;
};

/// "♠", "♣", "♦" or "♥".
std::string_view suitSign(Suit suit);
/// "7", "8", "9", "10", "В", "Д", "К" or "Т".
std::string_view rankText(Rank rank);

} // namespace tarvola::engine
