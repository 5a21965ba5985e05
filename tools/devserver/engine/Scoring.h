// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Contract.h"
#include "ScoreSheet.h"
#include "SeatView.h"

#include <array>

namespace tarvola::engine {

/**
 * The scoring rules of one hand, written into a score sheet: trick contracts with their whists
 * and penalties, misère, and all-pass hands. Stateless; the Table calls it when a hand ends.
 */
class Scoring
{
public:
    /// How a trick contract ended.
    struct Outcome
    {
        int declarer = 0;
        Contract contract{6, Trump::Spades};
        /// Whister, Passer or HalfWhister for the two defenders; Declarer for the declarer.
        std::array<Role, 3> roles{};
        std::array<int, 3> tricks{};
        /// False when nobody whisted or the half-whist stood.
        bool played = true;
    };

    /// Tricks the defence must take: 4, 2, 1, 1 for 6 to 9; none at 10.
    static int requiredTricks(int level);
    /// A whister's share when both whist; n is 0 for the defender on the declarer's left and 1
    /// for the other. At 8 and 9 the second whister carries the requirement alone.
    static int whistShare(int level, int n);
    /// The price of the n-th all-pass hand in a row (n from 1): 1, 2, 3, 3, …
    static int allPassPrice(int run);

    static void scoreContract(ScoreSheet &sheet, const Outcome &outcome);
    static void scoreMisere(ScoreSheet &sheet, int declarer, int tricks);
    /// Writes an all-pass hand; pools are written from first hand on, which matters only when
    /// they overflow.
    static void scoreAllPass(ScoreSheet &sheet, int firstHand, int price,
                             const std::array<int, 3> &tricks);
};

} // namespace tarvola::engine
