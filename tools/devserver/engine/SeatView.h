// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CardSet.h"
#include "Choice.h"
#include "Contract.h"
#include "Decision.h"
#include "HandRecord.h"
#include "Trick.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tarvola::engine {

/// A seat's part in the hand being played.
enum class Role : std::uint8_t {
    None,        ///< the auction runs, or the hand is scored without this seat
    Declarer,    ///< plays a contract or misère
    Whister,     ///< whists against the declarer
    Passer,      ///< a defender who passed (plays along in closed play)
    HalfWhister, ///< said half-whist and it stood
    Catcher,     ///< an opponent of misère
    Solo,        ///< plays an all-pass hand alone
};

/**
 * The table as one viewer may see it: a seat 0 to 2, or -1 for a spectator. Hidden hands are
 * empty sets with their size given; everything else is public. Bots decide from this alone, and
 * the server can build a viewer's message from it. A snapshot: it does not follow the table.
 */
struct SeatView
{
    int viewer = -1;
    DecisionKind phase = DecisionKind::Bid;
    HandKind kind = HandKind::None;
    int handNumber = 0;
    int dealer = 0;
    int firstHand = 0;
    int declarer = -1;
    /// The final contract (or misère) once known.
    std::optional<Contract> contract;
    /// The highest call of the auction so far and who made it.
    std::optional<Contract> highestCall;
    int highestBidder = -1;
    /// Each seat's last word: call, pass, contract or whist answer.
    std::array<std::optional<Choice>, 3> spoken{};
    /// The defenders' whist answers once given.
    std::array<std::optional<Choice>, 3> whistAnswers{};
    std::array<Role, 3> roles{};
    /// One whister chose open play (or a 10-trick contract): the defenders' hands are shown
    /// once the first card is led.
    bool openPlay = false;
    /// The first card has been led and the hands of open play or misère are shown.
    bool handsOpen = false;
    /// Who plays each seat's cards: the seat itself, or the whister for the passer in open play.
    std::array<int, 3> controller{0, 1, 2};

    /// The cards of each hand that this viewer sees: his own and the shown ones.
    std::array<CardSet, 3> hands{};
    std::array<bool, 3> handVisible{};
    std::array<int, 3> handSize{};

    Trick trick;
    Trick lastTrick;
    int lastTrickWinner = -1;
    /// Tricks completed in this hand.
    int tricksDone = 0;
    /// The seat whose card goes next into the trick; -1 outside play.
    int nextToPlay = -1;
    /// Every card already put into a trick, the current one included.
    CardSet played;
    /// Suits (bit per suit) each seat has shown it lacks by not following.
    std::array<std::uint8_t, 3> voids{};
    std::array<int, 3> tricks{};

    /// Talon cards this viewer has seen.
    CardSet talon;
    /// The discard, known only to the declarer.
    CardSet discard;
    /// Cards lying face up in the middle (the talon when shown, an all-pass talon card) and the
    /// number lying face down (talon or discard).
    CardSet middleFaceUp;
    int middleFaceDown = 0;
    int allPassCount = 0;

    Trump trump() const
    {
        return contract && kind == HandKind::Contract ? contract->trump() : Trump::NoTrump;
    }
    bool isVoid(int seat, Suit suit) const
    {
        return (voids[static_cast<std::size_t>(seat)] >> static_cast<int>(suit) & 1u) != 0;
    }
    /// Cards whose place this viewer does not know: in hidden hands or, for the defence, the
    /// discard.
    CardSet unseen() const;
};

} // namespace tarvola::engine
