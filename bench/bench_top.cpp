// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The leaderboard with 2,000 rows: from the completed request (the reply's body) to the first
// painted frame of Top, which covers reading the body as JSON, taking the rows as the loading
// screen does, building the screen, activating it, the layout and one paint of the whole
// screen; then one search over the rows (filter and refresh) with the frame that shows it.

#include "BenchReport.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/ReplyShapes.h"
#include "app/Tarvola.h"
#include "platform/JsonCollection.h"
#include "views/Top.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <memory>
#include <vector>

using tarvola::app::Tarvola;
using tarvola::bench::median;
using tarvola::bench::report;
using tarvola::views::Top;

namespace {

// Recorded runs per device; main() makes two more before them, which pass the same checks but are
// left out of the medians as warm-up.
constexpr int RUNS = 15;
constexpr int ROWS = 2000;

// Derives each row from its number alone, so every run parses the same bytes. Row 0 is "Анна0"
// with 100000 money and the last is "Олег1999" with 100000 - 1999 * 37 = 26037, so money falls as
// pos rises. Every third row has an empty city.
QByteArray leaderboard()
{
    static const char *const NAMES[] = {"Анна",   "Борис",  "Вера", "Глеб",  "Дарья",
                                        "Joanna", "Hannah", "Ivan", "Мария", "Олег"};
    QJsonArray rows;
    for (int i = 0; i < ROWS; ++i) {
        rows.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("DE%1").arg(1000000 + i)},
            {QStringLiteral("pos"), i + 1},
            {QStringLiteral("name"), QString::fromUtf8(NAMES[i % 10]) + QString::number(i)},
            {QStringLiteral("city"), i % 3 ? QStringLiteral("Нижний Новгород") : QString()},
            {QStringLiteral("avatar"), QString()},
            {QStringLiteral("female"), i % 2 == 0},
            {QStringLiteral("online"), i % 5 == 0},
            {QStringLiteral("medals"), (i * 7) % 150},
            {QStringLiteral("money"), 100000 - i * 37},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), rows}})
        .toJson(QJsonDocument::Compact);
}

// Density and pixels go into the metrics, while window is the size given to the widget. For the
// phone, 240 / 160 = 1.5 pixels per unit turns 480 x 800 into 320 x 533; at density 160 the two
// sizes are equal.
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
    // A platform chosen by the caller is kept; the default has to be set before QApplication is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvola::testing::TestEnvironment env;
    tarvola::app::Deployment::instance().set(QStringLiteral("site/root"),
                                             QStringLiteral("http://127.0.0.1:9"));
    const QByteArray body = leaderboard();
    for (const Device &d : {Device{"phone_480x800", 240, {480, 800}, {320, 533}},
                            Device{"tablet_1280x800", 160, {1280, 800}, {1280, 800}}}) {
        Tarvola::applyMetrics(Tarvola::computeMetrics(d.density, d.pixels));
        std::vector<double> frames, searches;
        for (int run = 0; run < RUNS + 2; ++run) {
            // These statics outlive a Top, so they are reset before the clock starts; otherwise a
            // run could begin with what the last one left.
            Top::LOWER.clear();
            Top::INDEX = -1;
            QElapsedTimer t;
            t.start();
            const auto reply = tarvola::app::ReplyShapes::parse(body);
            auto top = std::make_unique<Top>();
            top->setData(QVariant(tarvola::app::ReplyShapes::loadingRows(*reply)));
            top->resize(d.window);
            top->activate();
            top->show();
            // Posted events such as layout requests are delivered here, so their cost counts
            // towards the frame and repaint() draws the result at once.
            QCoreApplication::sendPostedEvents();
            top->repaint();
            const double frame = double(t.nsecsElapsed()) / 1e6;
            if (top->collection()->count() != ROWS)
                return 1;

            // The text is set before the clock restarts, so only handleSearch() is timed. Among
            // the Cyrillic names only "Анна" holds these letters, in 200 of 2,000 rows; no rows or
            // all rows afterwards ends the program with 1.
            top->search()->setText(QStringLiteral("АН"));
            t.restart();
            top->handleSearch();
            const double search = double(t.nsecsElapsed()) / 1e6;
            if (top->collection()->count() == 0 || top->collection()->count() == ROWS)
                return 1;
            if (run >= 2) {
                frames.push_back(frame);
                searches.push_back(search);
            }
        }
        report((QByteArray("top_first_frame_2000_") + d.name).constData(), median(frames), "ms");
        report((QByteArray("top_search_2000_") + d.name).constData(), median(searches), "ms");
    }
    return 0;
}
