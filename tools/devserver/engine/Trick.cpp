// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Trick.h"

namespace tarvola::engine {

// Keeps the cards of a trick in the order played and answers from that order which suit was led,
// who is winning and what may follow. The talon card shares the list under seat TALON: it sets the
// suit but is passed over when players are counted or a winner is sought. A card beyond the fourth
// is ignored.
void Trick::add(int seat, Card card)
{
    if (_count < MAX_CARDS)
        _cards[static_cast<std::size_t>(_count++)] = PlayedCard{seat, card};
}

int Trick::playerCount() const
{
    int n = 0;
    for (const PlayedCard &played : *this)
        n += played.seat != TALON ? 1 : 0;
    return n;
}

Card Trick::cardOf(int seat) const
{
    for (const PlayedCard &played : *this) {
        if (played.seat == seat)
            return played.card;
    }
    return {};
}

CardSet Trick::cards() const
{
    CardSet set;
    for (const PlayedCard &played : *this)
        set.insert(played.card);
    return set;
}

std::optional<Suit> Trick::ledSuit() const
{
    if (_count == 0)
        return std::nullopt;
    return _cards[0].card.suit();
}

int Trick::winner(Trump trump) const
{
    const std::optional<Suit> led = ledSuit();
    if (!led)
        return -1;
    int best = -1;
    bool bestIsTrump = false;
    Card bestCard;
    for (const PlayedCard &played : *this) {
        if (played.seat == TALON)
            continue;
        const bool isTrump = trump != Trump::NoTrump && trumpOf(played.card.suit()) == trump;
        if (!isTrump && played.card.suit() != *led)
            continue;
        // A first trump beats any plain card; within the same class the higher rank wins. With
        // spades as trumps, 7♠ beats A♥, and 8♠ then beats 7♠.
        if (best < 0 || (isTrump && !bestIsTrump) ||
            (isTrump == bestIsTrump && played.card.rank() > bestCard.rank())) {
            best = played.seat;
            bestIsTrump = isTrump;
            bestCard = played.card;
        }
    }
    return best;
}

CardSet Trick::legalCards(CardSet hand, Trump trump) const
{
    const std::optional<Suit> led = ledSuit();
    if (!led)
        return hand;
    const CardSet follow = hand.inSuit(*led);
    if (!follow.empty())
        return follow;
    if (trump != Trump::NoTrump) {
        const CardSet trumps = hand.inSuit(static_cast<Suit>(trump));
        if (!trumps.empty())
            return trumps;
    }
    return hand;
}

bool Trick::operator==(const Trick &other) const
{
    // Only the slots in use are compared, because clear() resets the count and leaves old cards
    // behind.
    if (_count != other._count)
        return false;
    for (int i = 0; i < _count; ++i) {
        if (!((*this)[i] == other[i]))
            return false;
    }
    return true;
}

} // namespace tarvola::engine
