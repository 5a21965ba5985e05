// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Bot.h"

#include "Scoring.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace tarvola::engine {

namespace {

constexpr std::array<Suit, SUIT_COUNT> SUITS = {Suit::Spades, Suit::Clubs, Suit::Diamonds,
                                                Suit::Hearts};
constexpr std::array<Trump, 5> TRUMPS = {Trump::Spades, Trump::Clubs, Trump::Diamonds,
                                         Trump::Hearts, Trump::NoTrump};

int highBit(unsigned mask)
{
    return 31 - std::countl_zero(mask);
}

int lowBit(unsigned mask)
{
    return std::countr_zero(mask);
}

unsigned dropLowest(unsigned mask, int n)
{
    while (n-- > 0 && mask != 0)
        mask &= mask - 1;
    return mask;
}

/// Plays one suit out against the opponents' cards: cash a winner when ours is the highest,
/// otherwise give up our lowest card. Pessimistic mode lets them win as cheaply as they can
/// (keeping their honours), optimistic mode makes them spend their highest card.
double simulateSuit(unsigned ours, unsigned theirs, bool pessimistic, double lengthValue)
{
    double tricks = 0;
    while (ours != 0) {
        if (theirs == 0) {
            tricks += std::popcount(ours) * lengthValue;
            break;
        }
        const int top = highBit(ours);
        if (top > highBit(theirs)) {
            ours &= ~(1u << top);
            tricks += 1;
            theirs = dropLowest(theirs, 2);
            continue;
        }
        const int low = lowBit(ours);
        ours &= ~(1u << low);
        const unsigned above = theirs & ~((2u << low) - 1u);
        const int taker = pessimistic ? lowBit(above) : highBit(theirs);
        theirs &= ~(1u << taker);
        theirs = dropLowest(theirs, 1);
    }
    return tricks;
}

double suitTricks(unsigned ours, unsigned theirs, double lengthValue)
{
    return 0.5 * (simulateSuit(ours, theirs, false, lengthValue) +
                  simulateSuit(ours, theirs, true, lengthValue));
}

/// Tricks the opponents take by leading the suit until we can stop it: they win while they
/// hold the highest card, spending it and a card of the other opponent; we follow low.
int opponentsRun(unsigned ours, unsigned theirs)
{
    int tricks = 0;
    while (theirs != 0) {
        if (ours != 0 && highBit(ours) > highBit(theirs))
            break;
        theirs &= ~(1u << highBit(theirs));
        theirs = dropLowest(theirs, 1);
        ours = dropLowest(ours, 1);
        ++tricks;
    }
    return tricks;
}

bool isTrump(Card card, Trump trump)
{
    return trump != Trump::NoTrump && trumpOf(card.suit()) == trump;
}

/// Whether card a beats card b in a trick led in suit `led`.
bool beats(Card a, Card b, Suit led, Trump trump)
{
    const bool ta = isTrump(a, trump);
    const bool tb = isTrump(b, trump);
    if (ta != tb)
        return ta;
    if (a.suit() == b.suit())
        return a.rank() > b.rank();
    return a.suit() == led && !tb;
}

/// No card of `opponents` in the card's suit ranks above it.
bool isMaster(Card card, CardSet opponents)
{
    const unsigned above = opponents.rankMask(card.suit()) >> (static_cast<int>(card.rank()) + 1);
    return above == 0;
}

Card lowestCard(CardSet cards)
{
    Card best;
    for (Card card : cards) {
        if (!best.isValid() || card.rank() < best.rank())
            best = card;
    }
    return best;
}

Card highestCard(CardSet cards)
{
    Card best;
    for (Card card : cards) {
        if (!best.isValid() || card.rank() > best.rank())
            best = card;
    }
    return best;
}

CardSet legalCards(const Decision &decision)
{
    CardSet set;
    for (const Choice &choice : decision.choices) {
        if (choice.kind() == Choice::Kind::Card)
            set.insert(choice.card());
    }
    return set;
}

int countLower(CardSet cards, Card card)
{
    return std::popcount(cards.rankMask(card.suit()) &
                         ((1u << static_cast<int>(card.rank())) - 1u));
}

int countHigher(CardSet cards, Card card)
{
    return std::popcount(cards.rankMask(card.suit()) >> (static_cast<int>(card.rank()) + 1));
}

/// Seats that still put a card into the trick after the given one.
int playersAfter(const SeatView &view)
{
    return 3 - view.trick.playerCount() - 1;
}

bool stillToPlay(const SeatView &view, int seat)
{
    return view.trick.cardOf(seat) == Card() && seat != view.nextToPlay;
}

/// The lowest level of a contract in the trump that is at least the bid.
int minimumLevel(Contract bid, Trump trump)
{
    for (int level = Contract::MIN_LEVEL; level <= Contract::MAX_LEVEL; ++level) {
        if (!(Contract(level, trump) < bid))
            return level;
    }
    return Contract::MAX_LEVEL + 1;
}

} // namespace

Bot::Bot(std::uint64_t seed) : _random(seed) {}

namespace {

/// One suit's part of the declarer's count: its tricks and how many the opponents could run.
struct SuitPart
{
    double tricks = 0;
    int run = 0;
};

SuitPart suitPart(unsigned ours, unsigned theirs, Suit suit, Trump trump)
{
    // Long cards of a side suit may be ruffed; in no-trump and in the trump suit they run.
    const double lengthValue = trump == Trump::NoTrump || trumpOf(suit) == trump ? 1.0 : 0.5;
    return SuitPart{suitTricks(ours, theirs, lengthValue), opponentsRun(ours, theirs)};
}

double combineParts(const std::array<SuitPart, SUIT_COUNT> &parts, Trump trump)
{
    double total = 0;
    int worstRun = 0;
    int runs = 0;
    for (const SuitPart &part : parts) {
        total += part.tricks;
        worstRun = std::max(worstRun, part.run);
        runs += part.run;
    }
    // Without trumps an unstopped suit is theirs as soon as they are on lead.
    if (trump == Trump::NoTrump)
        total = std::min(total, 10.0 - worstRun - 0.5 * (runs - worstRun));
    return total;
}

/// The declarer's count for every way of putting one or two cards of the same hand away. The
/// opponents' cards stay the same, so each suit's part is worked out once for the whole hand
/// and once per card taken out of it; only two cards out of one suit need a new count.
class DiscardCounter
{
public:
    DiscardCounter(CardSet hand, CardSet theirs) : _theirs(theirs)
    {
        for (Card card : hand)
            _cards[static_cast<std::size_t>(_count++)] = card;
        for (Trump trump : TRUMPS) {
            const auto t = static_cast<std::size_t>(trump);
            for (Suit suit : SUITS)
                _whole[t][static_cast<std::size_t>(suit)] = part(hand.rankMask(suit), suit, trump);
            for (int i = 0; i < _count; ++i) {
                const Card card = cards(i);
                _less[t][static_cast<std::size_t>(i)] =
                    part(hand.rankMask(card.suit()) & ~bit(card), card.suit(), trump);
            }
        }
        _hand = hand;
    }

    int count() const { return _count; }
    Card cards(int i) const { return _cards[static_cast<std::size_t>(i)]; }

    double without(int i, Trump trump) const
    {
        const auto t = static_cast<std::size_t>(trump);
        std::array<SuitPart, SUIT_COUNT> parts = _whole[t];
        parts[static_cast<std::size_t>(cards(i).suit())] = _less[t][static_cast<std::size_t>(i)];
        return combineParts(parts, trump);
    }

    double without(int i, int j, Trump trump) const
    {
        const auto t = static_cast<std::size_t>(trump);
        std::array<SuitPart, SUIT_COUNT> parts = _whole[t];
        const Card a = cards(i);
        const Card b = cards(j);
        if (a.suit() == b.suit()) {
            parts[static_cast<std::size_t>(a.suit())] =
                part(_hand.rankMask(a.suit()) & ~bit(a) & ~bit(b), a.suit(), trump);
        } else {
            parts[static_cast<std::size_t>(a.suit())] = _less[t][static_cast<std::size_t>(i)];
            parts[static_cast<std::size_t>(b.suit())] = _less[t][static_cast<std::size_t>(j)];
        }
        return combineParts(parts, trump);
    }

private:
    static unsigned bit(Card card) { return 1u << static_cast<int>(card.rank()); }
    SuitPart part(unsigned ours, Suit suit, Trump trump) const
    {
        return suitPart(ours, _theirs.rankMask(suit), suit, trump);
    }

    CardSet _hand;
    CardSet _theirs;
    std::array<Card, 12> _cards{};
    int _count = 0;
    std::array<std::array<SuitPart, SUIT_COUNT>, 5> _whole{};
    std::array<std::array<SuitPart, 12>, 5> _less{};
};

} // namespace

double Bot::declarerTricks(CardSet hand, CardSet out, Trump trump)
{
    const CardSet theirs = CardSet::all() - hand - out;
    std::array<SuitPart, SUIT_COUNT> parts{};
    for (Suit suit : SUITS)
        parts[static_cast<std::size_t>(suit)] =
            suitPart(hand.rankMask(suit), theirs.rankMask(suit), suit, trump);
    return combineParts(parts, trump);
}

double Bot::defenderTricks(CardSet hand, CardSet others, Trump trump)
{
    double total = 0;
    for (Suit suit : SUITS) {
        const bool trumpSuit = trumpOf(suit) == trump;
        const double lengthValue = trumpSuit ? 1.0 : trump == Trump::NoTrump ? 0.5 : 0.0;
        double tricks = suitTricks(hand.rankMask(suit), others.rankMask(suit), lengthValue);
        // The declarer ruffs a side suit soon enough.
        if (!trumpSuit && trump != Trump::NoTrump)
            tricks = std::min(tricks, 1.5);
        total += tricks;
    }
    return total;
}

int Bot::misereDanger(CardSet hand, CardSet others)
{
    int danger = 0;
    for (Suit suit : SUITS) {
        const unsigned opponents = others.rankMask(suit);
        unsigned ours = hand.rankMask(suit);
        int position = 0;
        while (ours != 0) {
            const int rank = lowBit(ours);
            ours &= ours - 1;
            // Our k-th lowest card can always be kept under the opponents' leads while they
            // hold no more than k cards below it.
            if (std::popcount(opponents & ((1u << rank) - 1u)) > position)
                ++danger;
            ++position;
        }
    }
    return danger;
}

Choice Bot::choose(const SeatView &view, const Decision &decision)
{
    if (decision.choices.empty())
        return Choice::pass();
    Choice choice = decision.choices.front();
    switch (decision.kind) {
    case DecisionKind::Bid:
        choice = bid(view, decision);
        break;
    case DecisionKind::Take:
        break;
    case DecisionKind::Discard:
        choice = discard(view, decision);
        break;
    case DecisionKind::Declare:
        choice = declare(view, decision);
        break;
    case DecisionKind::Whist:
        choice = whist(view, decision);
        break;
    case DecisionKind::Mode:
        choice = mode(view, decision);
        break;
    case DecisionKind::Play:
        choice = play(view, decision);
        break;
    case DecisionKind::HandOver:
    case DecisionKind::GameOver:
        break;
    }
    // Never answer with something the table would refuse.
    return decision.allows(choice) ? choice : decision.choices.front();
}

Choice Bot::bid(const SeatView &view, const Decision &decision)
{
    const CardSet hand = view.hands[static_cast<std::size_t>(decision.hand)];
    // The talon and the discard usually improve the hand by about half a trick.
    const double talonBonus = 0.7 + 0.4 * static_cast<double>(_random.below(1000)) / 1000.0;
    std::optional<Contract> ceiling;
    double best = 0;
    for (Trump trump : TRUMPS) {
        const double tricks = declarerTricks(hand, {}, trump);
        best = std::max(best, tricks);
        const int level =
            std::min(Contract::MAX_LEVEL, static_cast<int>(std::floor(tricks + talonBonus)));
        if (level < Contract::MIN_LEVEL)
            continue;
        const Contract call(level, trump);
        if (!ceiling || *ceiling < call)
            ceiling = call;
    }

    std::optional<Contract> lowestCall;
    bool misereAllowed = false;
    for (const Choice &choice : decision.choices) {
        if (choice.kind() != Choice::Kind::Call)
            continue;
        if (choice.contract().isMisere())
            misereAllowed = true;
        else if (!lowestCall)
            lowestCall = choice.contract();
    }
    if (misereAllowed && best < 5.5 && misereDanger(hand, CardSet::all() - hand) <= 1)
        return Choice::call(Contract::misere());
    if (ceiling && lowestCall && !(*ceiling < *lowestCall))
        return Choice::call(*lowestCall);
    return Choice::pass();
}

Choice Bot::discard(const SeatView &view, const Decision &decision)
{
    const CardSet hand = view.hands[static_cast<std::size_t>(decision.hand)];
    const CardSet others = CardSet::all() - hand - view.discard;
    const DiscardCounter counter(hand, others);
    const int n = counter.count();
    const bool two = hand.size() - 10 >= 2;

    auto score = [&](int i, int j) {
        if (view.kind == HandKind::Misere) {
            CardSet away{counter.cards(i)};
            if (j >= 0)
                away.insert(counter.cards(j));
            double value = -100.0 * misereDanger(hand - away, others);
            for (Card card : away)
                value += static_cast<int>(card.rank()) * 0.1;
            return value;
        }
        const Contract bid = *view.highestCall;
        double margin = -100;
        for (Trump trump : TRUMPS) {
            const int level = minimumLevel(bid, trump);
            if (level > Contract::MAX_LEVEL)
                continue;
            const double tricks = j >= 0 ? counter.without(i, j, trump) : counter.without(i, trump);
            margin = std::max(margin, tricks - level);
        }
        return margin;
    };

    double bestScore = -std::numeric_limits<double>::infinity();
    Card bestCard = counter.cards(0);
    for (int i = 0; i < n; ++i) {
        for (int j = two ? i + 1 : -1; j < (two ? n : 0); ++j) {
            const double value = score(i, j);
            if (value > bestScore) {
                bestScore = value;
                bestCard = counter.cards(i);
            }
        }
    }
    return Choice::card(bestCard);
}

Choice Bot::declare(const SeatView &view, const Decision &decision)
{
    const CardSet hand = view.hands[static_cast<std::size_t>(decision.hand)];
    const Contract bid = *view.highestCall;
    std::optional<Contract> best;
    double bestMargin = -std::numeric_limits<double>::infinity();
    double bestTricks = 0;
    for (Trump trump : TRUMPS) {
        const int level = minimumLevel(bid, trump);
        if (level > Contract::MAX_LEVEL)
            continue;
        const double tricks = declarerTricks(hand, view.discard, trump);
        if (tricks - level > bestMargin) {
            bestMargin = tricks - level;
            bestTricks = tricks;
            best = Contract(level, trump);
        }
    }
    if (!best)
        return decision.choices.front();
    int level = best->level();
    // Raise only with a clear surplus; a failed contract costs more than the extra points.
    while (level < Contract::MAX_LEVEL && bestTricks >= level + 1.6)
        ++level;
    return Choice::call(Contract(level, best->trump()));
}

Choice Bot::whist(const SeatView &view, const Decision &decision)
{
    const int me = decision.hand;
    const CardSet hand = view.hands[static_cast<std::size_t>(me)];
    const Contract contract = *view.contract;
    const int level = contract.level();
    const double tricks = defenderTricks(hand, view.unseen(), contract.trump());
    const int first = (view.declarer + 1) % 3;
    const bool halfAllowed = decision.allows(Choice::halfWhist());

    // Thresholds for whisting alongside the partner and for carrying the defence alone.
    const double together = level == 6 ? 1.5 : level == 7 ? 1.0 : 0.5;
    const double alone = level == 6 ? 2.5 : level == 7 ? 1.5 : 1.0;

    const std::optional<Choice> firstWord = view.whistAnswers[static_cast<std::size_t>(first)];
    const bool replyToHalf = me == first && firstWord && firstWord->kind() == Choice::Kind::Pass;
    if (replyToHalf)
        return tricks >= alone ? Choice::whist() : Choice::pass();
    if (me == first)
        return tricks >= together ? Choice::whist() : Choice::pass();
    const bool firstWhisted = firstWord && firstWord->kind() == Choice::Kind::Whist;
    if (firstWhisted)
        return tricks >= together ? Choice::whist() : Choice::pass();
    if (tricks >= alone)
        return Choice::whist();
    // Half-whist costs nothing: either it stands or the first defender takes over.
    return halfAllowed ? Choice::halfWhist() : Choice::pass();
}

Choice Bot::mode(const SeatView &view, const Decision &decision)
{
    const CardSet hand = view.hands[static_cast<std::size_t>(decision.hand)];
    const Contract contract = *view.contract;
    const double tricks = defenderTricks(hand, view.unseen(), contract.trump());
    // A whister who cannot take the defence's tricks alone wants the passer's cards in play.
    return tricks < Scoring::requiredTricks(contract.level()) ? Choice::open() : Choice::closed();
}

namespace {

/// Taking as few tricks as possible: all-pass hands and the misère declarer.
Card playToAvoid(const SeatView &view, int me, CardSet legal)
{
    CardSet others = view.unseen();
    for (int s = 0; s < 3; ++s) {
        if (s != me)
            others |= view.hands[static_cast<std::size_t>(s)];
    }
    const std::optional<Suit> led = view.trick.ledSuit();
    if (!led) {
        Card best;
        double bestRisk = std::numeric_limits<double>::infinity();
        for (Card card : legal) {
            const int higher = countHigher(others, card);
            const int lower = countLower(others, card);
            // A card with nothing above it outstanding takes the trick for sure.
            double risk = higher == 0 ? 100.0 + lower : lower * 10.0 - std::min(higher, 4);
            risk += static_cast<int>(card.rank()) * 0.01;
            if (risk < bestRisk) {
                bestRisk = risk;
                best = card;
            }
        }
        return best;
    }
    const CardSet follow = legal.inSuit(*led);
    if (follow.empty()) {
        // Void: throw away the card most likely to be caught later, the one with the most
        // outstanding cards below it that our own lower cards do not cover.
        Card best;
        int bestScore = std::numeric_limits<int>::min();
        for (Card card : legal) {
            const int uncovered = countLower(others, card) - countLower(legal, card);
            const int score = uncovered * 10 + static_cast<int>(card.rank());
            if (score > bestScore) {
                bestScore = score;
                best = card;
            }
        }
        return best;
    }
    const int winner = view.trick.winner(Trump::NoTrump);
    if (winner >= 0) {
        const Card top = view.trick.cardOf(winner);
        CardSet below;
        for (Card card : follow) {
            if (card.rank() < top.rank())
                below.insert(card);
        }
        if (!below.empty())
            return highestCard(below);
    }
    return playersAfter(view) == 0 ? highestCard(follow) : lowestCard(follow);
}

/// The misère opponents: make the declarer take a trick.
Card playToCatch(const SeatView &view, int me, CardSet legal)
{
    const int declarer = view.declarer;
    const int partner = 3 - declarer - me;
    const CardSet declarerCards = view.unseen();
    const CardSet partnerHand = view.hands[static_cast<std::size_t>(partner)];
    const bool partnerKnown = view.handVisible[static_cast<std::size_t>(partner)];
    const std::optional<Suit> led = view.trick.ledSuit();

    if (!led) {
        Card best;
        double bestScore = std::numeric_limits<double>::infinity();
        for (Suit suit : SUITS) {
            const CardSet mine = legal.inSuit(suit);
            if (mine.empty())
                continue;
            const Card low = lowestCard(mine);
            const CardSet theirs = declarerCards.inSuit(suit);
            double score = 50.0 + static_cast<int>(low.rank());
            if (!theirs.empty() && !view.isVoid(declarer, suit)) {
                int ourTop = static_cast<int>(low.rank());
                if (partnerKnown && partnerHand.hasSuit(suit))
                    ourTop = std::max(
                        ourTop, static_cast<int>(lowestCard(partnerHand.inSuit(suit)).rank()));
                // How many of the declarer's cards can still slip under our cards.
                const int escapes = std::popcount(theirs.rankMask(suit) & ((1u << ourTop) - 1u));
                score = escapes * 10.0 + static_cast<int>(low.rank()) * 0.1;
            }
            if (score < bestScore) {
                bestScore = score;
                best = low;
            }
        }
        return best.isValid() ? best : lowestCard(legal);
    }

    const CardSet follow = legal.inSuit(*led);
    const Card declarerCard = view.trick.cardOf(declarer);
    if (follow.empty())
        return highestCard(legal); // keep the low cards for catching
    if (declarerCard.isValid()) {
        if (view.trick.winner(Trump::NoTrump) == declarer) {
            CardSet below;
            for (Card card : follow) {
                if (card.rank() < declarerCard.rank())
                    below.insert(card);
            }
            if (!below.empty())
                return highestCard(below);
        }
        return highestCard(follow);
    }
    // The declarer plays after us: keep the trick as low as we can so he must go over.
    const CardSet theirs = declarerCards.inSuit(*led);
    const int current = view.trick.winner(Trump::NoTrump);
    if (current >= 0 && !theirs.empty() &&
        view.trick.cardOf(current).rank() > lowestCard(theirs).rank())
        return highestCard(follow); // he can duck anyway: shed a high card
    return lowestCard(follow);
}

/// Trick contracts: take tricks for the own side.
Card playToWin(const SeatView &view, int me, CardSet legal)
{
    const Trump trump = view.trump();
    const int declarer = view.declarer;
    const bool amDeclarer = me == declarer;
    const int partner = amDeclarer ? -1 : 3 - declarer - me;
    const CardSet hand = view.hands[static_cast<std::size_t>(me)];

    CardSet opponents = view.unseen();
    if (amDeclarer) {
        for (int s = 0; s < 3; ++s) {
            if (s != me)
                opponents |= view.hands[static_cast<std::size_t>(s)];
        }
    }
    const CardSet trumps =
        trump == Trump::NoTrump ? CardSet() : CardSet::ofSuit(static_cast<Suit>(trump));

    auto lowestDiscard = [&](CardSet cards) {
        Card best;
        int bestScore = std::numeric_limits<int>::max();
        for (Card card : cards) {
            int score = static_cast<int>(card.rank());
            if (isMaster(card, opponents))
                score += 20;
            if (trumps.contains(card))
                score += 30;
            // Keep length in a suit: a short suit's card goes first.
            score -= 3 * (4 - std::min(4, hand.count(card.suit())));
            if (score < bestScore) {
                bestScore = score;
                best = card;
            }
        }
        return best;
    };

    const std::optional<Suit> led = view.trick.ledSuit();
    if (!led) {
        const CardSet opponentTrumps = opponents & trumps;
        if (amDeclarer && !(legal & trumps).empty() && !opponentTrumps.empty()) {
            const Card top = highestCard(legal & trumps);
            if (isMaster(top, opponents))
                return top; // draw trumps
            if ((legal & trumps).size() > opponentTrumps.size())
                return lowestCard(legal & trumps);
        }
        // Cash a sure winner, from the longest suit first.
        Card cash;
        int cashLength = -1;
        for (Card card : legal) {
            if (!isMaster(card, opponents) || !opponents.hasSuit(card.suit()))
                continue;
            const bool trumpCard = trumps.contains(card);
            if (!amDeclarer && !trumpCard && trump != Trump::NoTrump &&
                view.isVoid(declarer, card.suit()))
                continue; // the declarer would ruff
            if (amDeclarer && !trumpCard && !opponentTrumps.empty() && trump != Trump::NoTrump &&
                hand.count(card.suit()) > 3)
                continue; // long side suits wait until the trumps are drawn
            const int length = hand.count(card.suit());
            if (length > cashLength) {
                cashLength = length;
                cash = card;
            }
        }
        if (cash.isValid())
            return cash;
        if (partner >= 0 && view.handVisible[static_cast<std::size_t>(partner)]) {
            // Open play: lead low towards the partner's winner.
            const CardSet partnerHand = view.hands[static_cast<std::size_t>(partner)];
            for (Card card : partnerHand) {
                if (isMaster(card, opponents) && legal.hasSuit(card.suit()) &&
                    !(trump != Trump::NoTrump && view.isVoid(declarer, card.suit())))
                    return lowestCard(legal.inSuit(card.suit()));
            }
        }
        // Lead the longest suit, trumps last, low.
        Suit longest = lowestCard(legal).suit();
        int length = -1;
        for (Suit suit : SUITS) {
            const int n = legal.count(suit) - (trumps.hasSuit(suit) && !amDeclarer ? 10 : 0);
            if (legal.hasSuit(suit) && n > length) {
                length = n;
                longest = suit;
            }
        }
        return lowestCard(legal.inSuit(longest));
    }

    const int winSeat = view.trick.winner(trump);
    const Card winCard = winSeat >= 0 ? view.trick.cardOf(winSeat) : Card();
    CardSet winners;
    for (Card card : legal) {
        if (!winCard.isValid() || beats(card, winCard, *led, trump))
            winners.insert(card);
    }
    const bool last = playersAfter(view) == 0;
    const bool declarerAfter = !amDeclarer && stillToPlay(view, declarer);

    if (partner >= 0 && winSeat == partner) {
        const bool safe = !declarerAfter ||
                          (!trumps.contains(winCard) ? isMaster(winCard, opponents) &&
                                                           !view.isVoid(declarer, winCard.suit())
                                                     : isMaster(winCard, opponents & trumps));
        if (safe)
            return lowestDiscard(legal);
    }
    if (winners.empty())
        return lowestDiscard(legal);
    if (last || (!amDeclarer && !declarerAfter))
        return lowestCard(winners);
    // Someone of the other side still plays: win only with a card they cannot beat.
    Card sure;
    for (Card card : winners) {
        const bool ruff = trumps.contains(card) && card.suit() != *led;
        if (ruff || isMaster(card, opponents)) {
            if (!sure.isValid() || card.rank() < sure.rank() ||
                (trumps.contains(sure) && !trumps.contains(card)))
                sure = card;
        }
    }
    if (sure.isValid())
        return sure;
    return lowestDiscard(legal);
}

} // namespace

Choice Bot::play(const SeatView &view, const Decision &decision)
{
    const int me = decision.hand;
    const CardSet legal = legalCards(decision);
    if (legal.size() == 1)
        return Choice::card(legal.lowest());
    Card card;
    switch (view.kind) {
    case HandKind::AllPass:
        card = playToAvoid(view, me, legal);
        break;
    case HandKind::Misere:
        card = me == view.declarer ? playToAvoid(view, me, legal) : playToCatch(view, me, legal);
        break;
    case HandKind::Contract:
        card = playToWin(view, me, legal);
        break;
    case HandKind::None:
        break;
    }
    return card.isValid() ? Choice::card(card) : Choice::card(legal.lowest());
}

} // namespace tarvola::engine
