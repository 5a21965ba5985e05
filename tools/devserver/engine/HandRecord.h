// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CardSet.h"
#include "Contract.h"
#include "Trick.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvola::engine {

/// What kind of hand is being played; None while the auction runs.
enum class HandKind : std::uint8_t { None, Contract, Misere, AllPass };

/// One trick of a finished hand in the order its cards were put down, and who took it.
struct RecordedTrick
{
    Trick cards;
    /// The seat that took the trick; -1 when nobody did (an all-pass talon trick nobody followed).
    int winner = -1;
};

/**
 * Everything a published deal row needs of one finished hand: the players' final bids, tricks and
 * money, the talon, the discard, the tricks in order with their winners, and each player's cards
 * at the start of play. Seats are table seats 0 to 2; the server maps them to players.
 */
struct HandRecord
{
    /// The hand's number in the game, from 1.
    int number = 0;
    int dealer = 0;
    int firstHand = 0;
    HandKind kind = HandKind::None;
    /// The declarer of a contract or misère; -1 in an all-pass hand.
    int declarer = -1;
    std::optional<Contract> contract;
    /// False for a contract nobody whisted and for a half-whist: scored without play.
    bool played = false;
    /// The all-pass price of this hand (1, 2, 3, 3, …); 0 for other hands.
    int allPassPrice = 0;

    /// Final word per seat: the contract, "Мизер", "Вист", "Полвиста" or "Пас".
    std::array<std::string, 3> bids;
    /// Tricks per seat; in a hand scored without play the declarer counts his contract and a
    /// half-whister half the defence's requirement.
    std::array<int, 3> tricks{};
    /// Money won (positive) or lost in this hand per seat; sums to zero.
    std::array<long long, 3> money{};

    std::array<Card, 2> talon{};
    /// The two cards the declarer put away; empty in an all-pass hand.
    std::vector<Card> discard;
    std::vector<RecordedTrick> trickList;
    /// Each seat's ten cards at the start of play (the declarer's after the discard).
    std::array<CardSet, 3> startHands{};

    std::vector<std::string> talonCodes() const;
    std::vector<std::string> discardCodes() const;
    /// The card codes of trick k in the order they were put down, talon card included.
    std::vector<std::string> trickCodes(std::size_t k) const;
};

} // namespace tarvola::engine
