// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Choice.h"
#include "Contract.h"
#include "Result.h"

#include <array>
#include <optional>
#include <vector>

namespace tarvola::engine {

/**
 * The auction of one hand: players still in speak clockwise from first hand, each call higher
 * than the last or a pass, and a pass is final. Misère is allowed only as a player's first call
 * and after it that player can only pass. Ends with one bidder left or with three passes.
 */
class Auction
{
public:
    static constexpr int SEATS = 3;

    explicit Auction(int firstHand = 0, bool equalBidPrivilege = false);

    int firstHand() const { return _firstHand; }
    bool finished() const { return _turn < 0; }
    /// The seat to speak; -1 once the auction is over.
    int turn() const { return _turn; }
    /// The declarer once the auction is over; -1 for an all-pass hand or while it runs.
    int declarer() const { return finished() ? _holder : -1; }
    bool allPassed() const { return finished() && _holder < 0; }

    std::optional<Contract> highest() const { return _highest; }
    int highestBidder() const { return _holder; }
    bool hasPassed(int seat) const { return _passed[idx(seat)]; }
    /// The seat's last word: a call or the pass; nothing before it spoke.
    std::optional<Choice> lastCall(int seat) const { return _last[idx(seat)]; }

    /// The choices of the seat to speak, calls from lowest to highest, then the pass.
    std::vector<Choice> legalCalls() const;
    Result call(int seat, Choice choice);

private:
    static std::size_t idx(int seat) { return static_cast<std::size_t>(seat); }
    int order(int seat) const { return (seat - _firstHand + SEATS) % SEATS; }
    int lowestAllowedIndex(int seat) const;
    void advance(int from);

    int _firstHand;
    bool _equalBid;
    int _turn;
    int _holder = -1;
    std::optional<Contract> _highest;
    std::array<bool, SEATS> _passed{};
    std::array<bool, SEATS> _misere{};
    std::array<std::optional<Choice>, SEATS> _last{};
};

} // namespace tarvola::engine
