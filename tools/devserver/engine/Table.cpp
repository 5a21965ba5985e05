// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Table.h"

#include "Scoring.h"

#include <algorithm>
#include <numeric>

namespace tarvola::engine {

namespace {

// Runs the game as a state machine over _phase. apply() checks phase and seat and passes the
// choice to the handler for that phase; a handler that accepts it updates the state, and
// refreshDecision() then derives the next seat to decide and its legal choices. A hand goes from
// the auction through talon, discard, declaration and whisting to play, with shorter ways for
// all-pass, misère and hands scored without play. finishHand() scores the hand and files its
// record. view() copies the state for one viewer, leaving out hands and a discard that the viewer
// may not see.
std::optional<Choice> parseChoice(std::string_view text)
{
    for (Choice choice :
         {Choice::pass(), Choice::whist(), Choice::halfWhist(), Choice::open(), Choice::closed()}) {
        if (choice.text() == text)
            return choice;
    }
    if (const std::optional<Card> card = Card::fromCode(text))
        return Choice::card(*card);
    if (const std::optional<Contract> contract = Contract::fromText(text))
        return Choice::call(*contract);
    return std::nullopt;
}

std::string seatName(int seat)
{
    return "seat " + std::to_string(seat);
}

} // namespace

// The double remainder keeps a negative firstDealer in range: -1 % 3 is -1, plus 3 is 2, so seat 2
// deals. The generator must be seeded before the body runs, because the first shuffle draws from
// it.
Table::Table(std::uint64_t seed, Settings settings, int firstDealer)
    : _settings(settings), _random(seed), _sheet(settings.maxPool),
      _dealer(((firstDealer % SEATS) + SEATS) % SEATS), _handNumber(1)
{
    startHand(shuffledDeal());
}

Deal Table::shuffledDeal()
{
    std::array<int, CARD_COUNT> pack{};
    std::iota(pack.begin(), pack.end(), 0);
    // Fisher-Yates shuffle: position i, from the last down to 1, is swapped with a drawn position
    // from 0 to i. The order of the draws matters, since a seed must reproduce the same deals.
    for (int i = CARD_COUNT - 1; i > 0; --i) {
        const auto j = static_cast<int>(_random.below(static_cast<std::uint32_t>(i + 1)));
        std::swap(pack[static_cast<std::size_t>(i)], pack[static_cast<std::size_t>(j)]);
    }
    Deal deal;
    // Positions 0 to 9 go to seat 0, 10 to 19 to seat 1 and 20 to 29 to seat 2, which leaves 30
    // and 31 for the talon.
    for (int i = 0; i < 30; ++i)
        deal.hands[idx(i / 10)].insert(Card::fromIndex(pack[static_cast<std::size_t>(i)]));
    deal.talon = {Card::fromIndex(pack[30]), Card::fromIndex(pack[31])};
    return deal;
}

// Resets the state of a single hand. The sheet, the records and _allPassRun are left alone because
// they carry over between hands. _dealer and _handNumber must already belong to the new hand, as
// the auction, the leader and the record are set from them. A new per-hand field needs its reset
// here.
void Table::startHand(const Deal &deal)
{
    _phase = DecisionKind::Bid;
    _kind = HandKind::None;
    _auction = Auction(firstHand(), _settings.equalBidPrivilege);
    _spokenThisHand = false;
    _hands = deal.hands;
    _talon = deal.talon;
    _discard = {};
    _discardOrder.clear();
    _declarer = -1;
    _contract.reset();
    _spoken = {};
    _answers = {};
    _roles = {};
    _whistStep = 0;
    _halfWhist = false;
    _openPlay = false;
    _handsOpen = false;
    _playedHand = false;
    _trick.clear();
    _lastTrick.clear();
    _lastWinner = -1;
    _leader = firstHand();
    _tricksDone = 0;
    _tricks = {};
    _played = {};
    _voids = {};
    _record = HandRecord{};
    _record.number = _handNumber;
    _record.dealer = _dealer;
    _record.firstHand = firstHand();
    _record.talon = _talon;
    _record.startHands = _hands;
    refreshDecision();
}

Result Table::setDeal(const Deal &deal)
{
    // The phase stays Bid through the whole auction, so _spokenThisHand is needed to tell whether
    // a call has already been accepted.
    if (_phase != DecisionKind::Bid || _spokenThisHand)
        return Result::failure("the cards can only be replaced before the auction begins");
    if (!deal.isValid())
        return Result::failure(
            "a deal needs ten cards per seat and two in the talon, each card once");
    // Dealer, hand number and generator are untouched, so the shuffles of later hands do not
    // depend on whether the cards were replaced.
    startHand(deal);
    return Result::success();
}

Result Table::nextHand()
{
    if (_phase == DecisionKind::GameOver)
        return Result::failure("the game is over");
    if (_phase != DecisionKind::HandOver)
        return Result::failure("the hand is still being played");
    // The dealer has to move before startHand(), which derives the first speaker from him: after
    // dealer 2 comes dealer 0, and seat 1 speaks first.
    _dealer = (_dealer + 1) % SEATS;
    ++_handNumber;
    startHand(shuffledDeal());
    return Result::success();
}

Result Table::apply(int seat, std::string_view text)
{
    if (const std::optional<Choice> choice = _decision.find(text))
        return apply(seat, *choice);
    // A well-formed choice that is not on the current list is still passed on, so that the handler
    // can refuse it with the rule it breaks instead of calling the text unknown.
    if (const std::optional<Choice> choice = parseChoice(text))
        return apply(seat, *choice);
    return Result::failure("\"" + std::string(text) + "\" is not a choice");
}

Result Table::apply(int seat, Choice choice)
{
    if (_phase == DecisionKind::GameOver)
        return Result::failure("the game is over");
    if (_phase == DecisionKind::HandOver)
        return Result::failure("the hand is over");
    // The comparison is with the deciding seat, not with the hand being played; in open play the
    // whister decides for the passer's cards.
    if (seat != _decision.seat)
        return Result::failure("it is " + seatName(_decision.seat) + "'s turn, not " +
                               seatName(seat) + "'s");
    Result result = Result::success();
    switch (_phase) {
    case DecisionKind::Bid:
        result = applyBid(choice);
        break;
    case DecisionKind::Take:
        result = _decision.allows(choice) ? applyTake()
                                          : Result::failure("take the talon by one of its cards");
        break;
    case DecisionKind::Discard:
        result = applyDiscard(choice);
        break;
    case DecisionKind::Declare:
        result = applyDeclare(choice);
        break;
    case DecisionKind::Whist:
        result = applyWhist(choice);
        break;
    case DecisionKind::Mode:
        result = applyMode(choice);
        break;
    case DecisionKind::Play:
        result = applyPlay(choice);
        break;
    case DecisionKind::HandOver:
    case DecisionKind::GameOver:
        break;
    }
    // After a refusal the old decision stands, and the same seat may try again.
    if (result)
        refreshDecision();
    return result;
}

Result Table::applyBid(Choice choice)
{
    const int seat = _decision.seat;
    // The auction judges the call itself; the table's own fields change only once it has accepted.
    Result result = _auction.call(seat, choice);
    if (!result)
        return result;
    _spokenThisHand = true;
    _spoken[idx(seat)] = choice;
    if (_auction.finished())
        endAuction();
    return result;
}

void Table::endAuction()
{
    if (_auction.allPassed()) {
        _kind = HandKind::AllPass;
        // Counted before play, so that the price finishHand() asks for already includes this hand.
        ++_allPassRun;
        _roles = {Role::Solo, Role::Solo, Role::Solo};
        startPlay();
        return;
    }
    _declarer = _auction.declarer();
    _roles[idx(_declarer)] = Role::Declarer;
    // Misère is final as soon as the auction ends, so contract and roles are set now. For a trick
    // bid _contract stays empty until applyDeclare(), because the declarer may still raise it, and
    // the defenders get their roles later.
    if (_auction.highest()->isMisere()) {
        _kind = HandKind::Misere;
        _contract = Contract::misere();
        _roles[idx(defender(0))] = Role::Catcher;
        _roles[idx(defender(1))] = Role::Catcher;
    } else {
        _kind = HandKind::Contract;
    }
    _phase = DecisionKind::Take;
}

// Either talon card serves as the signal: both go into the hand, which grows from ten cards to
// twelve.
Result Table::applyTake()
{
    _hands[idx(_declarer)] |= CardSet{_talon[0], _talon[1]};
    _phase = DecisionKind::Discard;
    return Result::success();
}

Result Table::applyDiscard(Choice choice)
{
    if (choice.kind() != Choice::Kind::Card)
        return Result::failure("a discard must be a card");
    const Card card = choice.card();
    // Checked against the hand as it is now, so a card just taken from the talon may be discarded,
    // but the same card cannot be discarded twice.
    if (!_hands[idx(_declarer)].contains(card))
        return Result::failure(card.code() + " is not in the declarer's hand");
    _hands[idx(_declarer)].erase(card);
    _discard.insert(card);
    _discardOrder.push_back(card);
    // The phase stays Discard after the first card, and the refreshed decision offers the
    // remaining eleven. The second brings the hand back to ten.
    if (_discard.size() < 2)
        return Result::success();
    if (_kind == HandKind::Misere)
        startPlay();
    else
        _phase = DecisionKind::Declare;
    return Result::success();
}

Result Table::applyDeclare(Choice choice)
{
    if (choice.kind() != Choice::Kind::Call || choice.contract().isMisere())
        return Result::failure("the final contract must be a trick contract");
    if (choice.contract() < *_auction.highest())
        return Result::failure("the contract must be at least the bid " +
                               _auction.highest()->text());
    const Contract contract = choice.contract();
    _contract = contract;
    // The final contract replaces the declarer's last bid here, and finishHand() copies this word
    // into the record.
    _spoken[idx(_declarer)] = choice;
    const bool stalingrad = _settings.stalingrad && contract == Contract(6, Trump::Spades);
    if (contract.level() == Contract::MAX_LEVEL || stalingrad) {
        // Checked ten, or Stalingrad: both defenders are in without asking.
        for (int n = 0; n < 2; ++n) {
            _spoken[idx(defender(n))] = Choice::whist();
            _answers[idx(defender(n))] = Choice::whist();
            _roles[idx(defender(n))] = Role::Whister;
        }
        // At ten the defenders play with open hands, in Stalingrad with closed ones. With two
        // whisters controller() hands nobody's cards over, so each defender plays his own.
        _openPlay = contract.level() == Contract::MAX_LEVEL;
        startPlay();
        return Result::success();
    }
    _phase = DecisionKind::Whist;
    _whistStep = 0;
    return Result::success();
}

// Walks through up to three answers, counted by _whistStep: 0 is the first defender, 1 the second,
// 2 the first again after a half-whist. For example, pass, half-whist, whist leaves the first
// defender as the only whister and leads to the Mode phase, while pass, half-whist, pass ends the
// hand without play.
Result Table::applyWhist(Choice choice)
{
    if (!_decision.allows(choice)) {
        if (choice.kind() == Choice::Kind::HalfWhist)
            return Result::failure("half-whist is allowed only at 6 and 7, to the second defender, "
                                   "after the first passed");
        return Result::failure("the answer must be whist or pass");
    }
    _spoken[idx(_decision.seat)] = choice;
    _answers[idx(_decision.seat)] = choice;
    if (_whistStep == 0) {
        _whistStep = 1;
    } else if (_whistStep == 1 && choice.kind() == Choice::Kind::HalfWhist) {
        _whistStep = 2; // the first defender may still change to whist
    } else {
        if (_whistStep == 2) {
            if (choice.kind() == Choice::Kind::Whist) {
                // The half-whister counts as passed.
                _spoken[idx(defender(1))] = Choice::pass();
                // The stored answer has to change too, because finishWhisting() takes the roles
                // from _answers.
                _answers[idx(defender(1))] = Choice::pass();
            } else
                _halfWhist = true;
        }
        finishWhisting();
    }
    return Result::success();
}

// Turns the answers into roles and picks the way on. Both defenders must have answered, since the
// answers are dereferenced without a check.
void Table::finishWhisting()
{
    for (int n = 0; n < 2; ++n) {
        const int seat = defender(n);
        const Choice::Kind answer = _answers[idx(seat)]->kind();
        _roles[idx(seat)] = answer == Choice::Kind::Whist       ? Role::Whister
                            : answer == Choice::Kind::HalfWhist ? Role::HalfWhister
                                                                : Role::Passer;
    }
    const int whisters = whisterCount();
    // With nobody whisting in full there is no play, and _playedHand stays false for the scoring.
    // A lone whister first chooses open or closed; two whisters go straight to play.
    if (_halfWhist || whisters == 0)
        finishHand();
    else if (whisters == 1)
        _phase = DecisionKind::Mode;
    else
        startPlay();
}

int Table::whisterCount() const
{
    return static_cast<int>(std::count(_roles.begin(), _roles.end(), Role::Whister));
}

Result Table::applyMode(Choice choice)
{
    if (!_decision.allows(choice))
        return Result::failure("choose open or closed play");
    _openPlay = choice.kind() == Choice::Kind::Open;
    startPlay();
    return Result::success();
}

void Table::startPlay()
{
    _phase = DecisionKind::Play;
    _playedHand = true;
    _leader = firstHand();
    // Overwrites the hands recorded at the deal, so that the record shows the ten cards each seat
    // holds after talon and discard.
    _record.startHands = _hands;
    if (_kind == HandKind::AllPass) {
        // The talon card goes in before any player's, which makes its suit the one to follow.
        _trick.add(Trick::TALON, _talon[0]);
        _played.insert(_talon[0]);
    }
}

// Without a declared contract the answer is no-trump, so this may be asked in any phase.
Trump Table::trump() const
{
    return _kind == HandKind::Contract && _contract ? _contract->trump() : Trump::NoTrump;
}

// Skips the talon card, whose seat is -1 and has no successor. With only a talon card down the
// leader is next; after seat 2 the turn wraps to seat 0.
int Table::nextToPlay() const
{
    int last = -1;
    for (const PlayedCard &played : _trick) {
        if (played.seat != Trick::TALON)
            last = played.seat;
    }
    return last < 0 ? _leader : (last + 1) % SEATS;
}

// The whister takes over only once _handsOpen is set by the first card. A passer who makes the
// opening lead therefore still chooses that card himself.
int Table::controller(int seat) const
{
    if (_kind == HandKind::Contract && _openPlay && _handsOpen && whisterCount() == 1 &&
        _roles[idx(seat)] == Role::Passer) {
        for (int s = 0; s < SEATS; ++s) {
            if (_roles[idx(s)] == Role::Whister)
                return s;
        }
    }
    return seat;
}

Result Table::applyPlay(Choice choice)
{
    if (choice.kind() != Choice::Kind::Card)
        return Result::failure("a card must be played");
    const int seat = _decision.hand;
    const Card card = choice.card();
    CardSet &hand = _hands[idx(seat)];
    if (!hand.contains(card))
        return Result::failure(card.code() + " is not in " + seatName(seat) + "'s hand");
    // Must be read before the card is added, as a leading card would otherwise count as the suit
    // to follow.
    const std::optional<Suit> led = _trick.ledSuit();
    // The card is known to be in the hand, so a refusal has two possible causes: the hand holds
    // the suit led, or it lacks that suit but holds a trump.
    if (!_decision.allows(choice)) {
        if (led && hand.hasSuit(*led))
            return Result::failure("must follow suit " + std::string(suitSign(*led)));
        return Result::failure("must play a trump " +
                               std::string(suitSign(static_cast<Suit>(trump()))));
    }
    hand.erase(card);
    // Not following proves that the seat has none of the suit led, and not trumping either proves
    // that it has no trumps. With hearts led and clubs as trumps, a diamond sets both bits; a club
    // sets only the one for hearts. The suit of a talon card counts as led here too.
    if (led && card.suit() != *led) {
        _voids[idx(seat)] |= static_cast<std::uint8_t>(1u << static_cast<int>(*led));
        if (trump() != Trump::NoTrump && trumpOf(card.suit()) != trump())
            _voids[idx(seat)] |= static_cast<std::uint8_t>(1u << static_cast<int>(trump()));
    }
    _trick.add(seat, card);
    _played.insert(card);
    // Set by the first card of every played hand; who then sees which cards is decided in
    // handVisibleTo().
    _handsOpen = true;
    if (_trick.playerCount() == SEATS)
        completeTrick();
    return Result::success();
}

void Table::completeTrick()
{
    // In a trick led by a talon card the winner is -1 if no player followed its suit. Such a trick
    // is recorded but counted for nobody.
    const int winner = _trick.winner(trump());
    if (winner >= 0)
        ++_tricks[idx(winner)];
    _record.trickList.push_back(RecordedTrick{_trick, winner});
    _lastTrick = _trick;
    _lastWinner = winner;
    _trick.clear();
    ++_tricksDone;
    if (_tricksDone == TRICKS) {
        finishHand();
        return;
    }
    // _tricksDone already includes the trick just finished. After the first the second talon card
    // is put down, after the second none is left. Returning here also keeps a winner of -1 from
    // becoming the leader.
    if (_kind == HandKind::AllPass && _tricksDone <= 2) {
        // The talon tricks are played from first hand, and first hand leads the third.
        _leader = firstHand();
        if (_tricksDone < 2) {
            _trick.add(Trick::TALON, _talon[static_cast<std::size_t>(_tricksDone)]);
            _played.insert(_talon[static_cast<std::size_t>(_tricksDone)]);
        }
        return;
    }
    _leader = winner;
}

// Scores the hand, completes its record and leaves the table in HandOver or GameOver. It is
// reached from the last trick or, when nobody whists, directly from finishWhisting().
void Table::finishHand()
{
    // Taken before any scoring, since the record keeps the change in money, not the balance.
    const std::array<long long, SEATS> before = money();
    _record.kind = _kind;
    _record.declarer = _declarer;
    _record.contract = _contract;
    _record.played = _playedHand;
    _record.discard = _discardOrder;
    _record.tricks = _tricks;
    // startPlay() did not run, so the record still holds the hands as dealt; this puts in the
    // declarer's hand after the discard.
    if (!_playedHand)
        _record.startHands = _hands;
    switch (_kind) {
    case HandKind::AllPass:
        _record.allPassPrice = Scoring::allPassPrice(_allPassRun);
        Scoring::scoreAllPass(_sheet, firstHand(), _record.allPassPrice, _tricks);
        _record.bids.fill(Choice::pass().text());
        break;
    case HandKind::Misere:
        Scoring::scoreMisere(_sheet, _declarer, _tricks[idx(_declarer)]);
        for (int s = 0; s < SEATS; ++s)
            _record.bids[idx(s)] = s == _declarer ? _contract->text() : Choice::pass().text();
        // Any misère or contract hand, played or not, ends the run of all-pass hands.
        _allPassRun = 0;
        break;
    case HandKind::Contract: {
        // These trick counts go into the record alone. The outcome below is filled from _tricks,
        // still all zero, and marked as not played.
        if (!_playedHand) {
            // Scored without play: the declarer counts his contract, a half-whister his half.
            _record.tricks = {};
            _record.tricks[idx(_declarer)] = _contract->level();
            if (_halfWhist)
                _record.tricks[idx(defender(1))] = Scoring::requiredTricks(_contract->level()) / 2;
        }
        Scoring::Outcome outcome;
        outcome.declarer = _declarer;
        outcome.contract = *_contract;
        outcome.roles = _roles;
        outcome.tricks = _tricks;
        outcome.played = _playedHand;
        Scoring::scoreContract(_sheet, outcome);
        // Each seat has a word by now: the declarer from applyDeclare(), the defenders from
        // whisting or from the forced whists.
        for (int s = 0; s < SEATS; ++s)
            _record.bids[idx(s)] = _spoken[idx(s)]->text();
        _allPassRun = 0;
        break;
    }
    case HandKind::None:
        break;
    }
    // The commit comes before the second reading of the money and the test for the end of the
    // game, and the record is filed only after its money is filled in.
    _sheet.commit();
    const std::array<long long, SEATS> after = money();
    for (int s = 0; s < SEATS; ++s)
        _record.money[idx(s)] = after[idx(s)] - before[idx(s)];
    _records.push_back(_record);
    _phase = _sheet.finished() ? DecisionKind::GameOver : DecisionKind::HandOver;
}

// Rebuilds the decision from the current state, starting from an empty one so that no choices of
// the last phase survive. seat is who decides, hand is whose cards are concerned; they differ only
// in open play.
void Table::refreshDecision()
{
    Decision decision;
    decision.kind = _phase;
    switch (_phase) {
    case DecisionKind::Bid:
        decision.seat = decision.hand = _auction.turn();
        decision.choices = _auction.legalCalls();
        break;
    case DecisionKind::Take:
        decision.seat = decision.hand = _declarer;
        decision.choices = {Choice::card(_talon[0]), Choice::card(_talon[1])};
        break;
    case DecisionKind::Discard:
        decision.seat = decision.hand = _declarer;
        for (Card card : _hands[idx(_declarer)])
            decision.choices.push_back(Choice::card(card));
        break;
    case DecisionKind::Declare:
        decision.seat = decision.hand = _declarer;
        // Starts at the winning bid itself, so the declarer may keep it or raise it. Misère is
        // skipped because it cannot be declared after a trick bid.
        for (int i = _auction.highest()->index(); i < Contract::COUNT; ++i) {
            if (i != Contract::MISERE_INDEX)
                decision.choices.push_back(Choice::call(Contract::fromIndex(i)));
        }
        break;
    case DecisionKind::Whist: {
        // Step 2 goes back to the first defender, who is then offered only whist or pass.
        const int seat = defender(_whistStep == 1 ? 1 : 0);
        decision.seat = decision.hand = seat;
        decision.choices = {Choice::whist()};
        const int level = _contract->level();
        if (_whistStep == 1 && _answers[idx(defender(0))]->kind() == Choice::Kind::Pass &&
            (level == 6 || level == 7))
            decision.choices.push_back(Choice::halfWhist());
        decision.choices.push_back(Choice::pass());
        break;
    }
    case DecisionKind::Mode:
        for (int s = 0; s < SEATS; ++s) {
            if (_roles[idx(s)] == Role::Whister)
                decision.seat = decision.hand = s;
        }
        decision.choices = {Choice::open(), Choice::closed()};
        break;
    case DecisionKind::Play: {
        const int hand = nextToPlay();
        decision.hand = hand;
        decision.seat = controller(hand);
        for (Card card : _trick.legalCards(_hands[idx(hand)], trump()))
            decision.choices.push_back(Choice::card(card));
        break;
    }
    case DecisionKind::HandOver:
    case DecisionKind::GameOver:
        // Nothing is offered, and apply() refuses in both phases before it looks at the seat.
        break;
    }
    _decision = std::move(decision);
}

bool Table::handVisibleTo(int seat, int viewer) const
{
    // The second test keeps a spectator's -1 from matching a seat number of -1.
    if (viewer == seat && viewer >= 0)
        return true;
    if (_phase != DecisionKind::Play || !_handsOpen)
        return false;
    const Role role = _roles[idx(seat)];
    // Open play shows both defenders' hands to everyone, spectators included, while the declarer's
    // stays closed to the others.
    if (_kind == HandKind::Contract && _openPlay)
        return role == Role::Whister || role == Role::Passer;
    // Misère: the opponents see each other's cards; the declarer's stay hidden.
    if (_kind == HandKind::Misere && role == Role::Catcher && viewer >= 0 && viewer < SEATS)
        return _roles[idx(viewer)] == Role::Catcher;
    return false;
}

CardSet Table::middleFaceUp() const
{
    if (_phase == DecisionKind::Take)
        return CardSet{_talon[0], _talon[1]};
    if (_phase == DecisionKind::Play && _kind == HandKind::AllPass && _trick.talonCard().isValid())
        return CardSet{_trick.talonCard()};
    return {};
}

// During the discard the count grows with the cards already put away, from 0 to 1. In an all-pass
// hand the second talon card lies face down through the first trick. While the talon is being
// taken it is face up, so the default gives 0.
int Table::middleFaceDown() const
{
    switch (_phase) {
    case DecisionKind::Bid:
        return 2;
    case DecisionKind::Discard:
        return _discard.size();
    case DecisionKind::Declare:
    case DecisionKind::Whist:
    case DecisionKind::Mode:
        return 2;
    case DecisionKind::Play:
        return _kind == HandKind::AllPass && _tricksDone == 0 ? 1 : 0;
    default:
        return 0;
    }
}

std::string Table::bidText(int seat) const
{
    const std::optional<Choice> &word = _spoken[idx(seat)];
    return word ? word->text() : std::string();
}

SeatView Table::view(int viewer) const
{
    SeatView v;
    // Any number outside 0 to 2 becomes a spectator, and the checks below use this cleaned value,
    // not the argument.
    v.viewer = viewer >= 0 && viewer < SEATS ? viewer : -1;
    v.phase = _phase;
    v.kind = _kind;
    v.handNumber = _handNumber;
    v.dealer = _dealer;
    v.firstHand = firstHand();
    v.declarer = _declarer;
    v.contract = _contract;
    v.highestCall = _auction.highest();
    v.highestBidder = _auction.highestBidder();
    v.spoken = _spoken;
    v.whistAnswers = _answers;
    v.roles = _roles;
    v.openPlay = _openPlay;
    v.handsOpen = _handsOpen;
    for (int s = 0; s < SEATS; ++s) {
        v.controller[idx(s)] = controller(s);
        v.handVisible[idx(s)] = handVisibleTo(s, v.viewer);
        // A hidden hand is sent empty, but its size is still given.
        v.hands[idx(s)] = v.handVisible[idx(s)] ? _hands[idx(s)] : CardSet();
        v.handSize[idx(s)] = _hands[idx(s)].size();
    }
    v.trick = _trick;
    v.lastTrick = _lastTrick;
    v.lastTrickWinner = _lastWinner;
    v.tricksDone = _tricksDone;
    v.nextToPlay = _phase == DecisionKind::Play ? nextToPlay() : -1;
    v.played = _played;
    v.voids = _voids;
    v.tricks = _tricks;
    // An all-pass talon is revealed card by card as it enters the tricks. Otherwise both cards are
    // shown once there is a declarer, and none during the auction.
    if (_kind == HandKind::AllPass)
        v.talon = _played & CardSet{_talon[0], _talon[1]};
    else if (_declarer >= 0)
        v.talon = CardSet{_talon[0], _talon[1]};
    // Without the first test a spectator would match a _declarer of -1.
    if (v.viewer >= 0 && v.viewer == _declarer)
        v.discard = _discard;
    v.middleFaceUp = middleFaceUp();
    v.middleFaceDown = middleFaceDown();
    v.allPassCount = _allPassRun;
    return v;
}

} // namespace tarvola::engine
