// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Auction.h"
#include "CardSet.h"
#include "Choice.h"
#include "Contract.h"
#include "Deal.h"
#include "Decision.h"
#include "HandRecord.h"
#include "Random.h"
#include "Result.h"
#include "ScoreSheet.h"
#include "SeatView.h"
#include "Settings.h"
#include "Trick.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvola::engine {

/**
 * One table of three seats playing one game from the first deal to the settlement. The table is
 * a sequence of decisions: current() says who decides what and lists the legal choices, apply()
 * takes one of them or refuses it with a reason and changes nothing. After each hand the table
 * waits in HandOver until nextHand(). Deterministic for a given seed. No threads, no I/O.
 */
class Table
{
public:
    static constexpr int SEATS = 3;
    static constexpr int TRICKS = 10;

    /// Deals the first hand at once; firstDealer deals it, so seat firstDealer + 1 speaks first.
    explicit Table(std::uint64_t seed, Settings settings = {}, int firstDealer = 0);

    const Settings &settings() const { return _settings; }

    // --- Driving the game -------------------------------------------------------------------

    const Decision &current() const { return _decision; }
    /// Applies a choice of the seat that is to decide; refuses anything else with a reason.
    Result apply(int seat, Choice choice);
    /// The same with the choice's text as the client sends it ("7♥", "Пас", "Т♠", …).
    Result apply(int seat, std::string_view text);
    /// Deals the next hand; the dealer moves one seat on. Only in HandOver.
    Result nextHand();
    /// Replaces the cards of the current hand before anybody has spoken (tests, set positions).
    Result setDeal(const Deal &deal);

    // --- The hand ---------------------------------------------------------------------------

    int handNumber() const { return _handNumber; }
    int dealer() const { return _dealer; }
    int firstHand() const { return (_dealer + 1) % SEATS; }
    HandKind kind() const { return _kind; }
    int declarer() const { return _declarer; }
    /// The final contract or misère once known; during the auction nothing.
    std::optional<Contract> contract() const { return _contract; }
    const Auction &auction() const { return _auction; }
    Role role(int seat) const { return _roles[idx(seat)]; }
    /// The trump of the play: the contract's, none in no-trump, misère and all-pass.
    Trump trump() const;

    /// The seat's cards as they are (the server's own view, whatever the seat shows).
    CardSet hand(int seat) const { return _hands[idx(seat)]; }
    const std::array<Card, 2> &talon() const { return _talon; }
    CardSet discard() const { return _discard; }
    /// Whether the viewer (a seat, or -1 for a spectator) sees the seat's hand face up.
    bool handVisibleTo(int seat, int viewer) const;
    /// Who plays the seat's cards: the seat itself, or the whister for the passer in open play.
    int controller(int seat) const;
    bool openPlay() const { return _openPlay; }
    bool handsOpen() const { return _handsOpen; }

    /// Face-up cards in the middle: the talon while the declarer takes it, or an all-pass talon
    /// card during its trick.
    CardSet middleFaceUp() const;
    /// Face-down cards in the middle: the talon during the auction, the discard before play.
    int middleFaceDown() const;

    const Trick &trick() const { return _trick; }
    const Trick &lastTrick() const { return _lastTrick; }
    int lastTrickWinner() const { return _lastWinner; }
    int tricksDone() const { return _tricksDone; }
    int tricks(int seat) const { return _tricks[idx(seat)]; }
    CardSet played() const { return _played; }

    /// The seat's last word (call, contract, whist answer) and its text; empty before it spoke.
    std::optional<Choice> spoken(int seat) const { return _spoken[idx(seat)]; }
    std::string bidText(int seat) const;
    /// The defender's whist answer once given ("Вист", "Пас", "Полвиста").
    std::optional<Choice> whistAnswer(int seat) const { return _answers[idx(seat)]; }

    // --- The game ---------------------------------------------------------------------------

    const ScoreSheet &sheet() const { return _sheet; }
    /// The settlement of the sheet as it stands, in money; sums to zero.
    std::array<long long, SEATS> money() const { return _sheet.settlement(_settings.stake); }
    /// All-pass hands in a row so far, the current one included: the score sheet's price line.
    int allPassCount() const { return _allPassRun; }
    bool gameOver() const { return _decision.kind == DecisionKind::GameOver; }
    const std::vector<HandRecord> &records() const { return _records; }

    /// What a viewer (seat 0 to 2, or -1 for a spectator) may see of the table.
    SeatView view(int viewer) const;

private:
    static std::size_t idx(int seat) { return static_cast<std::size_t>(seat); }

    void startHand(const Deal &deal);
    Deal shuffledDeal();
    void refreshDecision();
    int nextToPlay() const;
    int defender(int n) const { return (_declarer + 1 + n) % SEATS; }
    int whisterCount() const;

    Result applyBid(Choice choice);
    Result applyTake();
    Result applyDiscard(Choice choice);
    Result applyDeclare(Choice choice);
    Result applyWhist(Choice choice);
    Result applyMode(Choice choice);
    Result applyPlay(Choice choice);

    void endAuction();
    void finishWhisting();
    void startPlay();
    void completeTrick();
    void finishHand();

    Settings _settings;
    Random _random;
    ScoreSheet _sheet;
    int _dealer;
    int _handNumber = 0;
    int _allPassRun = 0;

    DecisionKind _phase = DecisionKind::Bid;
    HandKind _kind = HandKind::None;
    Auction _auction;
    bool _spokenThisHand = false;
    std::array<CardSet, SEATS> _hands{};
    std::array<Card, 2> _talon{};
    CardSet _discard;
    std::vector<Card> _discardOrder;
    int _declarer = -1;
    std::optional<Contract> _contract;
    std::array<std::optional<Choice>, SEATS> _spoken{};
    std::array<std::optional<Choice>, SEATS> _answers{};
    std::array<Role, SEATS> _roles{};
    int _whistStep = 0;
    bool _halfWhist = false;
    bool _openPlay = false;
    bool _handsOpen = false;
    bool _playedHand = false;

    Trick _trick;
    Trick _lastTrick;
    int _lastWinner = -1;
    int _leader = 0;
    int _tricksDone = 0;
    std::array<int, SEATS> _tricks{};
    CardSet _played;
    std::array<std::uint8_t, SEATS> _voids{};

    HandRecord _record;
    std::vector<HandRecord> _records;
    Decision _decision;
};

} // namespace tarvola::engine
