// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "renderers/Game.h"
#include "renderers/MultiLine.h"
#include "renderers/RedBlack.h"
#include "renderers/Result.h"
#include "table/Bubble.h"
#include "table/User.h"

#include "FakeSite.h"
#include "KnownPlayers.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "platform/FilteredCollection.h"
#include "platform/Theme.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using tarvola::app::Tarvola;
using tarvola::platform::FilteredCollection;
using tarvola::renderers::Game;
using tarvola::renderers::MultiLine;
using tarvola::renderers::PixmapRow;
using tarvola::renderers::RedBlack;
using tarvola::renderers::Result;
using tarvola::table::Bubble;
using tarvola::table::User;
using tarvola::testing::lobbyTable;

/**
 * The lists as a player sees them, on a phone and on a tablet: the lobby with a dozen tables
 * (full and vacant, site pictures and default ones, standing marks, reputation squares,
 * players the directory does not know yet), the chat in the lobby and at a table, the choices,
 * finished deals and a speech bubble on the felt. Each picture is saved when TARVOLA_GRAB_DIR
 * names a folder.
 */
class tst_RendererLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lobby_data();
    void lobby();
    void chat_data();
    void chat();
    void choices();
    void deals_data();
    void deals();
    void bubble();

private:
    void setDevice(QSize logical);
    void save(const QImage &image, const QString &name);
    tarvola::testing::TestEnvironment _env;
    tarvola::testing::FakeSite _site;
};

namespace {

/** A portrait of our own: a coloured ground, a head and shoulders, like an uploaded photo. */
QByteArray portrait(QColor ground, QColor shirt, QColor hair, QSize size = QSize(180, 240))
{
    // A new QImage has undefined pixels; the gradient below fills the whole rectangle, so no
    // separate clearing is needed.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, ground.lighter(130));
    g.setColorAt(1, ground);
    p.fillRect(img.rect(), g);
    // The shapes are fractions of the size and scale with it. At 180x240 the shoulders start at y
    // 163.2 and are 120 high, so they would end at 283.2; the image edge at 240 cuts off their
    // lower round corners.
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(w * 0.12, h * 0.68, w * 0.76, h * 0.5), w * 0.3, w * 0.3);
    p.setBrush(QColor(0xF1C7A5));
    // The neck runs from y 132 to 170.4 at the default size. It overlaps the head, which ends at
    // 148.8, and the shoulders, which start at 163.2, so no gap shows; the head is drawn over its
    // upper part.
    p.drawRect(QRectF(w * 0.42, h * 0.55, w * 0.16, h * 0.16));
    p.drawEllipse(QRectF(w * 0.28, h * 0.2, w * 0.44, h * 0.42));
    p.setBrush(hair);
    // drawChord() counts in sixteenths of a degree, counter-clockwise from three o'clock, so 0 to
    // 180 * 16 is the upper half. The hair comes last to lie over the head.
    p.drawChord(QRectF(w * 0.26, h * 0.16, w * 0.48, h * 0.3), 0, 180 * 16);
    // Painting has to be finished before the image is encoded.
    p.end();
    return tarvola::testing::pngBytes(img);
}

/** A player the directory knows, named by his id. */
void addUser(const QString &id, const QString &avatar, bool female, const QString &nice, int green,
             int red)
{
    tarvola::testing::addKnownPlayer(id, avatar, female, nice, green, red, id);
}

// Returns a null image when the window is never exposed. QVERIFY returns without a value and so
// cannot be used in this function; the callers check isNull() instead.
QImage grabList(QListView &list)
{
    list.show();
    if (!QTest::qWaitForWindowExposed(&list))
        return {};
    // Lets the layout and paint work queued by showing the list finish before the picture is
    // taken.
    QCoreApplication::processEvents();
    return list.grab().toImage();
}

} // namespace

void tst_RendererLook::initTestCase()
{
    Tarvola::loadFonts();
    qApp->setStyleSheet(tarvola::platform::Theme::styleSheet());
    QVERIFY(_site.listen());
    // The site listens first, then its root goes into the shared deployment settings; lobby()
    // looks up its cache entries under the same root.
    tarvola::app::Deployment::instance().set(QStringLiteral("site/root"), _site.root());
    _site.setReply(QStringLiteral("/pics/anna.png"),
                   portrait(QColor(0x9FC5E8), QColor(0xC2185B), QColor(0x6D3B1E)), 200,
                   "image/png");
    _site.setReply(QStringLiteral("/pics/boris.png"),
                   portrait(QColor(0xB6D7A8), QColor(0x1565C0), QColor(0x222222)), 200,
                   "image/png");
    _site.setReply(QStringLiteral("/pics/vera.png"),
                   portrait(QColor(0xFFE599), QColor(0x00897B), QColor(0xE0A040)), 200,
                   "image/png");
    _site.setReply(QStringLiteral("/pics/gleb.png"),
                   portrait(QColor(0xD5A6BD), QColor(0x424242), QColor(0x8D5524)), 200,
                   "image/png");
}

// The device, the metrics and the style sheet are shared by the whole process. Each test calls
// this before it builds a widget; otherwise it would inherit the screen of the test or data row
// before it.
void tst_RendererLook::setDevice(QSize logical)
{
    tarvola::app::Device::instance().setDensity(160);
    tarvola::app::Device::instance().setScreenSize(logical);
    Tarvola::applyMetrics(Tarvola::computeMetrics(160, logical));
    PixmapRow::setStageSize(QSize());
    // Fetched again after the metrics are applied, so that any size it takes from them is current.
    qApp->setStyleSheet(tarvola::platform::Theme::styleSheet());
}

void tst_RendererLook::save(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("TARVOLA_GRAB_DIR");
    // QVERIFY leaves only save(): a failed write fails the test, but the caller runs on.
    // QImage::save() creates no folders, so the directory has to exist.
    if (!dir.isEmpty())
        QVERIFY(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void tst_RendererLook::lobby_data()
{
    QTest::addColumn<QSize>("screen");
    // Row names double as file names, with blanks turned into underscores:
    // lobby_phone_320x533.png.
    QTest::newRow("lobby phone 320x533") << QSize(320, 533);
    QTest::newRow("lobby tablet 1280x800") << QSize(1280, 800);
}

void tst_RendererLook::lobby()
{
    QFETCH(QSize, screen);
    setDevice(screen);
    // The directory outlives a data row, so the players of the phone run are dropped before the
    // tablet run adds its own.
    User::resetDirectory();
    addUser(QStringLiteral("VK1001"), QStringLiteral("/pics/anna.png"), true, QStringLiteral("t"),
            41, 3);
    addUser(QStringLiteral("DE2002"), QStringLiteral("/pics/boris.png"), false, QString(), 7, 8);
    // An empty avatar path stands for a player without a site picture, so the list mixes both
    // kinds.
    addUser(QStringLiteral("OK3003"), QString(), true, QString(), 12, 30);
    addUser(QStringLiteral("MR4004"), QString(), false, QStringLiteral("f"), 2, 1);
    addUser(QStringLiteral("FB5005"), QStringLiteral("/pics/vera.png"), true, QString(), 70, 30);
    addUser(QStringLiteral("DE6006"), QStringLiteral("/pics/gleb.png"), false, QStringLiteral("t"),
            0, 0);
    addUser(QStringLiteral("VK7007"), QString(), false, QString(), 25, 0);

    FilteredCollection games;
    // The tables seat one, two or three players and have numbers of one to five digits, which
    // tries free seats and wide numbers. VK9999 at table 25 is the one id that was not given to
    // addUser().
    games.resetSource({
        lobbyTable(QStringLiteral("1"), {"VK1001", "DE2002", "OK3003"}),
        lobbyTable(QStringLiteral("2"), {"MR4004", "FB5005"}),
        lobbyTable(QStringLiteral("3"), {"DE6006"}),
        lobbyTable(QStringLiteral("14"), {"VK7007", "VK1001", "FB5005"}),
        lobbyTable(QStringLiteral("25"), {"OK3003", "VK9999"}),
        lobbyTable(QStringLiteral("36"), {"DE2002", "MR4004", "DE6006"}),
        lobbyTable(QStringLiteral("107"), {"VK7007"}),
        lobbyTable(QStringLiteral("118"), {"FB5005", "OK3003", "VK1001"}),
        lobbyTable(QStringLiteral("209"), {"DE6006", "DE2002"}),
        lobbyTable(QStringLiteral("1210"), {"MR4004", "VK7007", "OK3003"}),
        lobbyTable(QStringLiteral("1311"), {"VK1001"}),
        lobbyTable(QStringLiteral("12412"), {"DE2002", "FB5005", "DE6006"}),
    });

    QListView list;
    list.setModel(&games);
    Game *delegate = Game::attach(&list);
    list.resize(screen);
    QSignalSpy loaded(&Tarvola::AVATAR_CACHE(), &tarvola::app::ImageCache::imageLoaded);
    QImage first = grabList(list);
    QVERIFY(!first.isNull());
    // The site pictures arrive after the first paint; the rows showing them redraw by themselves.
    QTRY_VERIFY_WITH_TIMEOUT(Tarvola::AVATAR_CACHE().contains(_site.root() + "/pics/anna.png"),
                             5000);
    QTRY_VERIFY_WITH_TIMEOUT(Tarvola::AVATAR_CACHE().contains(_site.root() + "/pics/boris.png"),
                             5000);
    // A picture in the cache is not yet on the screen; the repaint has to run before the second
    // grab.
    QCoreApplication::processEvents();
    const QImage image = list.grab().toImage();
    QVERIFY(delegate->renderCount() > 0);

    // The first table's first seat shows Anna's picture: not white in the middle of the slot.
    const Game::Layout l = Game::layout(QSize(list.viewport()->width(), PixmapRow::rowHeight()));
    // Seat 0 in a layout computed for a row as wide as the viewport. Row 0 is at the top of the
    // list, so no row offset is added.
    const QRect anna = l.avatars[0];
    // The rectangle is in logical pixels, the image in device pixels. At a ratio of 2 a centre of
    // (40, 30) is read at (80, 60).
    QVERIFY(image.pixelColor(anna.center() * image.devicePixelRatio()) != QColor(Qt::white));
    save(image,
         QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));

    list.scrollToBottom();
    QCoreApplication::processEvents();
    save(list.grab().toImage(),
         QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
             QStringLiteral("_end"));
}

void tst_RendererLook::chat_data()
{
    QTest::addColumn<bool>("inLobby");
    QTest::newRow("chat in lobby") << true;
    QTest::newRow("chat at table") << false;
}

void tst_RendererLook::chat()
{
    QFETCH(bool, inLobby);
    setDevice(QSize(320, 533));
    // This class has no cleanup(), so the flag stays as the last row left it; each row therefore
    // sets it itself.
    MultiLine::IN_LOBBY = inLobby;
    FilteredCollection lines;
    auto line = [](const char *id, const QString &label) {
        QVariantMap m{{QStringLiteral("label"), label}};
        if (id)
            m.insert(QStringLiteral("id"), QString::fromLatin1(id));
        return QVariant(m);
    };
    // The same lines serve both modes: in the lobby the sender's code colours them, at a table the
    // cards do. One line mixes 7♥ with 6♠, and the first has no sender.
    lines.resetSource({
        line(nullptr, QStringLiteral("Добро пожаловать в лобби!")),
        line("VK1001", QStringLiteral("<Анна> Привет всем")),
        line("DE2002", QStringLiteral("<Борис> Кто на пулю до 20? Садитесь за второй стол")),
        line("OK3003", QStringLiteral("<Вера> 7♥ была лишней, надо было играть 6♠")),
        line("MR4004", QStringLiteral("<Глеб> Ку-ку!")),
        line("FB5005", QStringLiteral("<Dana> good game, thanks everyone — see you tomorrow")),
        line("GG6006", QStringLiteral("<Егор> Т♦ и Д♦ на руках, а взяток нет")),
    });
    QListView list;
    list.setModel(&lines);
    MultiLine::attach(&list);
    list.resize(320, 533);
    const QImage image = grabList(list);
    // Only a missing picture fails the test; how the rows look is judged by eye from the saved
    // file.
    QVERIFY(!image.isNull());
    save(image,
         QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void tst_RendererLook::choices()
{
    setDevice(QSize(320, 533));
    FilteredCollection args;
    auto choice = [](const QString &event, const QString &label, bool withArg) {
        QVariantMap m{{QStringLiteral("event"), event}, {QStringLiteral("label"), label}};
        if (withArg)
            m.insert(QStringLiteral("arg"), label);
        return QVariant(m);
    };
    args.resetSource({
        choice(QStringLiteral("BID"), QStringLiteral("6♠"), true),
        choice(QStringLiteral("BID"), QStringLiteral("6♣"), true),
        choice(QStringLiteral("BID"), QStringLiteral("6♦"), true),
        choice(QStringLiteral("BID"), QStringLiteral("6♥"), true),
        choice(QStringLiteral("BID"), QStringLiteral("Пас"), true),
        choice(QStringLiteral("MISERE"), QStringLiteral("Мизер"), false),
        choice(QStringLiteral("BID"), QStringLiteral("10♦"), true),
    });
    QListView list;
    list.setModel(&args);
    RedBlack::attach(&list);
    list.resize(200, 400);
    // Row 2 is 6♦, so the picture shows a red choice as the current row.
    list.setCurrentIndex(args.index(2));
    const QImage image = grabList(list);
    QVERIFY(!image.isNull());
    save(image, QStringLiteral("choices"));
}

void tst_RendererLook::deals_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("deals phone 320x533") << QSize(320, 533);
    QTest::newRow("deals tablet 1280x800") << QSize(1280, 800);
}

void tst_RendererLook::deals()
{
    QFETCH(QSize, screen);
    setDevice(screen);
    // The lists run parallel by seat: in deal 48213 index 0 is VK1001 with the bid "Мизер", 0 in
    // trix and 120 in money. Those last two are QVariantLists, so text can stand among the
    // numbers.
    auto deal = [](int rid, QStringList ids, QStringList names, QStringList bids, QVariantList trix,
                   QVariantList money) {
        return QVariant(QVariantMap{{"rid", rid},
                                    {"id", ids},
                                    {"name", names},
                                    {"bid", bids},
                                    {"trix", trix},
                                    {"money", money}});
    };
    FilteredCollection deals;
    // The third deal has "—" in trix and "н/д" in money in place of numbers. The last record has
    // just rid and a single id, so its row is drawn with the other keys missing.
    deals.resetSource({
        deal(48213, {"VK1001", "DE2002", "OK3003"}, {"Анна", "Борис", "Вера"},
             {"Мизер", "Пас", "Пас"}, {0, 5, 5}, {120, -60, -60}),
        deal(48214, {"MR4004", "FB5005", "DE6006"}, {"Глеб", "Dana Whitfield", "Егор"},
             {"7♥", "Вист", "Пас"}, {7, 3, 0}, {35, -12, 0}),
        deal(48215, {"GG7007", "VK1001", "DE2002"}, {"Жанна", "Анна", "Борис"},
             {"8♠", "Пас", "Вист"}, {6, "—", 4}, {-80, 0, "н/д"}),
        QVariant(QVariantMap{{"rid", 48216}, {"id", QStringList{"VK1001"}}}),
    });
    QListView list;
    list.setModel(&deals);
    Result::attach(&list);
    list.resize(screen);
    const QImage image = grabList(list);
    QVERIFY(!image.isNull());
    save(image,
         QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void tst_RendererLook::bubble()
{
    setDevice(QSize(320, 533));
    QGraphicsScene scene(0, 0, 320, 240);
    // The gradient reaches 220 from the centre and the corners of the scene lie 200 away, so the
    // whole background falls within it.
    QRadialGradient felt(160, 120, 220);
    felt.setColorAt(0, QColor(0x2A8A5C));
    felt.setColorAt(1, QColor(0x165236));
    scene.setBackgroundBrush(felt);
    auto *a = new Bubble;
    auto *b = new Bubble;
    auto *c = new Bubble;
    // addItem() hands each bubble over to the scene, which deletes it at the end.
    scene.addItem(a);
    scene.addItem(b);
    scene.addItem(c);
    a->setPos(40, 30);
    b->setPos(180, 100);
    c->setPos(60, 170);
    // "<", ">" and "&" would be taken for markup if the text were read as HTML.
    a->setText(QStringLiteral("Привет! <Анна> & Co"));
    b->setText(QStringLiteral("7♥ и 8♦"));
    c->setText(QStringLiteral("Ку-ку!\nвторая строка"));
    QGraphicsView view(&scene);
    // Without a frame and scroll bars the 320x240 view matches the scene rectangle, so the picture
    // shows the scene one to one.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(320, 240);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.grab().toImage();
    save(image, QStringLiteral("bubbles"));
}

QTEST_MAIN(tst_RendererLook)
#include "tst_RendererLook.moc"
