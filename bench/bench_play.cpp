// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// A full table message (three seat records with score columns, a turn with ten arguments, aux
// entries, "left", a chat line) through the game screen's update, with the real table, score
// sheet and lists but without painting; then the same message repeated.
#include "BenchReport.h"
#include "table/Deck.h"
#include "views/Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tarvola;

namespace {
const QStringList DECK{"7♠",  "8♠", "9♠", "10♠", "В♠", "Д♠",  "К♠", "Т♠", "7♦",  "8♦", "9♦",
                       "10♦", "В♦", "Д♦", "К♦",  "Т♦", "7♣",  "8♣", "9♣", "10♣", "В♣", "Д♣",
                       "К♣",  "Т♣", "7♥", "8♥",  "9♥", "10♥", "В♥", "Д♥", "К♥",  "Т♥"};

QJsonObject message(int round)
{
    QJsonArray users;
    for (int pos = 0; pos < 3; ++pos) {
        QJsonArray mount, pool, w1, w2;
        for (int i = 0; i <= round % 8; ++i) {
            mount.append(i * 2);
            pool.append(i * 3);
            w1.append(i * 10);
            w2.append(i * 5);
        }
        QJsonObject seat{{"pos", pos},   {"id", QStringLiteral("VK%1").arg(100 + pos)},
                         {"bid", "6♠"},  {"trix", "[2]"},
                         {"act", 30},    {"money", 1200 - pos * 600},
                         {"changed", 3}, {"mount", mount},
                         {"pool", pool}, {"whist1", w1},
                         {"whist2", w2}};
        if (pos == 0) {
            QJsonArray hand;
            for (int i = 0; i < 10; ++i)
                hand.append(DECK.at((round + i * 3) % 32));
            seat.insert("hand", hand);
        } else {
            seat.insert("ncards", 10 - round % 3);
        }
        users.append(seat);
    }
    QJsonArray args, left;
    for (int i = 0; i < 10; ++i)
        args.append(DECK.at((round + i * 3) % 32));
    for (int i = 0; i < 12; ++i)
        left.append(DECK.at((round + i * 5) % 32));
    return {{"users", users},
            {"turn", QJsonObject{{"event", "PLAY"}, {"args", args}}},
            {"aux", QJsonArray{QJsonObject{{"event", "MISS1"}, {"label", "Ост.-мои"}}}},
            {"left", left},
            {"bid", "7♥"},
            {"pass", 2},
            {"red5", "4711"},
            {"chat", QJsonObject{{"str", "7♥"}, {"type", "bid"}, {"pos", 1}, {"name", "Anna"}}}};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    views::Main main;
    main.resize(1280, 800);
    std::vector<QJsonObject> messages;
    for (int i = 0; i < 64; ++i)
        messages.push_back(message(i));
    for (int i = 0; i < 20; ++i)
        main.update(messages[i % messages.size()]);

    std::vector<double> fresh, repeated;
    QElapsedTimer t;
    for (int i = 0; i < 600; ++i) {
        t.start();
        main.update(messages[i % messages.size()]);
        fresh.push_back(t.nsecsElapsed() / 1e3);
        // Flights and the chat's clean-up run between messages, as in the program.
        main.deck()->placeAll();
        if (i % 50 == 0)
            main.clearChat();
    }
    const QJsonObject same = messages[5];
    main.update(same);
    for (int i = 0; i < 600; ++i) {
        t.start();
        main.update(same);
        repeated.push_back(t.nsecsElapsed() / 1e3);
        if (i % 50 == 0)
            main.clearChat();
    }
    bench::report("play_update_median", bench::median(fresh), "us");
    bench::report("play_repeated_update_median", bench::median(repeated), "us");

    // One more chat line with 500 word-wrapped lines waiting, the chat closed and open; the
    // deferred work (scrolling, the list's layout) runs before the clock stops. No bubble shows
    // them, so only the chat is measured.
    main.show();
    const QString words = QStringLiteral("a chat line that wraps over a few rows of the list ");
    for (const bool open : {false, true}) {
        main.clearChat();
        open ? main.showChat() : main.hideChat();
        for (int i = 0; i < 500; ++i)
            main.update(
                QJsonObject{{"chat", QJsonObject{{"str", words.repeated(1 + i % 4)}, {"pos", 7}}}});
        QApplication::processEvents();
        std::vector<double> lines;
        for (int i = 0; i < 60; ++i) {
            t.start();
            main.update(
                QJsonObject{{"chat", QJsonObject{{"str", words.repeated(1 + i % 4)}, {"pos", 7}}}});
            QApplication::processEvents();
            lines.push_back(t.nsecsElapsed() / 1e3);
        }
        bench::report(open ? "play_chat_line_500_waiting_open_median"
                           : "play_chat_line_500_waiting_closed_median",
                      bench::median(lines), "us");
    }
    return 0;
}
