// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// A mix of realistic server frames (lobby and table messages, compressed and plain, 100 bytes
// to 30 KB) through the frame reader and the game screen's routing with the screen's side
// effects stubbed, against the raw limit: inflating and parsing the same payloads alone. The
// whole update, side effects included, is printed too.
#include "BenchReport.h"
#include "protocol/FrameReader.h"
#include "protocol/ServerFrame.h"
#include "views/Main.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <zlib.h>

#include <algorithm>
#include <cstdio>

using namespace tarvola;

namespace {
// Fills one table message from rng. Cards are drawn with replacement, so a hand may hold the same
// card twice; the benchmark needs only the message's shape and size.
QJsonObject tableMessage(QRandomGenerator &rng)
{
    static const QStringList cards{"7♠", "8♦", "9♣", "10♥", "В♠", "Д♦", "К♣", "Т♥"};
    QJsonArray users;
    for (int pos = 0; pos < 3; ++pos) {
        QJsonArray hand, mount, pool;
        for (int i = 0; i < 10; ++i)
            hand.append(cards.at(rng.bounded(8)));
        for (int i = 0; i < 8; ++i) {
            mount.append(rng.bounded(40));
            pool.append(rng.bounded(16));
        }
        users.append(QJsonObject{{"pos", pos},
                                 {"id", QStringLiteral("VK%1").arg(rng.bounded(100000))},
                                 {"hand", hand},
                                 {"bid", "6♠"},
                                 {"trix", "[2]"},
                                 {"act", 30},
                                 {"money", 1200},
                                 {"changed", 3},
                                 {"mount", mount},
                                 {"pool", pool},
                                 {"whist1", mount},
                                 {"whist2", pool}});
    }
    return {{"users", users},
            {"turn", QJsonObject{{"event", "PLAY"}, {"args", QJsonArray{"7♠", "8♦"}}}},
            {"left", QJsonArray{"7♠", "Т♥"}},
            {"bid", "7♥"},
            {"red5", "123456"},
            {"chat", QJsonObject{{"str", "Пас"}, {"type", "bid"}, {"pos", 1}}}};
}

// Keys count up from 100000, so no table overwrites another: 600 tables give keys 100000 to
// 100599.
QJsonObject lobbyMessage(QRandomGenerator &rng, int tables)
{
    QJsonObject games;
    for (int i = 0; i < tables; ++i) {
        QJsonArray players;
        // The bound is drawn once, when the loop starts, so a table gets 0 to 3 players.
        for (int p = rng.bounded(4); p > 0; --p)
            players.append(QStringLiteral("OK%1").arg(rng.bounded(1000000)));
        games.insert(QString::number(100000 + i), players);
    }
    return {{"games", games}};
}

using bench::median;
} // namespace

// Builds the stream once, then runs three timed passes over it in each of 15 rounds: reading with
// routing, reading with the whole update, and inflating with parsing alone. Medians keep a single
// slow round from moving the figures.
int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The fixed seed gives the same messages on every run, so results can be compared.
    QRandomGenerator rng(42);

    // The recorded mix: mostly table messages, some small lobby changes, a few big lists.
    QByteArray stream;
    QList<QByteArray> payloads;
    qint64 payloadBytes = 0;
    for (int i = 0; i < 400; ++i) {
        QJsonObject m;
        // Of every ten messages, 0 to 5 are table messages, 6 to 8 small lobby changes and 9 a
        // full list: 240, 120 and 40 of the 400.
        const int kind = i % 10;
        if (kind < 6)
            m = tableMessage(rng);
        else if (kind < 9)
            m = QJsonObject{{"games*", QJsonObject{{QString::number(100000 + rng.bounded(50)),
                                                    QJsonArray{"VK1", "VK2"}}}}};
        else
            m = lobbyMessage(rng, 600);
        const QByteArray json = QJsonDocument(m).toJson(QJsonDocument::Compact);
        // Every third message stays plain unless its JSON is longer than 32767 bytes; the rest are
        // compressed.
        const bool compress = i % 3 != 0 || json.size() > 0x7FFF;
        const QByteArray frame = protocol::ServerFrame::encode(json, compress);
        // A message that gave no frame is left out of both the stream and the payloads, so all
        // passes handle the same messages.
        if (frame.isEmpty())
            continue;
        stream += frame;
        // The payload is what follows the frame's first two bytes, still compressed where the
        // frame is, so the throughputs count bytes before inflating.
        payloads << frame.mid(2);
        payloadBytes += frame.size() - 2;
    }

    views::Main main;
    // Kept across the rounds so that its buffer stays warm; the other two passes make a new reader
    // each round.
    protocol::FrameReader reader;
    std::vector<double> ours, raw, full;
    qsizetype warmCapacity = -1;
    int reallocations = 0;
    for (int round = 0; round < 15; ++round) {
        QByteArray copy = stream;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        QElapsedTimer t;
        t.start();
        int routed = 0;
        reader.readAll(device, [&](const QJsonObject &m) {
            const views::Main::Route r = views::Main::route(m);
            routed += r.lobbyKey.isEmpty() ? int(r.table) + int(r.chat) : 1;
            // Storing the new capacity counts each change once. Nothing is counted in round 0,
            // while warmCapacity is still -1.
            if (warmCapacity >= 0 && reader.bufferCapacity() != warmCapacity)
                ++reallocations, warmCapacity = reader.bufferCapacity();
        });
        ours.push_back(t.nsecsElapsed() / 1e9);
        // Without this, a pass that routed nothing would be reported as a very fast one.
        if (routed == 0)
            return 1;

        QByteArray again = stream;
        QBuffer device2(&again);
        device2.open(QIODevice::ReadOnly);
        protocol::FrameReader reader2;
        t.restart();
        reader2.readAll(device2, [&](const QJsonObject &m) { main.update(m); });
        full.push_back(t.nsecsElapsed() / 1e9);
        if (round == 0)
            warmCapacity = reader.bufferCapacity();

        protocol::FrameReader inflater;
        QByteArray out;
        t.restart();
        for (const QByteArray &p : payloads) {
            // A payload that inflate does not unpack into out is parsed as it stands.
            const QByteArray *text = inflater.inflate(p, out) ? &out : &p;
            // The volatile store keeps the parse result in use, so the work is not optimised away.
            volatile bool ok = QJsonDocument::fromJson(*text).isObject();
            Q_UNUSED(ok);
        }
        raw.push_back(t.nsecsElapsed() / 1e9);
    }
    const double mbOurs = payloadBytes / median(ours) / 1e6;
    const double mbRaw = payloadBytes / median(raw) / 1e6;
    std::printf("BENCH protocol_frames %lld frames\n", static_cast<long long>(payloads.size()));
    std::printf("BENCH protocol_throughput %.1f MB/s\n", mbOurs);
    std::printf("BENCH protocol_raw_limit %.1f MB/s\n", mbRaw);
    // Both rates share the same byte count, so this is the raw median time over ours: 10 ms
    // against 12.5 ms gives 0.80.
    std::printf("BENCH protocol_ratio_to_raw %.2f ratio\n", mbOurs / mbRaw);
    std::printf("BENCH protocol_with_screen_updates %.1f MB/s\n",
                payloadBytes / median(full) / 1e6);
    std::printf("BENCH protocol_buffer_reallocations_after_warmup %d count\n", reallocations);
    return 0;
}
