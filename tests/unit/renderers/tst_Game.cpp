// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "renderers/Game.h"
#include "table/User.h"

#include "ActionSpy.h"
#include "FakeSite.h"
#include "KnownPlayers.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/FilteredCollection.h"
#include "protocol/TarvEvent.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using tarvola::app::Tarvola;
using tarvola::app::Util;
using tarvola::platform::FilteredCollection;
using tarvola::protocol::TarvEvent;
using tarvola::renderers::Game;
using tarvola::renderers::PixmapRow;
using tarvola::table::User;
using tarvola::testing::addKnownPlayer;
using tarvola::testing::lobbyTable;

// Exercises the lobby list on two levels. Some tests fill a single row object with a record and
// inspect its seats, or paint it into an image; others show a real list with the delegate attached
// and count how often rows are rendered. The player directory, the queue of unknown players, the
// metrics and the stage size are shared by the whole process, so they are set again before each
// test. The render counts are exact: one needless redraw makes a test fail.
Q_DECLARE_METATYPE(QJsonValue)

/**
 * The lobby row: what a table record shows, the directory details and the queue of unknown
 * players, the reputation square, the row cache and what redraws it, and the tap that joins.
 */
class tst_Game : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void setData_data();
    void setData();
    void knownPlayersShowTheirDirectoryDetails_data();
    void knownPlayersShowTheirDirectoryDetails();
    void unknownPlayersAreQueuedWithTheDefaultPicture();
    void setRep_data();
    void setRep();
    void repSquarePixels_data();
    void repSquarePixels();

    void rowsAreAFifthOfTheLongerSide_data();
    void rowsAreAFifthOfTheLongerSide();
    void rowsAreDrawnOnceAndThenCopied();
    void aChangedRecordRedrawsOnlyItsRow();
    void aWiderListRedrawsItsRowsAtTheNewWidth_data();
    void aWiderListRedrawsItsRowsAtTheNewWidth();
    void directoryRecordsRedrawOnlyTheRowsShowingThem();
    void aLoadedAvatarRedrawsTheRowsShowingIt();
    void paintingQueuesUnknownPlayers();
    void aTapDispatchesJoinOnTheList();
    void aTapOnARowWithoutIdDoesNothing();

private:
    tarvola::testing::TestEnvironment _env;
};

namespace {

// Takes both values as variants, so that rows can hold a numeric id or players that are not a
// list.
QVariant rawTable(const QVariant &id, const QVariant &players)
{
    return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("players"), players}};
}

/** A lobby list of the given tables inside a stand-in for the game screen. */
struct Lobby
{
    tarvola::testing::ActionSpy screen;
    FilteredCollection games;
    // Belongs to screen as its child and is deleted with it; screen is declared first because its
    // address is used here.
    QListView *list = new QListView(&screen);
    Game *delegate = nullptr;

    // The default size equals the stage size set in init(). The margins are zero so that the list
    // fills the screen widget, and the spy is installed on the list so that it learns where an
    // event was dispatched first.
    explicit Lobby(const QVector<QVariant> &tables, QSize size = QSize(320, 533))
    {
        auto *layout = new QVBoxLayout(&screen);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        games.resetSource(tables);
        list->setModel(&games);
        delegate = Game::attach(list);
        screen.watch(list);
        screen.resize(size);
        screen.show();
    }
    // Has to succeed before rows are measured or clicked, since the geometry of the list is
    // settled only once the window is shown.
    bool exposed() { return QTest::qWaitForWindowExposed(&screen); }
    /** Paints the whole visible list at once, as a frame would. */
    void paint() { list->viewport()->grab(); }
    QRect rowRect(int row) const { return list->visualRect(games.index(row)); }
    // Asks for the row at its present size and pixel ratio, so a picture drawn for another width
    // does not count as cached.
    bool cached(int row) const
    {
        return delegate->isCached(games.index(row), rowRect(row).size(),
                                  list->viewport()->devicePixelRatioF());
    }
};

// Table ids start at 1 while rows start at 0: row 2 holds the table with id "3".
QVector<QVariant> manyTables(int n)
{
    QVector<QVariant> out;
    for (int i = 0; i < n; ++i)
        out << lobbyTable(QString::number(i + 1), {QStringLiteral("DE1"), QStringLiteral("DE2")});
    return out;
}

QByteArray png(QColor c)
{
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(c);
    return tarvola::testing::pngBytes(img);
}

} // namespace

// Loaded once and before any test, because the number column is measured with these fonts.
void tst_Game::initTestCase()
{
    Tarvola::loadFonts();
}

// Emptying the directory keeps players added by one test from being known in the next. The metrics
// and the stage describe the same 320x533 screen, so text sizes and row heights fit together.
void tst_Game::init()
{
    User::resetDirectory();
    Tarvola::applyMetrics(Tarvola::computeMetrics(160, QSize(320, 533)));
    PixmapRow::setStageSize(QSize(320, 533));
}

// An invalid size takes back the stage a test has set, so that it does not last beyond that test.
void tst_Game::cleanup()
{
    PixmapRow::setStageSize(QSize());
}

void tst_Game::layout_data()
{
    QTest::addColumn<QSize>("size");
    // Avatar height: the row height less 4 pixels above and 4 below, so 106 gives 98.
    QTest::addColumn<int>("ah");

    QTest::newRow("tablet row 1280x256") << QSize(1280, 256) << 248;
    QTest::newRow("phone row 320x106") << QSize(320, 106) << 98;
    QTest::newRow("odd width cut to whole units") << QSize(321, 107) << 99;
}

void tst_Game::layout()
{
    QFETCH(QSize, size);
    QFETCH(int, ah);
    const Game::Layout l = Game::layout(size);
    // The number column holds "#" and three digits at the text size with a margin each side.
    const int tw = Game::numberWidth();
    const QFontMetrics fm(Tarvola::font(int(Tarvola::FONT_SIZE), true));
    QVERIFY(tw >= Game::TW);
    QVERIFY(tw >= fm.horizontalAdvance(QStringLiteral("#000")) + 4 * int(Tarvola::PADDING));
    QCOMPARE(l.number, QRect(0, 0, tw, size.height()));
    // The 8 pixels are the two gaps of 4 between three avatars. If the number column were 60 wide,
    // a 320x106 row would give aw = (320 - 60 - 8) / 3 = 84 and a square side of min(84, 98) / 4 =
    // 21.
    const int aw = (size.width() - tw - 8) / 3;
    QCOMPARE(l.aw, aw);
    QCOMPARE(l.ah, ah);
    const int m = std::min(aw, ah) / 4;
    QCOMPARE(l.m, m);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(l.avatars[i], QRect(tw + i * (aw + 4), 4, aw, ah));
        // The reputation square lies in the lower right corner of its avatar, inside the picture.
        QCOMPARE(l.squares[i], QRect(tw + i * (aw + 4) + aw - m, 4 + ah - m, m, m));
    }
}

void tst_Game::setData_data()
{
    QTest::addColumn<QVariant>("record");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("shown");

    const QString a = QStringLiteral("VK100"), b = QStringLiteral("OK200"),
                  c = QStringLiteral("DE300");
    QTest::newRow("no record: empty row") << QVariant() << QString() << 0;
    // A record without a list of players leaves the whole row empty, its number included, whereas
    // an empty list still shows the number.
    QTest::newRow("record without players: empty row")
        << QVariant(QVariantMap{{"id", "5"}}) << QString() << 0;
    QTest::newRow("players not a list: empty row")
        << rawTable(QVariant("5"), QVariant(a)) << QString() << 0;
    QTest::newRow("no players yet: number only") << lobbyTable("5", {}) << "#5" << 0;
    QTest::newRow("one player") << lobbyTable("6", {a}) << "#6" << 1;
    QTest::newRow("full table") << lobbyTable("7", {a, b, c}) << "#7" << 3;
    QTest::newRow("more than three: three shown")
        << lobbyTable("8", {a, b, c, "VK400"}) << "#8" << 3;
    // The walk ends at the first bad id instead of skipping it: the valid third player is not
    // shown, so the visible seats are always the first ones without a gap.
    QTest::newRow("walk stops at an empty id") << lobbyTable("9", {a, "", b}) << "#9" << 1;
    QTest::newRow("walk stops at a one-character id")
        << lobbyTable("10", {a, b, "X"}) << "#10" << 2;
    QTest::newRow("walk stops at a number")
        << rawTable(QVariant("11"), QVariant(QVariantList{a, 5, b})) << "#11" << 1;
    QTest::newRow("first id invalid: no avatars") << lobbyTable("12", {"", a}) << "#12" << 0;
    QTest::newRow("numeric table id")
        << rawTable(QVariant(13), QVariant(QStringList{a})) << "#13" << 1;
    // Records may come as a JSON object as well as a variant map, with the same result.
    QTest::newRow("JSON record") << QVariant(
                                        QJsonObject{{"id", "14"}, {"players", QJsonArray{a, b}}})
                                 << "#14" << 2;
}

void tst_Game::setData()
{
    QFETCH(QVariant, record);
    QFETCH(QString, number);
    QFETCH(int, shown);
    Game::Row row;
    row.setData(record);
    QCOMPARE(row.number(), number);
    QCOMPARE(row.shown(), shown);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(row.seat(i).visible, i < shown);
    // The row keeps the record as it was given, even when it shows nothing of it.
    QCOMPARE(row.data(), record);

    // Rows are recycled: a new record clears everything the last one showed.
    row.setData(QVariant());
    QCOMPARE(row.number(), QString());
    QCOMPARE(row.shown(), 0);
}

void tst_Game::knownPlayersShowTheirDirectoryDetails_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("female");
    QTest::addColumn<QString>("nice");
    QTest::addColumn<bool>("good");
    QTest::addColumn<bool>("bad");

    // The standing is a text: "t" is good, "f" is bad, and other texts, the empty one included,
    // set neither flag.
    QTest::newRow("good standing, site picture") << "photo_17.jpg" << false << "t" << true << false;
    QTest::newRow("bad standing, web picture")
        << "https://vkuserimg.test/a.jpg" << false << "f" << false << true;
    QTest::newRow("neither, no picture, woman") << "" << true << "" << false << false;
    QTest::newRow("unknown standing text") << "" << false << "x" << false << false;
}

void tst_Game::knownPlayersShowTheirDirectoryDetails()
{
    QFETCH(QString, avatar);
    QFETCH(bool, female);
    QFETCH(QString, nice);
    QFETCH(bool, good);
    QFETCH(bool, bad);
    addKnownPlayer(QStringLiteral("VK100"), avatar, female, nice, 7, 3);
    Game::Row row;
    row.setData(lobbyTable("1", {QStringLiteral("VK100")}));
    const Game::Seat &s = row.seat(0);
    QVERIFY(s.visible);
    QVERIFY(s.avatar.has_value());
    // The keys are compared so that no picture has to be loaded; the key depends on both the
    // avatar text and the sex from the directory.
    QCOMPARE(s.avatar->key(), Tarvola::avatarRequest(avatar, female).key());
    QCOMPARE(s.good, good);
    QCOMPARE(s.bad, bad);
    QVERIFY(s.rep);
    // The player was added with 7 green and 3 red, so red has 3 / (7 + 3) of the square.
    QCOMPARE(s.redShare, 0.3);
    // Only players missing from the directory are queued for a lookup.
    QVERIFY(!User::UNKNOWN_USERS.contains(QStringLiteral("VK100")));
}

void tst_Game::unknownPlayersAreQueuedWithTheDefaultPicture()
{
    Game::Row row;
    row.setData(lobbyTable("3", {QStringLiteral("VK555"), QStringLiteral("FB123456")}));
    const Game::Seat &vk = row.seat(0);
    QVERIFY(vk.visible);
    QVERIFY2(vk.avatar && !vk.avatar->picture.isEmpty(),
             "an unknown player who is not on Facebook shows the default picture");
    QCOMPARE(vk.avatar->picture, Tarvola::avatarRequest(QString()).picture);
    QVERIFY(!vk.good && !vk.bad && !vk.rep);

    const Game::Seat &fb = row.seat(1);
    QVERIFY(fb.avatar.has_value());
    QString address = Util::FB_AVATAR();
    // The XXX in the address gives way to the id without its two-letter prefix: FB123456 becomes
    // 123456.
    address.replace(QStringLiteral("XXX"), QStringLiteral("123456"));
    QCOMPARE(fb.avatar->request.url().toString(), address);
    QVERIFY(!fb.good && !fb.bad && !fb.rep);

    // Filling the row is enough to queue its unknown players; nothing has been painted here.
    QCOMPARE(User::UNKNOWN_USERS,
             (QSet<QString>{QStringLiteral("VK555"), QStringLiteral("FB123456")}));

    // Once the directory knows the player, the row given its record again shows the details.
    addKnownPlayer(QStringLiteral("VK555"), QString(), false, QStringLiteral("t"), 30, 10);
    // The directory is consulted when a record is set, so the same record has to be set again to
    // pick up the new details.
    row.setData(row.data());
    QVERIFY(row.seat(0).avatar.has_value());
    QVERIFY(row.seat(0).good);
    QCOMPARE(row.seat(0).redShare, 0.25);
}

// The square appears once green and red together reach 10, after negative, absent and non-numeric
// values are counted as 0. So -5 and 12 make 0 + 12 and a fully red square, while 8 and -4 make
// only 8 and draw nothing, with a share of 0.
void tst_Game::setRep_data()
{
    QTest::addColumn<QJsonValue>("green");
    QTest::addColumn<QJsonValue>("red");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<qreal>("share");

    QTest::newRow("7 and 3: drawn, 30 % red") << QJsonValue(7) << QJsonValue(3) << true << 0.3;
    QTest::newRow("6 and 3: nothing") << QJsonValue(6) << QJsonValue(3) << false << 0.0;
    QTest::newRow("10 green only") << QJsonValue(10) << QJsonValue(0) << true << 0.0;
    QTest::newRow("10 red only") << QJsonValue(0) << QJsonValue(10) << true << 1.0;
    QTest::newRow("negative green counts 0") << QJsonValue(-5) << QJsonValue(12) << true << 1.0;
    QTest::newRow("negative brings it below 10") << QJsonValue(8) << QJsonValue(-4) << false << 0.0;
    QTest::newRow("absent green counts 0") << QJsonValue() << QJsonValue(9) << false << 0.0;
    QTest::newRow("text green counts 0") << QJsonValue("many") << QJsonValue(10) << true << 1.0;
    QTest::newRow("numeric texts count") << QJsonValue("7") << QJsonValue("3") << true << 0.3;
}

void tst_Game::setRep()
{
    QFETCH(QJsonValue, green);
    QFETCH(QJsonValue, red);
    QFETCH(bool, drawn);
    QFETCH(qreal, share);
    Game::Row row;
    row.setData(lobbyTable("1", {QStringLiteral("VK1"), QStringLiteral("VK2")}));
    // Set on the second seat, so that the last check can show the first one is left alone.
    row.setRep(1, green, red);
    QCOMPARE(row.seat(1).rep, drawn);
    QCOMPARE(row.seat(1).redShare, share);
    QVERIFY(!row.seat(0).rep);
}

void tst_Game::repSquarePixels_data()
{
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("redPercent"); // -1: no square at all

    QTest::newRow("7/3 draws a 30 % red top") << 7 << 3 << 30;
    QTest::newRow("6/3 draws nothing") << 6 << 3 << -1;
    // Even at 95 % some green must stay visible at the bottom, which the last pixel check relies
    // on.
    QTest::newRow("1/19 draws a 95 % red top") << 1 << 19 << 95;
}

void tst_Game::repSquarePixels()
{
    QFETCH(int, green);
    QFETCH(int, red);
    QFETCH(int, redPercent);
    addKnownPlayer(QStringLiteral("DE100"), QString(), false, QString(), green, red);
    Game::Row row;
    row.setData(lobbyTable("1", {QStringLiteral("DE100")}));
    const QSize size(1280, 256);
    QImage img(size, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        row.paint(&p, size);
    }
    const QRect sq = Game::layout(size).squares[0];
    // One column of pixels through the middle is enough, since the two colours are split by height
    // only.
    const int x = sq.center().x();
    int redRows = 0, greenRows = 0;
    for (int y = sq.top(); y <= sq.bottom(); ++y) {
        const QColor c = img.pixelColor(x, y);
        redRows += c == QColor(0xCC0000) ? 1 : 0;
        greenRows += c == QColor(0x66CC66) ? 1 : 0;
    }
    if (redPercent < 0) {
        QCOMPARE(redRows, 0);
        QCOMPARE(greenRows, 0);
        return;
    }
    // The two exact colours must fill the full height, so a border or a blended line between them
    // would fail here.
    QCOMPARE(redRows + greenRows, sq.height());
    // One pixel row of rounding is allowed: in a square 62 high, 30 % is 18.6, so 18 or 19 red
    // rows pass.
    QVERIFY2(qAbs(redRows - sq.height() * redPercent / 100.0) <= 1.0,
             qPrintable(QStringLiteral("%1 of %2 rows red").arg(redRows).arg(sq.height())));
    // Red is the top part.
    QCOMPARE(img.pixelColor(x, sq.top()), QColor(0xCC0000));
    QCOMPARE(img.pixelColor(x, sq.bottom()), QColor(0x66CC66));
}

// The fifth is rounded down: 533 / 5 = 106.6 gives 106, in portrait and landscape alike.
void tst_Game::rowsAreAFifthOfTheLongerSide_data()
{
    QTest::addColumn<QSize>("stage");
    QTest::addColumn<int>("height");
    QTest::newRow("phone portrait 320x533") << QSize(320, 533) << 106;
    QTest::newRow("phone landscape 533x320") << QSize(533, 320) << 106;
    QTest::newRow("tablet 1280x800") << QSize(1280, 800) << 256;
}

void tst_Game::rowsAreAFifthOfTheLongerSide()
{
    QFETCH(QSize, stage);
    QFETCH(int, height);
    // The stage is set before the list exists, and the list gets another size, 300x400, so the
    // height can only come from the stage and the width only from the list.
    PixmapRow::setStageSize(stage);
    Lobby lobby(manyTables(3), QSize(300, 400));
    QVERIFY(lobby.exposed());
    QCOMPARE(lobby.rowRect(0).height(), height);
    QCOMPARE(lobby.rowRect(0).width(), lobby.list->viewport()->width());
}

void tst_Game::rowsAreDrawnOnceAndThenCopied()
{
    Lobby lobby(manyTables(30));
    QVERIFY(lobby.exposed());
    lobby.paint();
    const int first = lobby.delegate->renderCount();
    QVERIFY(first >= 5); // 533 / 106: five rows and a part
    QVERIFY(first <= 7);
    lobby.paint();
    lobby.paint();
    // Painting again without a change must copy the stored pictures and render nothing.
    QCOMPARE(lobby.delegate->renderCount(), first);

    lobby.list->scrollToBottom();
    lobby.paint();
    const int scrolled = lobby.delegate->renderCount();
    QVERIFY(scrolled > first);
    lobby.list->scrollToTop();
    lobby.paint();
    // Rows that were scrolled out of sight stay in the cache, so going back to the top renders
    // none of them again.
    QCOMPARE(lobby.delegate->renderCount(), scrolled);
}

void tst_Game::aChangedRecordRedrawsOnlyItsRow()
{
    Lobby lobby(manyTables(10));
    QVERIFY(lobby.exposed());
    lobby.paint();
    const int before = lobby.delegate->renderCount();
    // The table keeps its id and only gains a third player, so the change has to be noticed from
    // the record, not from the id.
    lobby.games.replaceSource(
        1, lobbyTable("2", {QStringLiteral("DE1"), QStringLiteral("DE2"), QStringLiteral("DE3")}));
    lobby.paint();
    QCOMPARE(lobby.delegate->renderCount(), before + 1);
    QVERIFY(lobby.cached(1));
}

void tst_Game::aWiderListRedrawsItsRowsAtTheNewWidth_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("turned to landscape: wider") << 320 << 533;
    QTest::newRow("turned to portrait: narrower") << 533 << 320;
}

void tst_Game::aWiderListRedrawsItsRowsAtTheNewWidth()
{
    QFETCH(int, from);
    QFETCH(int, to);
    FilteredCollection games;
    games.resetSource(manyTables(3));
    // A list without a parent is used here, so that its own size can be changed directly.
    QListView list;
    list.setModel(&games);
    Game *delegate = Game::attach(&list);
    list.resize(from, 533);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.viewport()->grab();
    QCOMPARE(list.visualRect(games.index(0)).width(), list.viewport()->width());
    const int before = delegate->renderCount();
    // At 106 pixels each, all three rows fit into the height of 533, so one grab draws each of
    // them.
    QCOMPARE(before, 3);
    list.resize(to, 533);
    // The new row width may be set only after the event loop has run, hence the waiting
    // comparison.
    QTRY_COMPARE(list.visualRect(games.index(0)).width(), list.viewport()->width());
    list.viewport()->grab();
    // The pictures at the old width are of no use now, so each of the three rows is rendered once
    // more.
    QCOMPARE(delegate->renderCount(), before + 3);
    // Rows that kept the old width would stick out of a narrower list and bring up the scroll bar.
    QVERIFY(!list.horizontalScrollBar()->isVisible());
}

void tst_Game::directoryRecordsRedrawOnlyTheRowsShowingThem()
{
    // Both players are known from the start, so that VK77 on row 2 is the only one for whom a
    // reply can change a row.
    addKnownPlayer(QStringLiteral("DE1"));
    addKnownPlayer(QStringLiteral("DE2"));
    QVector<QVariant> tables = manyTables(4);
    tables[2] = lobbyTable("3", {QStringLiteral("DE1"), QStringLiteral("VK77")});
    Lobby lobby(tables);
    QVERIFY(lobby.exposed());
    lobby.paint();
    const int before = lobby.delegate->renderCount();
    QVERIFY(User::UNKNOWN_USERS.contains(QStringLiteral("VK77")));

    // A reply of the directory: VK77 is known now, and DE5 (on no row) too.
    addKnownPlayer(QStringLiteral("VK77"), QString(), true, QStringLiteral("t"), 9, 1);
    addKnownPlayer(QStringLiteral("DE5"));
    Q_EMIT User::directory()->usersUpdated();
    // The stored picture is dropped while the signal is handled, before anything is painted again;
    // the other rows keep theirs.
    QVERIFY(!lobby.cached(2));
    QVERIFY(lobby.cached(0));
    QVERIFY(lobby.cached(1));
    QVERIFY(lobby.cached(3));
    // The list repaints the one row by itself.
    QTRY_COMPARE(lobby.delegate->renderCount(), before + 1);
    QVERIFY(lobby.cached(2));
    // A full paint after the list's own repaint adds nothing, so the row was rendered once and not
    // twice.
    lobby.paint();
    QCOMPARE(lobby.delegate->renderCount(), before + 1);

    // A reply that changes nothing shown draws nothing again.
    Q_EMIT User::directory()->usersUpdated();
    lobby.paint();
    QCOMPARE(lobby.delegate->renderCount(), before + 1);
}

void tst_Game::aLoadedAvatarRedrawsTheRowsShowingIt()
{
    tarvola::testing::FakeSite site;
    QVERIFY(site.listen());
    // Picture paths from the directory are resolved against this root, so it points to the local
    // server for this test. The setting outlives the lobby and is put back at the end.
    tarvola::app::Deployment::instance().set(QStringLiteral("site/root"), site.root());
    site.setReply(QStringLiteral("/pics/blue.png"), png(QColor(0x2050C0)), 200, "image/png");
    addKnownPlayer(QStringLiteral("DE1"));
    addKnownPlayer(QStringLiteral("DE2"));
    addKnownPlayer(QStringLiteral("VK9"), QStringLiteral("/pics/blue.png"));
    QVector<QVariant> tables = manyTables(4);
    tables[0] = lobbyTable("1", {QStringLiteral("VK9")});
    tables[3] = lobbyTable("4", {QStringLiteral("DE1"), QStringLiteral("VK9")});
    Lobby lobby(tables);
    QVERIFY(lobby.exposed());
    lobby.paint();
    const int before = lobby.delegate->renderCount();
    QCOMPARE(before, 4);

    // When the picture arrives, rows 0 and 3 are drawn again and show it; 1 and 2 stay.
    QTRY_COMPARE_WITH_TIMEOUT(lobby.delegate->renderCount(), before + 2, 5000);
    QVERIFY(lobby.cached(1) && lobby.cached(2));
    const QImage img = lobby.list->viewport()->grab().toImage();
    const QRect a = Game::layout(lobby.rowRect(0).size()).avatars[0];
    // The layout is in logical pixels and the grabbed image in device pixels, hence the factor.
    // Row 0 starts at the top of the viewport, so no offset is needed, and the centre lies clear
    // of the corner square.
    QCOMPARE(img.pixelColor(a.center() * img.devicePixelRatio()), QColor(0x2050C0));
    tarvola::app::Deployment::instance().set(QStringLiteral("site/root"),
                                             QStringLiteral("http://127.0.0.1:18080"));
}

void tst_Game::paintingQueuesUnknownPlayers()
{
    Lobby lobby(
        {lobbyTable("1", {QStringLiteral("VK10"), QStringLiteral("OK20")}),
         lobbyTable("2", {QStringLiteral("MR30"), QStringLiteral(""), QStringLiteral("MR40")})});
    QVERIFY(lobby.exposed());
    lobby.paint();
    // MR40 is missing because the walk stops at the empty id before it, so a player who is not
    // shown is not looked up.
    QCOMPARE(User::UNKNOWN_USERS, (QSet<QString>{QStringLiteral("VK10"), QStringLiteral("OK20"),
                                                 QStringLiteral("MR30")}));
}

void tst_Game::aTapDispatchesJoinOnTheList()
{
    Lobby lobby(manyTables(5));
    QVERIFY(lobby.exposed());
    // The click goes to the viewport, where a list view receives its mouse events; row 2 holds the
    // id "3".
    QTest::mouseClick(lobby.list->viewport(), Qt::LeftButton, {}, lobby.rowRect(2).center());
    QCOMPARE(lobby.screen.actions.size(), 1);
    const tarvola::testing::SeenAction &a = lobby.screen.actions.first();
    QCOMPARE(a.type, TarvEvent::ACTION);
    QCOMPARE(a.event, TarvEvent::JOIN);
    QCOMPARE(a.arg, std::optional<QString>(QStringLiteral("3")));
    QVERIFY(a.bubbles);
    // The event starts at the list itself and reaches the screen by bubbling, not by being sent
    // there.
    QCOMPARE(a.firstTarget, lobby.list);
    // The game screen stores the selected row as INDEX.
    QCOMPARE(lobby.list->currentIndex().row(), 2);
}

void tst_Game::aTapOnARowWithoutIdDoesNothing()
{
    // Row 0 has a player but no id to join with, and row 1 has no record at all; neither click may
    // send an action.
    Lobby lobby({QVariant(QVariantMap{{"players", QStringList{"VK1"}}}), QVariant()});
    QVERIFY(lobby.exposed());
    QTest::mouseClick(lobby.list->viewport(), Qt::LeftButton, {}, lobby.rowRect(0).center());
    QTest::mouseClick(lobby.list->viewport(), Qt::LeftButton, {}, lobby.rowRect(1).center());
    QCOMPARE(lobby.screen.actions.size(), 0);
}

QTEST_MAIN(tst_Game)
#include "tst_Game.moc"
