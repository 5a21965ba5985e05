// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

namespace tarvola::engine {

/// The options of the ruleset, with their defaults.
struct Settings
{
    /// A player may equal the bid of a player who speaks after him in the order of the hand.
    bool equalBidPrivilege = false;
    /// 6♠ must be whisted by both defenders, closed, with no half-whist.
    bool stalingrad = false;
    /// The pool that ends the game.
    int maxPool = 16;
    /// Money per whist of the settlement.
    int stake = 1;
};

} // namespace tarvola::engine
