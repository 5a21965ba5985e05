// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CardSet.h"

#include <array>

namespace tarvola::engine {

/// The cards of one deal: ten per seat and the two talon cards, in the order they are turned.
struct Deal
{
    std::array<CardSet, 3> hands{};
    std::array<Card, 2> talon{};

    /// Ten cards per seat, two valid talon cards, and all 32 cards exactly once.
    bool isValid() const
    {
        CardSet all;
        int total = 0;
        for (const CardSet &hand : hands) {
            if (hand.size() != 10)
                return false;
            all |= hand;
            total += hand.size();
        }
        if (!talon[0].isValid() || !talon[1].isValid() || talon[0] == talon[1])
            return false;
        all.insert(talon[0]);
        all.insert(talon[1]);
        return total == 30 && all == CardSet::all();
    }
};

} // namespace tarvola::engine
