// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Choice.h"
#include "Decision.h"
#include "Random.h"
#include "SeatView.h"

#include <cstdint>

namespace tarvola::engine {

/**
 * A computer player. Given a decision and the view of the seat that makes it (nothing hidden
 * from that seat is used), it picks one of the legal choices: bids from a count of likely
 * tricks, discards and declares for the best count, whists when the hand can take its share,
 * plays to win cheaply, discard low and lead long suits, and in misère and all-pass hands plays
 * to take as few tricks as possible. Deterministic for a seed. One bot may serve one seat.
 */
class Bot
{
public:
    explicit Bot(std::uint64_t seed = 0);

    /// A legal choice for the decision; the view must be the one of decision.seat.
    Choice choose(const SeatView &view, const Decision &decision);

    /// Expected tricks of a hand as declarer with the trump, counting the cards in `out` as out
    /// of play. Exposed for tests and tuning.
    static double declarerTricks(CardSet hand, CardSet out, Trump trump);
    /// Expected tricks of a hand as a defender against the trump; `others` are the cards that
    /// may lie with the declarer or the other defender.
    static double defenderTricks(CardSet hand, CardSet others, Trump trump);
    /// Cards of the hand that could be forced to take a trick in misère, given the cards that
    /// the opponents may hold.
    static int misereDanger(CardSet hand, CardSet others);

private:
    Choice bid(const SeatView &view, const Decision &decision);
    Choice discard(const SeatView &view, const Decision &decision);
    Choice declare(const SeatView &view, const Decision &decision);
    Choice whist(const SeatView &view, const Decision &decision);
    Choice mode(const SeatView &view, const Decision &decision);
    Choice play(const SeatView &view, const Decision &decision);

    Random _random;
};

} // namespace tarvola::engine
