// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The replay viewer stepping through a ten-trick deal: every step forward and then every step
// back, as a finger drags the slider. One figure is a step with the table's layout (the whole
// table rebuilt from the deal row and every card placed, which the table does at once); the
// other adds the posted events and one painted frame of the whole screen.

#include "BenchReport.h"
#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "views/Replay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSlider>
#include <QTest>

#include <memory>
#include <vector>

using tarvola::app::Tarvola;
using tarvola::bench::median;
using tarvola::bench::report;
using tarvola::views::Replay;

namespace {

constexpr int RUNS = 20;

QStringList hand(int s)
{
    static const QStringList ranks{"7", "8", "9", "10", "В", "Д", "К", "Т"};
    static const QStringList suits{"♠", "♦", "♣", "♥"};
    QStringList out;
    for (int i = 0; i < 10; ++i)
        out << ranks[(s * 10 + i) % 8] + suits[(s * 10 + i) / 8];
    return out;
}

QJsonObject deal()
{
    const QStringList ids{"DE1", "VK2", "MR3"};
    QJsonObject cards{{"TALON", QJsonArray{"К♥", "Т♥"}}, {"DISCARD", QJsonArray{"7♠", "8♠"}}};
    QJsonArray trix, winner;
    for (int k = 0; k < 10; ++k) {
        trix.append(QJsonArray{hand(0)[k], hand(1)[k], hand(2)[k]});
        winner.append(ids[k % 3]);
    }
    cards.insert("TRIX", trix);
    cards.insert("WINNER", winner);
    for (int s = 0; s < 3; ++s)
        cards.insert(ids[s], QJsonArray::fromStringList(hand(s)));
    return QJsonObject{{"rid", 1},
                       {"day", "2026-12-23"},
                       {"id", QJsonArray::fromStringList(ids)},
                       {"name", QJsonArray{"Анна", "Борис", "Вера"}},
                       {"bid", QJsonArray{"6♠", "Вист", "Пас"}},
                       {"trix", QJsonArray{6, 4, 0}},
                       {"money", QJsonArray{12, -5, -7}},
                       {"pos", QJsonArray{0, 1, 2}},
                       {"avatar", QJsonArray{"", "", ""}},
                       {"cards", cards}};
}

struct Device
{
    const char *name;
    int density;
    QSize pixels;
    QSize window;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvola::testing::TestEnvironment env;
    for (const Device &d : {Device{"phone_480x800", 240, {480, 800}, {320, 533}},
                            Device{"tablet_1280x800", 160, {1280, 800}, {1280, 800}}}) {
        Tarvola::applyMetrics(Tarvola::computeMetrics(d.density, d.pixels));
        auto replay = std::make_unique<Replay>();
        replay->setData(deal());
        replay->resize(d.window);
        replay->show();
        if (!QTest::qWaitForWindowExposed(replay.get()))
            return 1;
        replay->activate();
        QSlider *slider = replay->slider();
        std::vector<double> steps, frames;
        for (int run = 0; run < RUNS; ++run) {
            QList<int> path;
            for (int s = 1; s <= 10; ++s)
                path << s;
            for (int s = 9; s >= 0; --s)
                path << s;
            for (int s : path) {
                QElapsedTimer t;
                t.start();
                slider->setValue(s);
                steps.push_back(double(t.nsecsElapsed()) / 1e6);
                QCoreApplication::sendPostedEvents();
                replay->repaint();
                frames.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        report((QByteArray("replay_step_") + d.name).constData(), median(steps), "ms");
        report((QByteArray("replay_step_and_frame_") + d.name).constData(), median(frames), "ms");
    }
    return 0;
}
