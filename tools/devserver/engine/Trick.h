// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CardSet.h"
#include "Contract.h"

#include <array>
#include <optional>

namespace tarvola::engine {

/// A card put into a trick and the seat that put it there; seat Trick::TALON for a talon card.
struct PlayedCard
{
    int seat = -1;
    Card card;

    bool operator==(const PlayedCard &) const = default;
};

/**
 * The cards of one trick in the order they were put down: three players' cards, and in the first
 * two tricks of an all-pass hand the talon card first. Knows the follow-suit rule and who wins.
 */
class Trick
{
public:
    static constexpr int TALON = -1;
    static constexpr int MAX_CARDS = 4;

    void clear() { _count = 0; }
    void add(int seat, Card card);

    bool empty() const { return _count == 0; }
    int size() const { return _count; }
    const PlayedCard &operator[](int i) const { return _cards[static_cast<std::size_t>(i)]; }
    const PlayedCard *begin() const { return _cards.data(); }
    const PlayedCard *end() const { return _cards.data() + _count; }

    /// Number of cards put down by players (the talon card not counted).
    int playerCount() const;
    /// The card the seat put into this trick; invalid when none.
    Card cardOf(int seat) const;
    /// The talon card of the trick; invalid when none.
    Card talonCard() const { return cardOf(TALON); }
    CardSet cards() const;

    /// The suit of the first card, the talon card included; nothing for an empty trick.
    std::optional<Suit> ledSuit() const;
    /// The seat whose card wins so far: the highest trump, else the highest card of the suit led.
    /// A talon card never wins; -1 when no player's card can win.
    int winner(Trump trump) const;

    /// The cards of the hand that may be put into this trick: the suit led if the hand has it,
    /// else a trump if there is a trump suit and the hand has one, else any card.
    CardSet legalCards(CardSet hand, Trump trump) const;

    bool operator==(const Trick &other) const;

private:
    std::array<PlayedCard, MAX_CARDS> _cards{};
    int _count = 0;
};

} // namespace tarvola::engine
