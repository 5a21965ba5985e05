// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The statistics screens from the completed request to the first painted frame: a year of
// money history (365 periods of three columns), the same year of matches (three areas and a
// line), a pie, and 500 comments with their boxes, each at the phone and the tablet size.
// The time covers reading the body as JSON, filling the screen, the layout that follows and
// one paint of the whole screen.

#include "BenchReport.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/ReplyShapes.h"
#include "app/Tarvola.h"
#include "views/Comments.h"
#include "views/DataScreen.h"
#include "views/Game.h"
#include "views/Matches.h"
#include "views/Money.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <vector>

using tarvola::app::Tarvola;
using tarvola::bench::median;
using tarvola::bench::report;

namespace {

constexpr int RUNS = 15;

QJsonObject cell(const QJsonValue &v)
{
    return QJsonObject{{QStringLiteral("v"), v}};
}

QByteArray yearOfPeriods(int amounts)
{
    QJsonArray rows;
    const QDate first(2026, 1, 1);
    for (int d = 0; d < 365; ++d) {
        QJsonArray c{cell(first.addDays(d).toString(Qt::ISODate))};
        for (int k = 0; k < amounts; ++k)
            c.append(cell((d * 37 + k * 101) % 500));
        rows.append(QJsonObject{{QStringLiteral("c"), c}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("rows"), rows}})
        .toJson(QJsonDocument::Compact);
}

QByteArray pie()
{
    QJsonArray rows;
    for (int i = 0; i < 8; ++i)
        rows.append(
            QJsonObject{{QStringLiteral("c"),
                         QJsonArray{cell(QStringLiteral("slice %1").arg(i)), cell(40 - i * 4)}}});
    return QJsonDocument(QJsonObject{{QStringLiteral("rows"), rows}})
        .toJson(QJsonDocument::Compact);
}

QByteArray comments()
{
    QJsonArray rows;
    const QJsonValue kinds[] = {true, false, QJsonValue(), 1, "0"};
    for (int i = 0; i < 500; ++i) {
        QString about = QStringLiteral("Отличная игра &quot;без ошибок&quot;, спасибо! ");
        about = about.repeated(1 + i % 4);
        rows.append(
            QJsonObject{{QStringLiteral("day"), QStringLiteral("%1.12.2026").arg(1 + i % 28)},
                        {QStringLiteral("about"), about},
                        {QStringLiteral("nice"), kinds[i % 5]},
                        {QStringLiteral("author"), QStringLiteral("DE%1").arg(1000 + i)},
                        {QStringLiteral("female"), i % 3 == 0}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), rows}})
        .toJson(QJsonDocument::Compact);
}

/** Milliseconds from the reply's body to the first frame of a screen made by make. */
double firstFrame(const std::function<tarvola::views::DataScreen *()> &make, const QByteArray &body,
                  QSize size)
{
    std::vector<double> samples;
    for (int run = 0; run < RUNS + 2; ++run) {
        std::unique_ptr<tarvola::views::DataScreen> screen(make());
        screen->resize(size);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return -1;
        QElapsedTimer t;
        t.start();
        const auto reply = tarvola::app::ReplyShapes::parse(body);
        screen->handleComplete(*reply);
        // The charts lay themselves out on posted events; then one whole frame is painted.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        screen->repaint();
        if (run >= 2)
            samples.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(samples);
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
    tarvola::app::Deployment::instance().set(QStringLiteral("site/root"),
                                             QStringLiteral("http://127.0.0.1:9"));
    using namespace tarvola::views;
    const QByteArray money = yearOfPeriods(3);
    const QByteArray matches = yearOfPeriods(4);
    const QByteArray slices = pie();
    const QByteArray list = comments();
    for (const Device &d : {Device{"phone_480x800", 240, {480, 800}, {320, 533}},
                            Device{"tablet_1280x800", 160, {1280, 800}, {1280, 800}}}) {
        Tarvola::applyMetrics(Tarvola::computeMetrics(d.density, d.pixels));
        const auto name = [&](const char *what) {
            return QByteArray("charts_first_frame_") + what + "_" + d.name;
        };
        report(name("money_365").constData(), firstFrame([] { return new Money; }, money, d.window),
               "ms");
        report(name("matches_365").constData(),
               firstFrame([] { return new Matches; }, matches, d.window), "ms");
        report(name("pie_8").constData(), firstFrame([] { return new Game; }, slices, d.window),
               "ms");
        report(name("comments_500").constData(),
               firstFrame([] { return new Comments; }, list, d.window), "ms");
    }
    return 0;
}
