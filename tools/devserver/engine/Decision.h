// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Choice.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvola::engine {

/// What the table waits for.
enum class DecisionKind : std::uint8_t {
    Bid,      ///< a call or a pass in the auction
    Take,     ///< the declarer takes the talon that lies face up (either talon card takes both)
    Discard,  ///< the declarer puts one card face down; asked twice
    Declare,  ///< the declarer names the final contract
    Whist,    ///< a defender answers whist, pass or half-whist
    Mode,     ///< the single whister chooses open or closed play
    Play,     ///< a card to the current trick
    HandOver, ///< the hand is scored; the server starts the next one with Table::nextHand()
    GameOver, ///< every pool is full; the game is settled
};

/**
 * The decision the table waits for: who makes it, for whose cards, and the legal choices in the
 * order a client should list them. `hand` differs from `seat` only when the single whister in
 * open play plays the passer's cards.
 */
struct Decision
{
    DecisionKind kind = DecisionKind::HandOver;
    int seat = -1;
    int hand = -1;
    std::vector<Choice> choices;

    bool allows(Choice choice) const;
    /// The legal choice whose text is exactly the given one (a label the client sent back).
    std::optional<Choice> find(std::string_view text) const;
};

/// "Bid", "Take", … for messages and test output.
std::string_view decisionKindName(DecisionKind kind);

} // namespace tarvola::engine
