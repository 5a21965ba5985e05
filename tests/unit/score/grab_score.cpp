// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// Saves pictures of the score sheet after several deals as a phone and a tablet show it:
//   grab_score OUTDIR
// Run it with QT_SCALE_FACTOR set to the density divided by 160 for pictures in device pixels.
#include "app/Tarvola.h"
#include "table/Score.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace tarvola;

namespace {

// An ordinary position for three players. The columns start at 0 and grow, and they differ in
// length from two to four entries, so short and longer ones stand side by side. The fortunes
// include a negative one.
QJsonArray deals()
{
    return QJsonArray{
        QJsonObject{{"pos", 0},
                    {"money", 245},
                    {"changed", 2},
                    {"mount", QJsonArray{0, 4}},
                    {"pool", QJsonArray{0, 4, 10, 12}},
                    {"whist1", QJsonArray{0, 8, 12}},
                    {"whist2", QJsonArray{0, 16, 28, 34}}},
        QJsonObject{{"pos", 1},
                    {"money", -25},
                    {"changed", 5},
                    {"mount", QJsonArray{0, 6, 10, 16}},
                    {"pool", QJsonArray{0, 2, 6}},
                    {"whist1", QJsonArray{0, 4, 14}},
                    {"whist2", QJsonArray{0, 12}}},
        QJsonObject{{"pos", 2},
                    {"money", 1380},
                    {"changed", 8},
                    {"mount", QJsonArray{0, 2}},
                    {"pool", QJsonArray{0, 10, 14}},
                    {"whist1", QJsonArray{0, 6, 20, 26}},
                    {"whist2", QJsonArray{0, 10, 24}}},
    };
}

/** Near the end of a long game: long columns that must wrap, a big fortune, many all-passes. */
QJsonArray lateGame()
{
    // The longest column here has eight entries, against four in deals(). The fortunes cover a
    // five-digit, a negative and a zero amount.
    return QJsonArray{
        QJsonObject{{"pos", 0},
                    {"money", 12345},
                    {"changed", 4},
                    {"mount", QJsonArray{0, 4, 8, 14, 20}},
                    {"pool", QJsonArray{0, 4, 10, 12, 14, 16}},
                    {"whist1", QJsonArray{0, 8, 12, 20, 26, 34, 40, 52}},
                    {"whist2", QJsonArray{0, 16, 28, 34, 46, 58, 62}}},
        QJsonObject{{"pos", 1},
                    {"money", -1250},
                    {"changed", 3},
                    {"mount", QJsonArray{0, 6, 10, 16, 22, 30, 36}},
                    {"pool", QJsonArray{0, 2, 6, 8, 12, 16}},
                    {"whist1", QJsonArray{0, 4, 14, 18, 24, 30}},
                    {"whist2", QJsonArray{0, 12, 16, 22, 34, 38}}},
        QJsonObject{{"pos", 2},
                    {"money", 0},
                    {"changed", 0},
                    {"mount", QJsonArray{0, 2}},
                    {"pool", QJsonArray{0, 10, 14, 16}},
                    {"whist1", QJsonArray{0, 6, 20, 26, 36, 44}},
                    {"whist2", QJsonArray{0, 10, 24, 30, 40}}},
    };
}

// Saves one picture as NAME.png in the given directory, which must exist because saving creates
// none. The density and the device pixels feed the metrics, while the logical size is the one the
// widget gets: 480 x 800 at density 240 is divided by 1.5, which gives 320 x 533.
void grab(const QString &dir, const QString &name, int density, QSize devicePixels, QSize logical,
          const QJsonArray &users = deals(), int pass = 5)
{
    // The metrics are application-wide and replace those of the previous picture, so they are set
    // before the sheet is built and measured.
    app::Tarvola::applyMetrics(app::Tarvola::computeMetrics(density, devicePixels));
    table::Score score;
    score.resize(logical);
    score.update(users, pass);
    score.show();
    // A window that does not appear in time leaves no file, and the run goes on with the next
    // picture.
    if (!QTest::qWaitForWindowExposed(&score))
        return;
    score.refresh();
    // The wait keeps the event loop running, so timers and pending paints of the sheet get their
    // turn before the grab.
    QTest::qWait(700);
    score.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

// An optional second argument picks phone, tablet, late or allpass. Without it five pictures are
// written, and an unknown word writes none. QT_SCALE_FACTOR holds for a whole process, so
// device-pixel pictures of the phone (240 / 160 = 1.5) and of the tablet (1) need separate runs.
int main(int argc, char **argv)
{
    // Fonts and widgets need the application object, so it comes first.
    QApplication app(argc, argv);
    app::Tarvola::loadFonts();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (which.isEmpty() || which == QLatin1String("phone"))
        grab(dir, QStringLiteral("score_phone"), 240, {480, 800}, {320, 533});
    if (which.isEmpty() || which == QLatin1String("tablet"))
        grab(dir, QStringLiteral("score_tablet"), 160, {1280, 800}, {1280, 800});
    if (which.isEmpty() || which == QLatin1String("late")) {
        grab(dir, QStringLiteral("score_phone_late"), 240, {480, 800}, {320, 533}, lateGame(), 9);
        grab(dir, QStringLiteral("score_tablet_late"), 160, {1280, 800}, {1280, 800}, lateGame(),
             9);
    }
    // The same deals as in the first picture, with a pass count of 30 instead of the default 5.
    if (which.isEmpty() || which == QLatin1String("allpass"))
        grab(dir, QStringLiteral("score_phone_allpass"), 240, {480, 800}, {320, 533}, deals(), 30);
    return 0;
}
