// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Card.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tarvola::engine {

/**
 * A set of cards as a 32-bit mask (bit = card index). Hands, the talon, played cards and the
 * legal cards of a turn are all card sets; iterating yields cards by suit, then by rising rank.
 */
class CardSet
{
public:
    class Iterator
    {
    public:
        constexpr explicit Iterator(std::uint32_t bits) : _bits(bits) {}
        constexpr Card operator*() const { return Card::fromIndex(std::countr_zero(_bits)); }
        constexpr Iterator &operator++()
        {
            _bits &= _bits - 1;
            return *this;
        }
        constexpr bool operator==(const Iterator &) const = default;

    private:
        std::uint32_t _bits;
    };

    constexpr CardSet() = default;
    constexpr explicit CardSet(std::uint32_t bits) : _bits(bits) {}
    CardSet(std::initializer_list<Card> cards)
    {
        for (Card card : cards)
            insert(card);
    }

    static constexpr CardSet all() { return CardSet(0xFFFFFFFFu); }
    static constexpr CardSet ofSuit(Suit suit)
    {
        return CardSet(0xFFu << (static_cast<int>(suit) * RANK_COUNT));
    }

    /// Parses a list of card codes; nothing when any code is not a card or a card repeats.
    static std::optional<CardSet> fromCodes(const std::vector<std::string> &codes);

    constexpr std::uint32_t bits() const { return _bits; }
    constexpr bool empty() const { return _bits == 0; }
    constexpr int size() const { return std::popcount(_bits); }
    constexpr bool contains(Card card) const
    {
        return card.isValid() && (_bits >> card.index() & 1u) != 0;
    }
    constexpr void insert(Card card)
    {
        if (card.isValid())
            _bits |= 1u << card.index();
    }
    constexpr void erase(Card card)
    {
        if (card.isValid())
            _bits &= ~(1u << card.index());
    }

    constexpr CardSet inSuit(Suit suit) const { return CardSet(_bits & ofSuit(suit)._bits); }
    constexpr bool hasSuit(Suit suit) const { return !inSuit(suit).empty(); }
    constexpr int count(Suit suit) const { return inSuit(suit).size(); }
    /// The ranks held in one suit as an 8-bit mask, bit 0 the seven.
    constexpr unsigned rankMask(Suit suit) const
    {
        return (_bits >> (static_cast<int>(suit) * RANK_COUNT)) & 0xFFu;
    }

    /// Lowest and highest card by index; invalid for an empty set. Within one suit these are the
    /// lowest and highest rank.
    constexpr Card lowest() const
    {
        return _bits ? Card::fromIndex(std::countr_zero(_bits)) : Card();
    }
    constexpr Card highest() const
    {
        return _bits ? Card::fromIndex(31 - std::countl_zero(_bits)) : Card();
    }

    constexpr Iterator begin() const { return Iterator(_bits); }
    constexpr Iterator end() const { return Iterator(0); }

    /// Card codes in iteration order.
    std::vector<std::string> codes() const;

    constexpr CardSet operator|(CardSet other) const { return CardSet(_bits | other._bits); }
    constexpr CardSet operator&(CardSet other) const { return CardSet(_bits & other._bits); }
    constexpr CardSet operator-(CardSet other) const { return CardSet(_bits & ~other._bits); }
    constexpr CardSet &operator|=(CardSet other)
    {
        _bits |= other._bits;
        return *this;
    }
    constexpr CardSet &operator-=(CardSet other)
    {
        _bits &= ~other._bits;
        return *this;
    }
    constexpr bool operator==(const CardSet &) const = default;

private:
    std::uint32_t _bits = 0;
};

} // namespace tarvola::engine
