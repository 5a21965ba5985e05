// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The card table's hot paths: applying table states, the layout pass, a full repaint at
// 1280 x 800 in the software rasteriser, and the frame rate while cards fly.

#include "table/Bubble.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"

#include "BenchReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPixmapCache>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using tarvola::table::Bubble;
using tarvola::table::Card;
using tarvola::table::Deck;
using tarvola::table::TableState;
using tarvola::table::User;

namespace {

using tarvola::bench::median;
using tarvola::bench::report;

/** One deal as the server would show it: dealt, talon, taken, discarded, ten tricks. */
std::vector<TableState> deal()
{
    // The three hands and the talon share out 32 cards, 10 + 10 + 10 + 2, with none twice. A card
    // added to one list has to leave another, or a state could show it in two places.
    const QStringList you{"7♠", "9♠", "Т♠", "8♦", "К♦", "10♣", "В♣", "Д♥", "К♥", "Т♥"};
    const QStringList left{"8♠", "10♠", "9♦", "Т♦", "7♣", "К♣", "7♥", "9♥", "10♥", "Д♠"};
    const QStringList right{"В♠", "К♠", "7♦", "10♦", "Д♦", "8♣", "9♣", "Д♣", "Т♣", "В♥"};
    const QStringList talon{"В♦", "8♥"};
    std::vector<TableState> states;
    // One state is changed step by step and copied after each step, so whatever a step leaves
    // alone carries over. A deal gives 48 states: 1 empty, 4 while bidding, 1 with the talon open,
    // 1 with it taken, 1 after the discard and 4 for each of 10 tricks.
    TableState s;
    states.push_back(s);
    s.seats[0].hand = you;
    s.seats[1].ncards = 10;
    s.seats[2].ncards = 10;
    s.ntable = 2;
    // The first copy deals the cards; the other three are equal to it and so time an update that
    // changes nothing.
    for (int bid = 0; bid < 4; ++bid)
        states.push_back(s);
    s.ntable = 0;
    s.table = talon;
    states.push_back(s);
    s.table.reset();
    QStringList hand = you + talon;
    s.seats[0].hand = hand;
    states.push_back(s);
    hand.removeAll(QStringLiteral("8♦"));
    hand.removeAll(QStringLiteral("8♥"));
    s.seats[0].hand = hand;
    states.push_back(s);
    int nl = 10, nr = 10;
    for (int trick = 0; trick < 10; ++trick) {
        // The remainder is below hand.size(), so the index stays in the list while the place
        // played from varies. Trick 0 with 10 cards takes index 9, trick 1 with 9 cards takes 8 -
        // 3 = 5, and trick 9 with one card takes 0.
        const QString mine = hand.at(hand.size() - 1 - (trick * 3) % hand.size());
        hand.removeAll(mine);
        s.seats[0].hand = hand;
        s.seats[0].card = mine;
        states.push_back(s);
        // The count drops in the same state that lays the card, so the card is not shown both held
        // and played.
        s.seats[1].ncards = --nl;
        s.seats[1].card = left.at(trick);
        states.push_back(s);
        s.seats[2].ncards = --nr;
        s.seats[2].card = right.at(trick);
        states.push_back(s);
        s.seats[0].card.reset();
        s.seats[1].card.reset();
        s.seats[2].card.reset();
        states.push_back(s);
    }
    return states;
}

/** A dealt table mid-trick, with seats, bids, a countdown and one label pair. */
void dealtTable(Deck &deck)
{
    const QJsonObject seats[3] = {
        {{"id", "VK100"}, {"bid", "6♥"}, {"trix", "[2]"}},
        {{"id", "OK200"}, {"bid", "Пас"}, {"trix", "[1]"}, {"prev", QJsonArray{"7♠", "Д♥"}}},
        {{"id", "FB300"}, {"bid", "вист"}, {"trix", "[0]"}, {"act", 30}},
    };
    for (int i = 0; i < 3; ++i) {
        tarvola::table::DirectoryRecord r;
        r.id = seats[i].value("id").toString();
        r.female = i == 1;
        User::CACHED_USERS.insert(r.id, r);
        deck._user[size_t(i)]->setData(seats[i]);
    }
    // Only seat 2 has an "act" value, so its countdown is ticked once by hand instead of waiting
    // for a timer.
    deck._user[2]->handleActTick();
    // The table again accounts for 32 cards: ten in hand, nine and a played card on each side, and
    // two in the talon.
    deck.updateCards(0, QStringList{"7♠", "9♠", "Т♠", "8♦", "К♦", "10♣", "В♣", "Д♥", "К♥", "Т♥"},
                     std::nullopt, 9, std::nullopt, QStringLiteral("Д♣"), 9, std::nullopt,
                     QStringLiteral("Т♣"), 0, QStringList{"В♦", "8♥"});
    deck.setGameNumber(QStringLiteral("1234"));
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvola::testing::TestEnvironment env;
    tarvola::app::Tarvola::applyMetrics(
        tarvola::app::Tarvola::computeMetrics(160, QSize(1280, 800)));

    // updateCards over whole deals, animated as in play.
    {
        Deck deck;
        deck.setSize(QSizeF(1280, 800));
        const std::vector<TableState> states = deal();
        std::vector<double> times;
        QElapsedTimer clock;
        // 200 deals of 48 states give 9,600 samples in strict state order. The per-state medians
        // below rely on that order and on one sample per state.
        for (int rep = 0; rep < 200; ++rep) {
            for (const TableState &s : states) {
                clock.start();
                deck.updateCards(s);
                times.push_back(clock.nsecsElapsed() / 1000.0);
            }
            // Clearing the table between deals stays outside the timed part, so no state is
            // charged for it.
            deck.hideAll();
        }
        report("table_updateCards_median", median(times), "us");
        report(
            "table_updateCards_max_of_medians_per_state",
            [&] {
                // A stride of 48 from i collects the 200 samples of state i: for state 5 these are
                // 5, 53, 101 and so on. Taking the median per state first keeps one slow call from
                // deciding the maximum, while a state that is slow in most deals still shows.
                double worst = 0;
                for (size_t i = 0; i < states.size(); ++i) {
                    std::vector<double> one;
                    for (size_t k = i; k < times.size(); k += states.size())
                        one.push_back(times[k]);
                    worst = std::max(worst, median(one));
                }
                return worst;
            }(),
            "us");

        std::vector<double> layouts;
        for (int rep = 0; rep < 50; ++rep) {
            clock.start();
            // The height goes to 801 and back to 800, starting from the 800 set above, so no call
            // repeats the size before it.
            deck.setSize(rep % 2 ? QSizeF(1280, 800) : QSizeF(1280, 801));
            layouts.push_back(clock.nsecsElapsed() / 1000.0);
        }
        report("table_layout_pass_median", median(layouts), "us");
    }

    // One full frame of a dealt table at 1280 x 800, as the window repaints it.
    {
        Deck deck;
        deck.resize(1280, 800);
        deck.show();
        if (!QTest::qWaitForWindowExposed(&deck))
            return 1;
        deck.setSize(QSizeF(1280, 800));
        dealtTable(deck);
        // Events left from showing and filling the deck run now instead of during the timed
        // frames.
        QApplication::processEvents();
        std::vector<double> frames;
        QElapsedTimer clock;
        for (int rep = 0; rep < 60; ++rep) {
            deck.viewport()->update();
            clock.start();
            // repaint() paints before it returns, so the clock covers the frame; update() alone
            // only schedules one for the event loop.
            deck.viewport()->repaint();
            frames.push_back(clock.nsecsElapsed() / 1e6);
        }
        report("table_repaint_1280x800_median", median(frames), "ms");

        // The same frame with a card held up enlarged, carrying its shadow.
        Card *held = deck.hand(Deck::YOU).at(4);
        // The card is taken at its own position and dragged 200 units up. It stays held through
        // all 60 frames and is let go before the render below is measured.
        held->handleDown(held->pos());
        held->handleDrag(held->pos() + QPointF(0, -200));
        frames.clear();
        for (int rep = 0; rep < 60; ++rep) {
            clock.start();
            deck.viewport()->repaint();
            frames.push_back(clock.nsecsElapsed() / 1e6);
        }
        held->handleUp();
        report("table_repaint_1280x800_card_held_median", median(frames), "ms");

        // Into a picture of its own, the way a grab draws it.
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        frames.clear();
        for (int rep = 0; rep < 30; ++rep) {
            clock.start();
            QPainter p(&image);
            deck.render(&p);
            p.end();
            frames.push_back(clock.nsecsElapsed() / 1e6);
        }
        report("table_render_1280x800_median", median(frames), "ms");

        // Frames while the three cards of a trick fly in (the last one flies for a second).
        QElapsedTimer flight;
        int painted = 0;
        struct Counter : QObject
        {
            int *count;
            explicit Counter(int *c) : count(c) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                // Paint events are only counted; returning false passes them on, so the viewport
                // still draws.
                if (e->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter(&painted);
        deck.viewport()->installEventFilter(&counter);
        // A position with no card played is applied first, so each of the three later updates adds
        // one card to the trick.
        TableState s;
        s.seats[0].hand = QStringList{"7♠", "9♠", "Т♠", "8♦", "К♦", "10♣", "В♣", "Д♥", "К♥"};
        s.seats[1].ncards = 9;
        s.seats[2].ncards = 9;
        deck.updateCards(s);
        QApplication::processEvents();
        s.seats[1].card = QStringLiteral("Д♠");
        deck.updateCards(s);
        s.seats[2].card = QStringLiteral("К♠");
        deck.updateCards(s);
        s.seats[0].card = QStringLiteral("Т♠");
        s.seats[0].hand->removeAll(QStringLiteral("Т♠"));
        deck.updateCards(s);
        // Paints made while the trick was set up are dropped, so the count and the clock start
        // together.
        painted = 0;
        flight.start();
        Card *last = deck.trickCard(Deck::YOU);
        // The event loop runs in slices of up to 5 ms until your card, played last, has landed.
        // The 5 second limit ends the wait if it does not.
        while (last->isFlying() && flight.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = flight.elapsed() / 1000.0;
        // elapsed() gives whole milliseconds, so a card that has already landed can leave 0
        // seconds; 0 is then reported instead of dividing. As an example, 60 paints in 1.2 seconds
        // give 50.
        report("table_flight_frames_per_second", seconds > 0 ? painted / seconds : 0, "fps");
        deck.viewport()->removeEventFilter(&counter);
    }

    // A chat line's bubble: setting the text and its first paint, shadow built afresh.
    for (const int length : {1000, 20000}) {
        Deck deck;
        deck.setSize(QSizeF(1280, 800));
        auto owned = std::make_unique<Bubble>();
        Bubble *bubble = owned.get();
        deck.setBubble(Deck::LEFT, std::move(owned));
        QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
        std::vector<double> firsts;
        QElapsedTimer clock;
        for (int rep = 0; rep < 10; ++rep) {
            // Emptied before the clock starts, so no pixmap cached by an earlier run shortens this
            // one.
            QPixmapCache::clear();
            // With a one-digit rep a piece has 6 characters, so 1000 gives 166 pieces or 996
            // characters, and 20000 gives 3,333 pieces or 19,998. The digit makes the text differ
            // from run to run.
            const QString line = QStringLiteral("chat%1 ").arg(rep).repeated(length / 6);
            clock.start();
            bubble->setText(line);
            QPainter p(&image);
            p.translate(bubble->pos());
            bubble->paint(&p, nullptr, nullptr);
            p.end();
            firsts.push_back(clock.nsecsElapsed() / 1e6);
        }
        // Every length other than 1000 gets the second name, so a further length in the loop needs
        // a name of its own.
        report(length == 1000 ? "table_bubble_first_paint_1000_chars_median"
                              : "table_bubble_first_paint_20000_chars_median",
               median(firsts), "ms");
    }
    return 0;
}
