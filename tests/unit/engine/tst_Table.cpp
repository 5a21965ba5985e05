// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "Bot.h"
#include "EngineTestSupport.h"
#include "Table.h"

#include <QTest>

using namespace tarvola::engine;
using namespace enginetest;

namespace {

// The order matters: talonCodes() and the Take choices are compared with К♦ before Т♦.
const QString STRONG_TALON = QStringLiteral("К♦ Т♦");
// Т♥ comes first because the all-pass test expects it to be turned up for the first trick and Т♣
// for the second.
const QString HIGH_TALON = QStringLiteral("Т♥ Т♣");

// Acts for whichever seat the table is waiting for, so it cannot test a move out of turn; such
// tests call apply() with an explicit seat. A refusal is logged and returned as false, which lets
// the caller's QVERIFY fail at the right place.
bool say(Table &table, const QString &word)
{
    const Result r = table.apply(table.current().seat, word.toStdString());
    if (!r)
        qWarning("%s refused: %s", qPrintable(word), r.error().c_str());
    return r.ok();
}

// Stops at the first refused word. The words before it stay applied, so after a false result the
// table is somewhere in the middle of the script.
bool sayAll(Table &table, const QStringList &words)
{
    for (const QString &word : words) {
        if (!say(table, word))
            return false;
    }
    return true;
}

/// Lets bots make every decision until the hand is over.
void playOut(Table &table)
{
    // New bots with the same three arguments are built on every call. Two tables in the same state
    // therefore meet identically built bots, which sameSeedSameGame() depends on.
    std::array<Bot, 3> bots = {Bot(11), Bot(12), Bot(13)};
    // Stops at HandOver without starting the next hand, so the caller can inspect the finished one
    // first. If the hand or game is already over, nothing happens.
    while (table.current().kind != DecisionKind::HandOver &&
           table.current().kind != DecisionKind::GameOver) {
        const Decision &d = table.current();
        // The bot is picked by d.seat, the seat that decides, not by the hand being played. In
        // open play the whister's bot thus also chooses the passer's cards, using the whister's
        // own view.
        const Choice c = bots[static_cast<std::size_t>(d.seat)].choose(table.view(d.seat), d);
        const Result r = table.apply(d.seat, c);
        // There is no result to return here, and going on after a refusal would ask for the same
        // decision again, so the run is aborted.
        if (!r)
            qFatal("bot move refused: %s", r.error().c_str());
    }
}

// Keeps the order of d.choices, so a comparison checks the order in which choices are offered as
// well as their presence.
QStringList choiceTexts(const Decision &d)
{
    QStringList list;
    for (const Choice &c : d.choices)
        list << text(c.text());
    return list;
}

QStringList codes(const std::vector<std::string> &list)
{
    QStringList out;
    for (const std::string &s : list)
        out << text(s);
    return out;
}

/// Bid 6♠ from seat 0, take the talon, discard it again, declare the contract.
bool declare(Table &table, const QString &contract)
{
    // Seven words cover the whole way: three calls, one word to take both talon cards, two
    // discards, then the contract. The first К♦ takes the talon and the second discards it, so
    // seat 0 plays exactly the ten cards it was dealt.
    return sayAll(table, {"6♠", "Пас", "Пас", "К♦", "К♦", "Т♦", contract});
}

} // namespace

// Each test builds its own tables and the class has no fields, so no test depends on another
// having run.
class tst_Table : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstHandSpeaksFirstAndTheDealerMoves();
    void sameSeedSameGame();
    void setDealOnlyBeforeTheAuction();
    void talonIsShownTakenAndDiscarded();
    void checkedTenIsOpenWithoutWhisting();
    void halfWhistStands();
    void halfWhistOverruledByTheFirstDefender();
    void halfWhistOnlyAtSixAndSevenAfterAPass();
    void openPlayLetsTheWhisterPlayThePassersCards();
    void closedPlayKeepsHandsHidden();
    void stalingradOption();
    void misereShowsTheCatchersToEachOther();
    void allPassTalonTricks();
    void allPassPriceRisesAndResets();
    // Qt Test pairs this slot with refusalsChangeNothing() by the _data suffix and runs that test
    // once per row.
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void viewsHideOtherHands();
    void gameEndsWhenEveryPoolIsFull();
};

void tst_Table::firstHandSpeaksFirstAndTheDealerMoves()
{
    // With seat 2 dealing, the first hand is the next seat clockwise: (2 + 1) % 3 = 0.
    Table table(5, Settings{}, 2);
    QCOMPARE(table.dealer(), 2);
    QCOMPARE(table.current().kind, DecisionKind::Bid);
    QCOMPARE(table.current().seat, 0);
    QCOMPARE(table.handNumber(), 1);
    QVERIFY(sayAll(table, {"Пас", "Пас", "Пас"})); // all-pass hands move the dealer too
    playOut(table);
    QCOMPARE(table.current().kind, DecisionKind::HandOver);
    QVERIFY(table.nextHand().ok());
    // The deal passes from seat 2 to seat 0, so seat 1 now speaks first.
    QCOMPARE(table.dealer(), 0);
    QCOMPARE(table.current().seat, 1);
    QCOMPARE(table.handNumber(), 2);
    for (int s = 0; s < 3; ++s)
        QCOMPARE(table.hand(s).size(), 10);
}

void tst_Table::sameSeedSameGame()
{
    Table a(42), b(42), c(43);
    for (int s = 0; s < 3; ++s)
        QCOMPARE(a.hand(s), b.hand(s));
    // Two hands are compared, and one difference is enough to show that another seed gave another
    // deal.
    QVERIFY(a.hand(0) != c.hand(0) || a.hand(1) != c.hand(1));

    for (Table *t : {&a, &b}) {
        for (int hand = 0; hand < 5; ++hand) {
            playOut(*t);
            // If the game ended early there is no next hand to ask for; the remaining rounds then
            // do nothing because playOut() returns at once.
            if (t->current().kind == DecisionKind::HandOver)
                t->nextHand();
        }
    }
    // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps the
    // indexing of b's records below within bounds. The trick lists are guarded the same way.
    QCOMPARE(a.records().size(), b.records().size());
    for (std::size_t i = 0; i < a.records().size(); ++i) {
        QCOMPARE(a.records()[i].bids, b.records()[i].bids);
        QCOMPARE(a.records()[i].tricks, b.records()[i].tricks);
        QCOMPARE(a.records()[i].trickList.size(), b.records()[i].trickList.size());
        for (std::size_t k = 0; k < a.records()[i].trickList.size(); ++k)
            QCOMPARE(a.records()[i].trickCodes(k), b.records()[i].trickCodes(k));
    }
    QCOMPARE(a.money(), b.money());
}

void tst_Table::setDealOnlyBeforeTheAuction()
{
    Table table(3, Settings{}, 2);
    Deal bad = makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON);
    // Now К♦ is in the deal twice and Т♦ not at all, so the deal is no longer a full deck and must
    // be refused.
    bad.talon[1] = bad.talon[0];
    QVERIFY(!table.setDeal(bad).ok());
    // The refused deal must not block a correct one: nobody has spoken yet, so this one is
    // accepted.
    QVERIFY(table.setDeal(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON)).ok());
    QCOMPARE(table.hand(0), cards(STRONG));
    QVERIFY(say(table, "Пас"));
    // The very deal accepted above is refused now, so the single pass is what closes the door.
    QVERIFY(!table.setDeal(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON)).ok());
}

void tst_Table::talonIsShownTakenAndDiscarded()
{
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QCOMPARE(table.middleFaceDown(), 2);
    QVERIFY(table.middleFaceUp().empty());
    QVERIFY(sayAll(table, {"6♠", "Пас", "Пас"}));
    QCOMPARE(table.declarer(), 0);
    QCOMPARE(table.current().kind, DecisionKind::Take);
    QCOMPARE(table.current().seat, 0);
    // The talon is taken by naming one of its cards, and either one will do.
    QCOMPARE(choiceTexts(table.current()), (QStringList{"К♦", "Т♦"}));
    QCOMPARE(table.middleFaceUp(), cards(STRONG_TALON));
    QCOMPARE(table.view(1).talon, cards(STRONG_TALON)); // shown to everybody

    // One word moves both cards: 10 in the hand plus 2 from the talon makes the 12 checked below.
    QVERIFY(say(table, "Т♦"));
    QCOMPARE(table.current().kind, DecisionKind::Discard);
    QCOMPARE(table.hand(0).size(), 12);
    // Each of the twelve cards may be put away, including the two just taken.
    QCOMPARE(table.current().choices.size(), std::size_t(12));
    QVERIFY(say(table, "7♠"));
    // The face-down count now refers to the discard: the talon has left the middle and one card
    // has been laid down.
    QCOMPARE(table.middleFaceDown(), 1);
    QVERIFY(say(table, "К♦"));
    QCOMPARE(table.current().kind, DecisionKind::Declare);
    QCOMPARE(table.hand(0).size(), 10);
    // One card comes from the dealt hand and one from the talon, which shows that the discard may
    // mix them.
    QCOMPARE(table.discard(), cards(QStringLiteral("7♠ К♦")));
    QCOMPARE(table.view(0).discard, table.discard());
    QVERIFY(table.view(1).discard.empty()); // the discard is face down
    const QStringList contracts = choiceTexts(table.current());
    // The list begins at the contract that was bid. As 6♠ is the lowest, nothing is cut off at the
    // bottom, and misère is the one contract missing, hence COUNT - 1 below.
    QCOMPARE(contracts.first(), QStringLiteral("6♠"));
    QCOMPARE(contracts.last(), QStringLiteral("10БК"));
    QVERIFY(!contracts.contains(QStringLiteral("Мизер")));
    QCOMPARE(contracts.size(), Contract::COUNT - 1);
}

void tst_Table::checkedTenIsOpenWithoutWhisting()
{
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(declare(table, "10♠"));
    // A ten skips the Whist and Mode decisions: both defenders become whisters without being
    // asked, and the play is open.
    QCOMPARE(table.current().kind, DecisionKind::Play);
    QCOMPARE(table.current().seat, 0);
    QCOMPARE(table.role(1), Role::Whister);
    QCOMPARE(table.role(2), Role::Whister);
    QCOMPARE(text(table.bidText(1)), QStringLiteral("Вист"));
    QVERIFY(table.openPlay());
    QVERIFY(!table.handVisibleTo(1, 0)); // shown only after the first card
    QVERIFY(say(table, "Т♠"));
    QVERIFY(table.handVisibleTo(1, 0));
    // Seat -1 stands for a spectator, who may see the cards of an open hand from the same moment
    // as the defenders.
    QVERIFY(table.handVisibleTo(2, -1));
    // Opening works one way here: the declarer still does not see a defender's hand.
    QVERIFY(!table.handVisibleTo(0, 1));
    QCOMPARE(table.current().seat, 1); // each defender plays his own cards
    playOut(table);

    QCOMPARE(table.current().kind, DecisionKind::HandOver);
    QCOMPARE(table.sheet().pool(0), 10);
    const HandRecord &r = table.records().back();
    QCOMPARE(r.kind, HandKind::Contract);
    QCOMPARE(r.declarer, 0);
    QCOMPARE(text(r.bids[0]), QStringLiteral("10♠"));
    QCOMPARE(text(r.bids[1]), QStringLiteral("Вист"));
    // The expected result is fixed although bots choose the cards, so STRONG has to take all ten
    // tricks with spades as trumps however they play.
    QCOMPARE(r.tricks, (std::array<int, 3>{10, 0, 0}));
    QCOMPARE(codes(r.talonCodes()), (QStringList{"К♦", "Т♦"}));
    // Talon and discard are equal because declare() puts back the two cards it took.
    QCOMPARE(codes(r.discardCodes()), (QStringList{"К♦", "Т♦"}));
    // The record holds the hands as dealt, before the talon was taken.
    QCOMPARE(r.startHands[0], cards(STRONG));
    QCOMPARE(r.startHands[1], cards(HEARTS_CLUBS));
    QCOMPARE(r.trickList.size(), std::size_t(10));
    QCOMPARE(r.trickList[0].cards[0], (PlayedCard{0, card(QStringLiteral("Т♠"))}));
    for (const RecordedTrick &t : r.trickList) {
        QCOMPARE(t.winner, 0);
        QCOMPARE(t.cards.size(), 3);
    }
    // The pool itself is not money; with no whists and no mountain nobody wins or loses yet.
    QCOMPARE(r.money, (std::array<long long, 3>{0, 0, 0}));
}

void tst_Table::halfWhistStands()
{
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(declare(table, "6♠"));
    QCOMPARE(table.current().kind, DecisionKind::Whist);
    QCOMPARE(table.current().seat, 1); // the declarer's left answers first
    QCOMPARE(choiceTexts(table.current()), (QStringList{"Вист", "Пас"}));
    QVERIFY(say(table, "Пас"));
    QCOMPARE(table.current().seat, 2);
    // The half-whist is offered only now that seat 1 has passed; seat 1 itself was not offered it.
    QCOMPARE(choiceTexts(table.current()), (QStringList{"Вист", "Полвиста", "Пас"}));
    QVERIFY(say(table, "Полвиста"));
    QCOMPARE(table.current().kind, DecisionKind::Whist);
    QCOMPARE(table.current().seat, 1); // may still change to whist
    QCOMPARE(choiceTexts(table.current()), (QStringList{"Вист", "Пас"}));
    // The second pass makes the half-whist final, and the hand ends without a card being played.
    QVERIFY(say(table, "Пас"));

    QCOMPARE(table.current().kind, DecisionKind::HandOver);
    QCOMPARE(table.sheet().pool(0), 2);
    // The 4 whists equal the 2 tricks credited to seat 2 below times the 2 points that the six put
    // in the pool.
    QCOMPARE(table.sheet().whists(2, 0), 4);
    QCOMPARE(table.sheet().changed(2), ScoreSheet::WHIST1); // seat 2 against the next seat, 0
    const HandRecord &r = table.records().back();
    QVERIFY(!r.played);
    QVERIFY(r.trickList.empty());
    QCOMPARE(text(r.bids[2]), QStringLiteral("Полвиста"));
    // No trick was played, so these are credited numbers and add up to 8, not 10: six for the
    // declarer and two for the half-whister.
    QCOMPARE(r.tricks, (std::array<int, 3>{6, 0, 2}));
    QCOMPARE(r.startHands[0], cards(STRONG));
}

void tst_Table::halfWhistOverruledByTheFirstDefender()
{
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(declare(table, "7♠"));
    // The words are spoken by seats 1, 2 and 1: the half-whist returns the turn to the first
    // defender, who takes the whist over.
    QVERIFY(sayAll(table, {"Пас", "Полвиста", "Вист"}));
    // With exactly one whister left, he must choose between open and closed play before the first
    // card.
    QCOMPARE(table.current().kind, DecisionKind::Mode);
    QCOMPARE(table.current().seat, 1);
    QCOMPARE(table.role(1), Role::Whister);
    QCOMPARE(table.role(2), Role::Passer); // the half-whister counts as passed
    QCOMPARE(text(table.bidText(2)), QStringLiteral("Пас"));
    QCOMPARE(choiceTexts(table.current()), (QStringList{"Открытые", "Закрытые"}));
    QVERIFY(say(table, "Закрытые"));
    playOut(table);
    // One whister, closed: 7 tricks made with all ten, no defence tricks, the whister is short.
    QCOMPARE(table.sheet().pool(0), 4);
    // The seven is worth 4, as in the pool, and the defence was due 2 tricks but took none: 2 × 4
    // = 8. It all falls on the whister, and the passer is not charged.
    QCOMPARE(table.sheet().mountain(1), 8);
    QCOMPARE(table.sheet().mountain(2), 0);
    QCOMPARE(text(table.records().back().bids[2]), QStringLiteral("Пас"));
}

void tst_Table::halfWhistOnlyAtSixAndSevenAfterAPass()
{
    Table eight = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(declare(eight, "8♠"));
    QVERIFY(say(eight, "Пас"));
    QCOMPARE(choiceTexts(eight.current()), (QStringList{"Вист", "Пас"}));
    // Goes to apply() directly, since say() would hide the Result whose error text is checked
    // next.
    const Result r = eight.apply(2, Choice::halfWhist());
    QVERIFY(!r.ok());
    QVERIFY(r.error().find("half-whist") != std::string::npos);
    // The refusal leaves the turn with seat 2, who still has to answer.
    QCOMPARE(eight.current().seat, 2);

    // The six would allow a half-whist, but a first defender who whists instead of passing removes
    // the option.
    Table six = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(declare(six, "6♠"));
    QVERIFY(say(six, "Вист"));
    QCOMPARE(choiceTexts(six.current()), (QStringList{"Вист", "Пас"}));
    QVERIFY(say(six, "Вист"));
    QCOMPARE(six.current().kind, DecisionKind::Play); // two whisters play closed
    QVERIFY(!six.openPlay());
}

void tst_Table::openPlayLetsTheWhisterPlayThePassersCards()
{
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(declare(table, "6♠"));
    // Seat 1 whists, seat 2 passes, and seat 1 as the only whister chooses open play.
    QVERIFY(sayAll(table, {"Вист", "Пас", "Открытые"}));
    QVERIFY(table.openPlay());
    QCOMPARE(table.role(2), Role::Passer);
    QVERIFY(!table.handVisibleTo(2, 0));
    // Until the first card is led, the passer still controls his own hand and nobody sees
    // another's cards.
    QCOMPARE(table.controller(2), 2);
    QVERIFY(say(table, "К♥")); // declarer leads
    QVERIFY(table.handVisibleTo(1, 0));
    QVERIFY(table.handVisibleTo(2, 0));
    QVERIFY(table.handVisibleTo(2, -1));
    QVERIFY(!table.handVisibleTo(0, 2));
    QCOMPARE(table.current().seat, 1);
    QCOMPARE(table.current().hand, 1);
    QVERIFY(say(table, "7♥"));
    // The passer's turn is the whister's decision.
    QCOMPARE(table.current().hand, 2);
    QCOMPARE(table.current().seat, 1);
    QCOMPARE(table.controller(2), 1);
    // The same card is tried twice to isolate the rule: refused from seat 2, which owns it, and
    // accepted from seat 1, which controls the hand.
    QVERIFY(!table.apply(2, Choice::card(card(QStringLiteral("7♦")))).ok());
    QVERIFY(table.apply(1, Choice::card(card(QStringLiteral("7♦")))).ok());
    // К♥ holds against 7♥ and the discarded 7♦, as the trump suit is spades.
    QCOMPARE(table.lastTrickWinner(), 0);
    QCOMPARE(table.lastTrick().cardOf(2), card(QStringLiteral("7♦")));
    const SeatView view = table.view(1);
    QCOMPARE(view.hands[2], table.hand(2));
    QCOMPARE(view.controller[2], 1);
}

void tst_Table::closedPlayKeepsHandsHidden()
{
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(declare(table, "6♠"));
    // The last two words are already cards: the declarer leads К♥ and seat 1 follows with 7♥, so
    // it is the passer's turn.
    QVERIFY(sayAll(table, {"Вист", "Пас", "Закрытые", "К♥", "7♥"}));
    QCOMPARE(table.current().seat, 2);
    QCOMPARE(table.current().hand, 2);
    QVERIFY(!table.handVisibleTo(2, 0));
    QVERIFY(!table.handVisibleTo(2, 1));
    QVERIFY(table.view(1).hands[2].empty());
    // The hidden hand is empty in the view, but its size is still reported, so a viewer can draw
    // ten card backs.
    QCOMPARE(table.view(1).handSize[2], 10);
}

void tst_Table::stalingradOption()
{
    Settings settings;
    settings.stalingrad = true;
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON), settings);
    QVERIFY(declare(table, "6♠"));
    // With the option on, 6♠ asks nobody: both defenders must whist, and two whisters play closed.
    QCOMPARE(table.current().kind, DecisionKind::Play);
    QCOMPARE(table.role(1), Role::Whister);
    QCOMPARE(table.role(2), Role::Whister);
    QVERIFY(!table.openPlay());

    // The same settings and cards with 6♣ still ask for a whist, so the duty is tied to the
    // contract and not just to the option.
    Table clubs = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON), settings);
    QVERIFY(declare(clubs, "6♣"));
    QCOMPARE(clubs.current().kind, DecisionKind::Whist);
}

void tst_Table::misereShowsTheCatchersToEachOther()
{
    Table table = tableWith(makeDeal(LOW, MIDDLE, HIGH, HIGH_TALON));
    QVERIFY(sayAll(table, {"Мизер", "Пас", "Пас"}));
    QCOMPARE(table.kind(), HandKind::Misere);
    QCOMPARE(table.role(1), Role::Catcher);
    // Names Т♥ to take the talon, then discards both aces, which leaves seat 0 with LOW as it was
    // dealt.
    QVERIFY(sayAll(table, {"Т♥", "Т♥", "Т♣"}));
    QCOMPARE(table.current().kind, DecisionKind::Play); // no contract to declare, no whist
    QCOMPARE(table.trump(), Trump::NoTrump);
    QVERIFY(!table.handVisibleTo(1, 2));
    QVERIFY(say(table, "7♠"));
    QVERIFY(table.handVisibleTo(1, 2));
    QVERIFY(table.handVisibleTo(2, 1));
    QVERIFY(!table.handVisibleTo(1, 0)); // not to the declarer
    QVERIFY(!table.handVisibleTo(2, -1));
    QVERIFY(table.view(0).hands[1].empty());
    playOut(table);
    const HandRecord &r = table.records().back();
    QCOMPARE(text(r.bids[0]), QStringLiteral("Мизер"));
    QCOMPARE(text(r.bids[1]), QStringLiteral("Пас"));
    // The bots decide how the misère goes, so both outcomes are covered: no trick gives 10 in the
    // pool, while 2 tricks would give 10 * 2 = 20 on the mountain.
    QCOMPARE(r.tricks[0] == 0 ? table.sheet().pool(0) : table.sheet().mountain(0),
             r.tricks[0] == 0 ? 10 : 10 * r.tricks[0]);
}

void tst_Table::allPassTalonTricks()
{
    Table table = tableWith(makeDeal(LOW, MIDDLE, HIGH, HIGH_TALON));
    QVERIFY(sayAll(table, {"Пас", "Пас", "Пас"}));
    QCOMPARE(table.kind(), HandKind::AllPass);
    QCOMPARE(table.allPassCount(), 1);
    QCOMPARE(table.current().kind, DecisionKind::Play);
    QCOMPARE(table.current().hand, 0);
    // The talon card is already in the trick before anyone plays, marked with TALON in place of a
    // seat.
    QCOMPARE(table.trick()[0], (PlayedCard{Trick::TALON, card(QStringLiteral("Т♥"))}));
    QCOMPARE(table.middleFaceUp(), cards(QStringLiteral("Т♥")));
    QCOMPARE(table.middleFaceDown(), 1);
    // The turned-up Т♥ sets the suit, so even the first player must follow and can offer only his
    // two hearts.
    QCOMPARE(choiceTexts(table.current()), (QStringList{"7♥", "8♥"}));
    QVERIFY(sayAll(table, {"8♥", "9♥", "В♥"}));
    // The talon ace did not win: the highest heart of a player did.
    QCOMPARE(table.lastTrickWinner(), 2);
    QCOMPARE(table.tricks(2), 1);
    QCOMPARE(table.trick()[0], (PlayedCard{Trick::TALON, card(QStringLiteral("Т♣"))}));
    QCOMPARE(table.current().hand, 0); // played from first hand again
    QVERIFY(sayAll(table, {"7♠", "В♠"}));
    // A suit has eight cards. With Т♣ on the table, seat 2 holds the other seven, which is why the
    // two other players could throw spades.
    QCOMPARE(choiceTexts(table.current()).size(), 7); // seat 2 must follow clubs
    QVERIFY(say(table, "7♣"));
    // Even 7♣ takes the trick, being the only club from a player; spades of another suit cannot
    // win without trumps.
    QCOMPARE(table.lastTrickWinner(), 2);
    QCOMPARE(table.lastTrick().size(), 4);
    QVERIFY(table.middleFaceUp().empty());
    // First hand leads the third trick although seat 2 took the second.
    QCOMPARE(table.current().hand, 0);
    QVERIFY(table.trick().empty());
    playOut(table);

    const HandRecord &r = table.records().back();
    QCOMPARE(r.kind, HandKind::AllPass);
    QCOMPARE(r.allPassPrice, 1);
    QCOMPARE(r.bids, (std::array<std::string, 3>{"Пас", "Пас", "Пас"}));
    QVERIFY(r.discard.empty());
    QCOMPARE(codes(r.trickCodes(0)), (QStringList{"Т♥", "8♥", "9♥", "В♥"}));
    QCOMPARE(codes(r.trickCodes(1)), (QStringList{"Т♣", "7♠", "В♠", "7♣"}));
    // The talon is used up after two tricks, so the third record starts with a player's card.
    QCOMPARE(r.trickList[2].cards[0].seat, 0);
    CardSet all;
    for (const RecordedTrick &t : r.trickList)
        all |= t.cards.cards();
    // Ten tricks of three cards plus two talon cards make 32, so each card of the deck was
    // recorded.
    QCOMPARE(all, CardSet::all());
    QCOMPARE(r.tricks[0] + r.tricks[1] + r.tricks[2], 10);
    for (int s = 0; s < 3; ++s) {
        const int taken = r.tricks[static_cast<std::size_t>(s)];
        // At price 1 a seat without tricks gets 1 in the pool, and any other seat gets one
        // mountain point per trick, so 4 tricks give 4.
        QCOMPARE(taken == 0 ? table.sheet().pool(s) : table.sheet().mountain(s),
                 taken == 0 ? 1 : taken);
    }
}

void tst_Table::allPassPriceRisesAndResets()
{
    Table table(9, Settings{}, 2);
    // The price grows by one with each all-pass hand in a row and stops at 3.
    const int expected[] = {1, 2, 3, 3};
    for (int price : expected) {
        QVERIFY(sayAll(table, {"Пас", "Пас", "Пас"}));
        playOut(table);
        QCOMPARE(table.records().back().allPassPrice, price);
        QVERIFY(table.nextHand().ok());
    }
    // The counter goes on past the highest price: four hands are counted although the fourth still
    // cost 3.
    QCOMPARE(table.allPassCount(), 4);
    QVERIFY(sayAll(table, {"6♠", "Пас", "Пас"}));
    // The cards are not fixed here, so the bots also take the talon, discard and declare.
    playOut(table);
    QCOMPARE(table.records().back().kind, HandKind::Contract);
    // A hand with a contract clears the counter, and the next all-pass starts again at price 1.
    QCOMPARE(table.allPassCount(), 0);
    QVERIFY(table.nextHand().ok());
    QVERIFY(sayAll(table, {"Пас", "Пас", "Пас"}));
    playOut(table);
    QCOMPARE(table.records().back().allPassPrice, 1);
}

void tst_Table::refusalsChangeNothing_data()
{
    // The words in before lead to a legal position, then seat tries choice, and the refusal must
    // contain the text in reason.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("reason");

    // Ends with seat 0 leading К♥ against two whisters, so seat 1 is to play and has to follow
    // with a heart.
    const QStringList play = {"6♠", "Пас", "Пас", "К♦", "К♦", "Т♦", "6♠", "Вист", "Вист", "К♥"};
    QTest::newRow("not following suit")
        << play << 1 << QStringLiteral("7♣") << QStringLiteral("must follow suit ♥");
    QTest::newRow("a card not in the hand")
        << play << 1 << QStringLiteral("Т♠") << QStringLiteral("not in seat 1's hand");
    QTest::newRow("out of turn") << play << 2 << QStringLiteral("В♣") << QStringLiteral("turn");
    QTest::newRow("a bid while playing")
        << play << 1 << QStringLiteral("6БК") << QStringLiteral("a card must be played");
    QTest::newRow("a lower bid") << QStringList{"7♠"} << 1 << QStringLiteral("6♥")
                                 << QStringLiteral("not higher");
    // Three bids bring the turn back to seat 0, whose first call was 6♠, so misère comes too late.
    QTest::newRow("misère after a trick bid")
        << QStringList{"6♠", "6♣", "6♦"} << 0 << QStringLiteral("Мизер")
        << QStringLiteral("first call");
    QTest::newRow("a card in the auction")
        << QStringList{} << 0 << QStringLiteral("В♠") << QStringLiteral("call or a pass");
    QTest::newRow("misère as the final contract")
        << QStringList{"6♠", "Пас", "Пас", "К♦", "К♦", "Т♦"} << 0 << QStringLiteral("Мизер")
        << QStringLiteral("trick contract");
    // The declarer may not go below his own bid: 6♥ is lower than 7♠.
    QTest::newRow("a contract below the bid")
        << QStringList{"7♠", "Пас", "Пас", "К♦", "К♦", "Т♦"} << 0 << QStringLiteral("6♥")
        << QStringLiteral("at least the bid 7♠");
    QTest::newRow("discarding a card not held")
        << QStringList{"6♠", "Пас", "Пас", "К♦"} << 0 << QStringLiteral("7♥")
        << QStringLiteral("not in the declarer's hand");
    QTest::newRow("unknown text") << QStringList{} << 0 << QStringLiteral("Ост.-мои")
                                  << QStringLiteral("not a choice");
}

void tst_Table::refusalsChangeNothing()
{
    QFETCH(QStringList, before);
    QFETCH(int, seat);
    QFETCH(QString, choice);
    QFETCH(QString, reason);
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    QVERIFY(sayAll(table, before));
    // Decision, hands, trick and bid text are copied before the attempt, because references into
    // the table would change along with it and the comparisons would prove nothing.
    const Decision decision = table.current();
    const std::array<CardSet, 3> hands = {table.hand(0), table.hand(1), table.hand(2)};
    const Trick trick = table.trick();
    const std::string bid = table.bidText(seat);

    const Result r = table.apply(seat, choice.toStdString());
    QVERIFY(!r.ok());
    QVERIFY2(text(r.error()).contains(reason), r.error().c_str());
    QCOMPARE(table.current().kind, decision.kind);
    QCOMPARE(table.current().seat, decision.seat);
    QCOMPARE(table.current().choices, decision.choices);
    for (int s = 0; s < 3; ++s)
        QCOMPARE(table.hand(s), hands[static_cast<std::size_t>(s)]);
    QVERIFY(table.trick() == trick);
    QCOMPARE(table.bidText(seat), bid);
}

void tst_Table::viewsHideOtherHands()
{
    Table table = tableWith(makeDeal(STRONG, HEARTS_CLUBS, CLUBS_DIAMONDS, STRONG_TALON));
    const SeatView own = table.view(1);
    QCOMPARE(own.hands[1], cards(HEARTS_CLUBS));
    QVERIFY(own.hands[0].empty());
    QVERIFY(own.hands[2].empty());
    QCOMPARE(own.handSize[0], 10);
    QVERIFY(own.talon.empty());
    const SeatView spectator = table.view(-1);
    for (int s = 0; s < 3; ++s)
        QVERIFY(spectator.hands[static_cast<std::size_t>(s)].empty());
    QCOMPARE(spectator.middleFaceDown, 2);
    // From one seat 32 - 10 = 22 cards are unknown: twenty in the two other hands and two in the
    // talon.
    QCOMPARE(own.unseen().size(), 22);
}

void tst_Table::gameEndsWhenEveryPoolIsFull()
{
    Settings settings;
    settings.maxPool = 4;
    Table table(77, settings);
    int hands = 0;
    // The limit of 500 hands keeps a game that never fills its pools from hanging the run; the
    // check after the loop then fails.
    while (!table.gameOver() && hands < 500) {
        playOut(table);
        ++hands;
        if (table.current().kind == DecisionKind::HandOver)
            QVERIFY(table.nextHand().ok());
    }
    QVERIFY(table.gameOver());
    QVERIFY(table.sheet().finished());
    // Each pool stands at exactly 4, the maximum set above, and not beyond it.
    for (int s = 0; s < 3; ++s)
        QCOMPARE(table.sheet().pool(s), 4);
    const std::array<long long, 3> money = table.money();
    QCOMPARE(money[0] + money[1] + money[2], 0LL);
    QCOMPARE(money, table.sheet().settlement(1));
    // The money in a record is the change made by that hand alone, so the sum over all records has
    // to give the final settlement.
    long long fromRecords[3] = {0, 0, 0};
    for (const HandRecord &r : table.records()) {
        for (int s = 0; s < 3; ++s)
            fromRecords[s] += r.money[static_cast<std::size_t>(s)];
    }
    for (int s = 0; s < 3; ++s)
        QCOMPARE(fromRecords[s], money[static_cast<std::size_t>(s)]);
    // Once the game is over neither a new hand nor a move is accepted, and the decision stays
    // GameOver.
    QVERIFY(!table.nextHand().ok());
    QVERIFY(!table.apply(0, Choice::pass()).ok());
    QCOMPARE(table.current().kind, DecisionKind::GameOver);
}

// The engine tests need no Qt application object. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_Table)
#include "tst_Table.moc"
