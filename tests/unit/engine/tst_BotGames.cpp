// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Property test: many seeded games between three bots. Every game finishes, every state on the
// way obeys the rules, and every finished hand's record replays to the same tricks.

#include "Bot.h"
#include "EngineTestSupport.h"
#include "Table.h"

#include <QTest>

using namespace tarvola::engine;

namespace {

// Games are numbered from 1 to GAMES, and the number seeds the table and the bots and picks the
// settings, so the number in a failure message is enough to run that game again.
constexpr int GAMES = 2000;
// Stops a game that goes on forever: the test fails once a game's count of hands reaches 1000.
constexpr int HAND_LIMIT = 1000;

/// The follow rule written out again, independently of Trick.
CardSet mayPlay(CardSet hand, const Trick &trick, Trump trump)
{
    // The leader may play any card.
    if (trick.empty())
        return hand;
    // In an all-pass trick the first card can be the talon's, so it sets the suit to follow
    // although no seat played it.
    const Suit led = trick[0].card.suit();
    if (hand.hasSuit(led))
        return hand.inSuit(led);
    // A hand without the led suit must play a trump if it has one. NoTrump is ruled out first
    // because it has no matching Suit to cast to. A hand with neither suit may play anything.
    if (trump != Trump::NoTrump && hand.hasSuit(static_cast<Suit>(trump)))
        return hand.inSuit(static_cast<Suit>(trump));
    return hand;
}

// Scores each card and returns the winning seat, or -1 when no seat's card counts. The trick must
// not be empty. If the talon leads a heart at no trump and all three hands are out of hearts,
// nobody takes the trick.
int takes(const Trick &trick, Trump trump)
{
    const Suit led = trick[0].card.suit();
    int best = -1;
    int bestScore = -1;
    for (const PlayedCard &p : trick) {
        // The talon card has set the led suit but cannot win the trick itself.
        if (p.seat == Trick::TALON)
            continue;
        int score = -1;
        // The 100 lifts every trump above every plain card. Ranks run from 0 to 7, so the seven of
        // trumps scores 100 and beats the ace of the led suit, which scores 7. A discard from
        // another suit stays at -1.
        if (trump != Trump::NoTrump && trumpOf(p.card.suit()) == trump)
            score = 100 + static_cast<int>(p.card.rank());
        else if (p.card.suit() == led)
            score = static_cast<int>(p.card.rank());
        // The comparison is strict, so a discard at -1 cannot replace the starting -1 and win.
        if (score > bestScore) {
            bestScore = score;
            best = p.seat;
        }
    }
    return best;
}

/// Checks the table as it stands, and what the viewer (a seat or -1) is shown; returns an
/// empty text or what is wrong.
std::string checkState(const Table &table, int viewer)
{
    const DecisionKind kind = table.current().kind;
    CardSet seen;
    int count = 0;
    for (int s = 0; s < 3; ++s) {
        seen |= table.hand(s);
        count += table.hand(s).size();
    }
    seen |= table.played();
    seen |= table.discard();
    count += table.played().size() + table.discard().size();
    // The union drops repeats while the sum keeps them, so the two differ exactly when a card lies
    // in more than one pile.
    if (seen.size() != count)
        return "a card is in two places";
    const CardSet talon{table.talon()[0], table.talon()[1]};
    const CardSet missing = CardSet::all() - seen;
    CardSet expectedMissing;
    // During the auction and until the take, the two talon cards belong to no pile counted above.
    // In an all-pass hand each stays missing until it is turned up and counts as played. Otherwise
    // nothing may be missing.
    if (kind == DecisionKind::Bid || kind == DecisionKind::Take)
        expectedMissing = talon;
    else if (table.kind() == HandKind::AllPass)
        expectedMissing = talon - table.played();
    if (missing != expectedMissing)
        return "the 32 cards are not accounted for";

    if (kind == DecisionKind::Play) {
        const Decision &d = table.current();
        CardSet legal;
        for (const Choice &c : d.choices)
            legal.insert(c.card());
        // The sets must be equal, so a legal card left out fails as well as an illegal one
        // offered. The check for empty is separate because an empty hand would match an empty
        // offer.
        if (legal.empty() || legal != mayPlay(table.hand(d.hand), table.trick(), table.trump()))
            return "the legal cards break the follow rule";
        int playedBySeat[3] = {0, 0, 0};
        const int done = table.tricksDone();
        // Cards in the unfinished trick have left their hands but are not yet in the count of
        // tricks done. The talon card came from no hand and is skipped.
        for (const PlayedCard &p : table.trick()) {
            if (p.seat >= 0)
                ++playedBySeat[p.seat];
        }
        for (int s = 0; s < 3; ++s) {
            // After three full tricks, a seat that has already played to the fourth must hold 10 -
            // 3 - 1 = 6 cards.
            if (table.hand(s).size() != 10 - done - playedBySeat[s])
                return "a hand has the wrong number of cards";
        }
        // The seat that decides need not own the hand being played, so the two are compared
        // through the controller.
        if (d.seat != table.controller(d.hand))
            return "the wrong seat decides";
    } else if (kind != DecisionKind::HandOver && kind != DecisionKind::GameOver) {
        if (table.current().choices.empty())
            return "a decision without choices";
    }

    const SeatView view = table.view(viewer);
    for (int s = 0; s < 3; ++s) {
        // The check runs one way: a hidden hand must be empty in the view, but an empty hand in
        // the view is no error when the hand is visible.
        const bool visible = table.handVisibleTo(s, viewer);
        if (!visible && !view.hands[static_cast<std::size_t>(s)].empty())
            return "a view shows a hidden hand";
        if (kind == DecisionKind::Bid && s != viewer && visible)
            return "a hand is open during the auction";
    }
    if (viewer != table.declarer() && !view.discard.empty())
        return "the discard is shown";
    return {};
}

/// Replays a finished hand from its record alone.
std::string replay(const HandRecord &r)
{
    // A working copy that loses each card as it is played, so that every play is judged against
    // what the hand held at that moment.
    std::array<CardSet, 3> hands = r.startHands;
    int total = 0;
    for (const CardSet &h : hands) {
        if (h.size() != 10)
            return "a start hand is not ten cards";
        total += h.size();
    }
    if ((hands[0] | hands[1] | hands[2]).size() != total)
        return "start hands overlap";
    std::array<int, 3> tricks{};
    if (!r.played) {
        if (!r.trickList.empty())
            return "tricks in a hand scored without play";
        return {};
    }
    if (r.trickList.size() != 10)
        return "a played hand has not ten tricks";
    // The contract is read just for a contract hand; misère and all-pass are replayed without
    // trumps.
    const Trump trump = r.kind == HandKind::Contract ? r.contract->trump() : Trump::NoTrump;
    int leader = r.firstHand;
    CardSet all;
    for (std::size_t k = 0; k < r.trickList.size(); ++k) {
        const RecordedTrick &t = r.trickList[k];
        const bool talonTrick = r.kind == HandKind::AllPass && k < 2;
        if (t.cards.size() != (talonTrick ? 4 : 3))
            return "a trick has the wrong number of cards";
        if (talonTrick && !(t.cards[0].seat == Trick::TALON && t.cards[0].card == r.talon[k]))
            return "an all-pass trick does not start with its talon card";
        // The first hand leads the first three all-pass tricks, whoever took the ones before. This
        // also replaces the -1 left as leader when a talon trick had no winner. From the fourth
        // trick on, the previous winner leads.
        if (r.kind == HandKind::AllPass && k <= 2)
            leader = r.firstHand;
        // The trick is rebuilt card by card because the follow rule depends on what lay on the
        // table before each play.
        Trick sofar;
        int expectedSeat = leader;
        for (const PlayedCard &p : t.cards) {
            // The talon card takes no turn, so the expected seat does not move on.
            if (p.seat == Trick::TALON) {
                sofar.add(p.seat, p.card);
                all.insert(p.card);
                continue;
            }
            if (p.seat != expectedSeat)
                return "a card was played out of turn";
            CardSet &hand = hands[static_cast<std::size_t>(p.seat)];
            if (!hand.contains(p.card))
                return "a card was played that the hand did not hold";
            // This must come before the erase and the add below: the rule needs the hand with the
            // card still in it and the trick without it.
            if (!mayPlay(hand, sofar, trump).contains(p.card))
                return "a card broke the follow rule";
            hand.erase(p.card);
            sofar.add(p.seat, p.card);
            all.insert(p.card);
            expectedSeat = (expectedSeat + 1) % 3;
        }
        const int winner = takes(sofar, trump);
        if (winner != t.winner)
            return "a trick's winner does not replay";
        // A trick that no seat wins is accepted just for the two talon tricks, and it counts for
        // nobody.
        if (winner >= 0)
            ++tricks[static_cast<std::size_t>(winner)];
        else if (!talonTrick)
            return "a trick without a winner";
        leader = winner;
    }
    if (tricks != r.tricks)
        return "the trick counts do not replay";
    for (const CardSet &h : hands) {
        if (!h.empty())
            return "cards are left after ten tricks";
    }
    // All-pass tricks hold the talon too; otherwise the discard makes up the 32.
    const CardSet discard = r.discard.size() == 2 ? CardSet{r.discard[0], r.discard[1]} : CardSet();
    if ((all | discard) != CardSet::all())
        return "the record does not hold all 32 cards";
    return {};
}

} // namespace

// The helpers above return a text instead of using the QTest macros, which leave the calling
// function with a plain return. The slot can then add the game and hand number to the message.
class tst_BotGames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gamesFinishAndObeyTheRules();
};

void tst_BotGames::gamesFinishAndObeyTheRules()
{
    long hands = 0;
    long contracts = 0, miseres = 0, allPasses = 0;
    for (int game = 1; game <= GAMES; ++game) {
        Settings settings;
        // The divisors 5, 7 and 3 share no factor, so every mix of the two settings and the third
        // Table argument comes up within 105 games.
        settings.equalBidPrivilege = game % 5 == 0;
        settings.stalingrad = game % 7 == 0;
        const auto seed = static_cast<std::uint64_t>(game);
        Table table(seed, settings, game % 3);
        // The step of 31 keeps the bot seeds of different games apart: game 1 uses 32 to 34 and
        // game 2 uses 63 to 65.
        std::array<Bot, 3> bots = {Bot(seed * 31 + 1), Bot(seed * 31 + 2), Bot(seed * 31 + 3)};
        int handsThisGame = 1;
        int step = 0;
        while (!table.gameOver()) {
            // Each state is checked through one viewer's eyes, taking the four in turn.
            const std::string problem = checkState(table, step++ % 4 - 1);
            if (!problem.empty())
                QFAIL(qPrintable(QStringLiteral("game %1 hand %2: %3")
                                     .arg(game)
                                     .arg(handsThisGame)
                                     .arg(QString::fromStdString(problem))));
            // Fetched again on each pass, because nextHand and apply move the table on.
            const Decision &d = table.current();
            if (d.kind == DecisionKind::HandOver) {
                const HandRecord &r = table.records().back();
                const std::string bad = replay(r);
                if (!bad.empty())
                    QFAIL(qPrintable(QStringLiteral("game %1 hand %2: %3")
                                         .arg(game)
                                         .arg(handsThisGame)
                                         .arg(QString::fromStdString(bad))));
                QCOMPARE(r.money[0] + r.money[1] + r.money[2], 0LL);
                QVERIFY(table.nextHand().ok());
                QVERIFY2(++handsThisGame < HAND_LIMIT, "a game does not finish");
                continue;
            }
            // The bot is given its own seat's view and the decision, not the table.
            const Choice choice =
                bots[static_cast<std::size_t>(d.seat)].choose(table.view(d.seat), d);
            QVERIFY2(d.allows(choice), "a bot chose an illegal move");
            const Result r = table.apply(d.seat, choice);
            QVERIFY2(r.ok(), r.error().c_str());
        }
        QVERIFY(table.sheet().finished());
        // The loop replays a record just when it stops at HandOver, and it ends as soon as the
        // game is over, so the last record is replayed here.
        QVERIFY(replay(table.records().back()).empty());
        const std::array<long long, 3> money = table.money();
        QCOMPARE(money[0] + money[1] + money[2], 0LL);
        for (const HandRecord &r : table.records()) {
            contracts += r.kind == HandKind::Contract;
            miseres += r.kind == HandKind::Misere;
            allPasses += r.kind == HandKind::AllPass;
        }
        hands += static_cast<long>(table.records().size());
    }
    // Every kind of hand came up along the way.
    QVERIFY(contracts > 0);
    QVERIFY(miseres > 0);
    QVERIFY(allPasses > 0);
    // At least one game must have run past its first hand.
    QVERIFY(hands > GAMES);
}

QTEST_APPLESS_MAIN(tst_BotGames)
#include "tst_BotGames.moc"
