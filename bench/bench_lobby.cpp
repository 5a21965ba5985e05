// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The lobby's hot paths on a lobby of 10,000 tables under the vacant filter. Each section
// below measures one group of figures on the shared fixture; new sections add a function and
// a call in main().

#include "renderers/Game.h"
#include "table/User.h"

#include "FakeSite.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/FilteredCollection.h"

#include "views/Main.h"

#include "BenchReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using tarvola::app::Tarvola;
using tarvola::platform::FilteredCollection;
using tarvola::renderers::Game;
using tarvola::renderers::PixmapRow;
using tarvola::table::DirectoryRecord;
using tarvola::table::User;

namespace {

constexpr int TABLES = 10000;
constexpr int PLAYERS = 600;
constexpr int PHOTOS = 60;

using tarvola::bench::median;
using tarvola::bench::report;

/** Milliseconds of each of runs calls of f, after warmup calls that are not counted. */
std::vector<double> sample(int warmup, int runs, const std::function<void()> &f)
{
    // Warmup calls have the same side effects as measured ones: counters captured by f advance
    // here too.
    for (int i = 0; i < warmup; ++i)
        f();
    std::vector<double> out;
    out.reserve(size_t(runs));
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        // The clock restarts for each call, so storing the previous sample is not timed;
        // nanoseconds / 1e6 gives milliseconds.
        t.start();
        f();
        out.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return out;
}

QByteArray photo(int i)
{
    // Distinct uploads of a typical size, so each avatar is its own picture in the cache.
    QImage img(320, 400, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // 37 and 71 share no factor with 360, so all 60 pictures differ in both hues: i = 10 gives 370
    // % 360 = 10 here and 710 % 360 = 350 below.
    p.fillRect(img.rect(), QColor::fromHsv((i * 37) % 360, 90, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((i * 71) % 360, 160, 160));
    p.drawRoundedRect(QRectF(40, 270, 240, 200), 90, 90);
    p.setBrush(QColor(0xF1C7A5));
    p.drawEllipse(QRectF(95, 90, 130, 160));
    // Painting must be finished before the image is encoded.
    p.end();
    return tarvola::testing::pngBytes(img);
}

/** The shared lobby: 10,000 tables over 600 known players, half of them with photos. */
struct Lobby
{
    tarvola::testing::FakeSite site;
    FilteredCollection games;

    // False when the site cannot listen or the photos are not all in the cache within 20 s. The
    // order matters: replies and site root come before the first picture request, and players
    // before the tables that name them.
    bool build()
    {
        if (!site.listen())
            return false;
        // The wait at the end looks the photos up under this root, so it has to be set before they
        // are requested.
        tarvola::app::Deployment::instance().set(QStringLiteral("site/root"), site.root());
        for (int i = 0; i < PHOTOS; ++i)
            site.setReply(QStringLiteral("/pics/%1.png").arg(i), photo(i), 200, "image/png");

        User::resetDirectory();
        QStringList ids;
        for (int i = 0; i < PLAYERS; ++i) {
            DirectoryRecord r;
            r.id = QStringLiteral("VK%1").arg(100000 + i);
            r.female = i % 3 == 0;
            // Odd players have no photo. Even ones share pictures: players 0, 60 and 120 all use
            // /pics/0.png.
            r.avatar = i % 2 == 0 ? QStringLiteral("/pics/%1.png").arg(i % PHOTOS) : QString();
            // Mixes the three values of nice; 7 is tested first, so player 77 gets "t", player 11
            // "f" and player 1 an empty string.
            r.nice = i % 7 == 0    ? QStringLiteral("t")
                     : i % 11 == 0 ? QStringLiteral("f")
                                   : QString();
            r.green = (i * 13) % 60;
            r.red = (i * 7) % 20;
            User::CACHED_USERS.insert(r.id, r);
            ids << r.id;
        }

        // A fixed seed gives the same tables on every run, which keeps figures comparable.
        QRandomGenerator rng(4);
        QVector<QVariant> tables;
        tables.reserve(TABLES);
        for (int t = 0; t < TABLES; ++t) {
            // bounded(3) yields 0 to 2, so a table seats one to three. Players are drawn
            // independently, so one id can come up twice at a table.
            const int seated = 1 + int(rng.bounded(3));
            QStringList players;
            for (int s = 0; s < seated; ++s)
                players << ids.at(int(rng.bounded(PLAYERS)));
            tables << tarvola::testing::lobbyTable(QString::number(t + 1), players);
        }
        games.resetSource(tables);
        games.setFilter(&tarvola::views::Main::vacantGame);

        // Every photo in the avatar cache before anything is measured.
        tarvola::app::ImageCache &cache = Tarvola::AVATAR_CACHE();
        for (int i = 0; i < PHOTOS; ++i)
            cache.image(Tarvola::avatarRequest(QStringLiteral("/pics/%1.png").arg(i)));
        // Requests without a path, with the flag both ways; the wait below checks only the photos.
        for (int i = 0; i < 2 * PHOTOS; ++i)
            cache.image(Tarvola::avatarRequest(QString(), i % 2 == 0));
        // qWaitFor keeps the event loop running while it polls, so the replies can arrive.
        return QTest::qWaitFor(
            [&] {
                for (int i = 0; i < PHOTOS; ++i)
                    if (!cache.contains(site.root() + QStringLiteral("/pics/%1.png").arg(i)))
                        return false;
                return true;
            },
            20000);
    }
};

// --- painting ---------------------------------------------------------------------------------

/** One screenful of lobby rows painted by the list into a software raster image. */
void paintFigures(Lobby &lobby, QSize screen, const char *cachedName, const char *freshName)
{
    // Metrics and stage size are set before the list is filled and before rowHeight() is read
    // below, since both depend on the screen being measured.
    Tarvola::applyMetrics(Tarvola::computeMetrics(160, screen));
    PixmapRow::setStageSize(screen);
    QListView list;
    list.setModel(&lobby.games);
    Game *delegate = Game::attach(&list);
    list.setFrameShape(QFrame::NoFrame);
    list.resize(screen);
    list.show();
    QTest::qWaitForWindowExposed(&list);

    QImage frame(screen, QImage::Format_RGB32);
    // Only the viewport is rendered, straight into the image, so showing the window on a display
    // is no part of the time.
    auto paint = [&] {
        QPainter p(&frame);
        list.viewport()->render(&p);
    };
    // The extra row covers one that is cut off at the bottom edge.
    const int rowsPerScreen = screen.height() / PixmapRow::rowHeight() + 1;
    int step = 0;
    // Rows already drawn once: the steady state of scrolling back over seen tables.
    list.scrollToTop();
    // The 20 warmup paints draw the visible rows first, so the 300 samples repaint rows already
    // seen.
    report(cachedName, median(sample(20, 300, paint)), "ms");

    // Rows drawn anew: every frame shows tables not seen before, their avatars in memory.
    auto fresh = [&] {
        // Dropping the drawn rows, which is part of the measured time, makes every frame draw its
        // rows again even if the scroll position wraps round.
        delegate->clearCache();
        // Moves on by one screenful per call: with 9 rows to a screen the top rows are 9, 18, 27.
        // The modulus leaves a full screen below the top row and needs more filtered tables than
        // fit on one screen.
        list.scrollTo(
            lobby.games.index((++step * rowsPerScreen) % (lobby.games.count() - rowsPerScreen)),
            QAbstractItemView::PositionAtTop);
        paint();
    };
    report(freshName, median(sample(10, 200, fresh)), "ms");
}

} // namespace

/** The game screen's lobby operations on 10,000 tables under the vacant filter. */
void updateFigures()
{
    // This screen gets its tables through update(), not from the Lobby fixture.
    tarvola::views::Main main;
    main.resize(1280, 800);
    main.findChild<QPushButton *>(QStringLiteral("_vacBtn"))->click();
    QJsonObject all;
    for (int i = 0; i < 10000; ++i) {
        QJsonArray players;
        // Tables have 0 to 3 players, a quarter of them each, and no id appears twice: table 7
        // seats VK21, VK22 and VK23.
        for (int p = 0; p < i % 4; ++p)
            players.append(QStringLiteral("VK%1").arg(i * 3 + p));
        all.insert(QString::number(100000 + i), players);
    }
    // Built once outside the samples, so only handling the message is timed, not composing it.
    const QJsonObject reset{{QStringLiteral("games"), all}};
    report("lobby_games_reset_10000_vacant_filter",
           median(sample(2, 15, [&] { main.update(reset); })), "ms");

    // Counts through the warmup too, so the 2050 calls add tables n0 to n2049, each under a new
    // id. The factor 1000 turns milliseconds into microseconds.
    int n = 0;
    report("lobby_games_plus_one",
           median(sample(50, 2000,
                         [&] {
                             main.update(
                                 QJsonObject{{QStringLiteral("games+"),
                                              QJsonObject{{QStringLiteral("n%1").arg(n++),
                                                           QJsonArray{QStringLiteral("OK1")}}}}});
                         })) *
               1000.0,
           "us");
    int k = 0;
    report("lobby_games_star_one",
           median(sample(50, 2000,
                         [&] {
                             // 7919 shares no factor with 10000, so the 2050 calls each change a
                             // different table: 100000, then 107919, then 105838.
                             const int id = 100000 + (k++ * 7919) % 10000;
                             QJsonArray players;
                             // k has already been advanced above, so the first call seats one
                             // player and the fourth none.
                             for (int p = 0; p < k % 4; ++p)
                                 players.append(QStringLiteral("MR%1").arg(p));
                             main.update(
                                 QJsonObject{{QStringLiteral("games*"),
                                              QJsonObject{{QString::number(id), players}}}});
                         })) *
               1000.0,
           "us");
    // Must follow the "games+" section: it removes the tables added there, n0 to n1999. Without
    // warmup calls, every sample removes one that exists, and 50 are left over.
    int m = 0;
    report("lobby_games_minus_one",
           median(sample(0, 2000,
                         [&] {
                             main.update(QJsonObject{
                                 {QStringLiteral("games-"), QStringLiteral("n%1").arg(m++)}});
                         })) *
               1000.0,
           "us");
}

int main(int argc, char **argv)
{
    // Only a default: a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application has to exist before the fixture, whose photos are painted and whose waits
    // need an event loop.
    QApplication app(argc, argv);
    tarvola::testing::TestEnvironment env;
    Lobby lobby;
    if (!lobby.build()) {
        std::fprintf(stderr, "bench_lobby: the lobby fixture could not be built\n");
        return 1;
    }

    // Each call applies the metrics for its own size, so the two sizes do not depend on each
    // other's settings.
    paintFigures(lobby, QSize(1280, 800), "lobby_paint_screen_1280x800_cached_rows",
                 "lobby_paint_screen_1280x800_new_rows");
    paintFigures(lobby, QSize(320, 533), "lobby_paint_screen_320x533_cached_rows",
                 "lobby_paint_screen_320x533_new_rows");
    updateFigures();
    return 0;
}
