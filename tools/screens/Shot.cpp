// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Shot.h"

#include "FakeGameServer.h"
#include "FakeSite.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/PlayerInfo.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"
#include "table/Card.h"
#include "table/User.h"
#include "views/Main.h"

#include <QApplication>
#include <QBuffer>
#include <QJsonDocument>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace tarvola::screens {

using app::Tarvola;

namespace {
// Sets up, drives and tears down one isolated run of the program for a single picture. The
// constructor clears state left by the previous picture, configures the device, starts the local
// server and site, and only then shows a navigator. Much of that state is process-wide, so two
// Shots must not be alive together. Scenes push views through the navigator, or call pushMain()
// first and then send(), which uses the view that pushMain() stored. grab() settles once more
// before it takes the picture.
const QString OWN_ID = QStringLiteral("DE1000042");
// Shared by the stored account and the game screen's player record, so both carry the same value.
const QString AUTH = QString(32, QLatin1Char('a'));

/** The players of the stand-in site: id, name, city, female, picture file ("" for none). */
struct Player
{
    const char *id;
    const char *name;
    const char *city;
    bool female;
    bool picture;
    // Passed on unchanged as the NICE field; the table uses "t", "f" and an empty string.
    const char *nice;
};
// The player with OWN_ID must stay first: storeSignedIn() takes the avatar from PLAYERS[0]. The
// ids used in TableStates are looked for among these records.
const Player PLAYERS[] = {
    {"DE1000042", "Анна", "Сочи", true, true, "t"},
    {"VK7001", "Борис", "Казань", false, true, "t"},
    {"OK9002", "Вера", "Тверь", true, false, ""},
    {"DE1000104", "Глеб", "Омск", false, true, ""},
    {"MR5003", "Дарья", "Пермь", true, true, "t"},
    {"FB6004", "Егор", "Самара", false, false, "f"},
    {"DE1000201", "Жанна", "Псков", true, true, ""},
    {"VK7010", "Зиновий", "Курск", false, true, ""},
    {"OK9011", "Ирина", "Томск", true, true, "t"},
};

QString pictureFile(const Player &p)
{
    return p.picture ? QStringLiteral("matrix-%1.png").arg(QLatin1String(p.id)) : QString();
}

/** A small portrait of our own: head and shoulders in colours that follow from the id. */
QByteArray portrait(const QString &id)
{
    // The seed is fixed, so repeated runs of the same build give a player the same colours.
    const size_t h = qHash(id, 7);
    QImage img(120, 160, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(int(h % 360), 60, 225));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(int((h / 360) % 360), 150, 120));
    // Reaches from y = 100 to 210 in a picture 160 high, so only the upper part shows, as
    // shoulders.
    p.drawEllipse(QRectF(10, 100, 100, 110));
    p.setBrush(QColor::fromHsv(25, 90 + int(h % 60), 235));
    p.drawEllipse(QRectF(32, 30, 56, 70));
    // The remainders keep hue within 0 to 39 and value within 60 to 149; QColor::fromHsv() gives
    // an invalid colour for values out of range.
    p.setBrush(QColor::fromHsv(int((h / 7) % 40), 120, 60 + int(h % 90)));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is a half turn: the upper half of
    // the ellipse, as hair.
    p.drawChord(QRectF(30, 24, 60, 50), 0, 180 * 16);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}
} // namespace

QString Shot::ownId()
{
    return OWN_ID;
}

// Keeps the table's order and leaves out the signed-in player, so nine entries give eight ids.
QStringList Shot::playerIds()
{
    QStringList ids;
    for (const Player &p : PLAYERS)
        if (QLatin1String(p.id) != OWN_ID)
            ids << QLatin1String(p.id);
    return ids;
}

Shot::Shot(const MatrixDevice &device, const QString &locale)
    : _device(device), _locale(locale), _server(std::make_unique<testing::FakeGameServer>()),
      _site(std::make_unique<testing::FakeSite>())
{
    // The folder belongs to this Shot and is removed with it, so nothing stored for one picture
    // reaches the next.
    qputenv("TARVOLA_DATA_DIR", _data.path().toUtf8());
    Tarvola::resetServices();
    table::User::resetDirectory();
    // These are statics that outlive a Shot; without the resets a card or turn from the last scene
    // could show in this one.
    table::Card::EVENT.reset();
    table::Card::ALLOWED.reset();
    table::Card::MYTURN = false;
    Tarvola::VIEWING_PROFILE = false;
    app::Device &d = app::Device::instance();
    // Clears the previous device's settings before the new options are applied.
    d.reset();
    d.configure(device.options());
    // Comes before the font is set, because the font size is read from a static value of Tarvola.
    Tarvola::applyMetrics(Tarvola::computeMetrics(device.density, device.screen));
    qApp->setStyleSheet(platform::Theme::styleSheet());
    qApp->setFont(Tarvola::font(int(Tarvola::FONT_SIZE)));

    // Nothing of a picture may come from outside: the stand-ins answer for the site and server.
    _server->listen();
    _site->listen();
    serveSite();
    app::Deployment &dep = app::Deployment::instance();
    dep.set(QStringLiteral("site/root"), _site->root());
    dep.set(QStringLiteral("game/host"), QStringLiteral("127.0.0.1"));
    dep.set(QStringLiteral("game/ports"), QString::number(_server->port()));

    Tarvola::SO().setValue(QStringLiteral("LOCALE"), locale);
    Tarvola::texts().setLocaleChain({locale});

    // Created last, so that views pushed into it find device, addresses and language already in
    // place.
    _nav = std::make_unique<platform::Navigator>();
    _nav->resize(d.logicalSize());
    _nav->show();
    (void)QTest::qWaitForWindowExposed(_nav.get());
}

Shot::~Shot()
{
    // Members would be destroyed only after this body, so the navigator is released by hand: its
    // views must be gone before the directory and services they use are reset.
    _nav.reset();
    table::User::resetDirectory();
    Tarvola::resetServices();
}

bool Shot::isTablet() const
{
    return Tarvola::IS_TABLET;
}

// Prepares one reply with all players and a PNG for each one with a picture. The AVATAR field and
// the picture's path use the same file name, so they cannot drift apart; a player without a
// picture gets an empty AVATAR and no PNG.
void Shot::serveSite()
{
    QJsonArray records;
    for (const Player &p : PLAYERS) {
        const QString file = pictureFile(p);
        records.append(QJsonObject{{QStringLiteral("ID"), QLatin1String(p.id)},
                                   {QStringLiteral("FIRST"), QString::fromUtf8(p.name)},
                                   {QStringLiteral("AVATAR"), file},
                                   {QStringLiteral("FEMALE"), p.female},
                                   {QStringLiteral("CITY"), QString::fromUtf8(p.city)},
                                   {QStringLiteral("MONEY"), 1200},
                                   {QStringLiteral("NICE"), QLatin1String(p.nice)},
                                   {QStringLiteral("GREEN"), 14},
                                   {QStringLiteral("RED"), 2}});
        if (!file.isEmpty())
            _site->setReply(QStringLiteral("/sites/default/files/pictures/") + file,
                            portrait(QLatin1String(p.id)), 200, "image/png");
    }
    _site->setReply(QStringLiteral("/user-json.php"), QJsonDocument(records).toJson());
}

void Shot::settle()
{
    // Gives a transition that has not started yet time to begin; otherwise isAnimating() could be
    // false too early. The wait for its end gives up after three seconds without failing, and the
    // last pause lets late layouts run.
    QTest::qWait(60);
    (void)QTest::qWaitFor([this] { return !_nav->isAnimating(); }, 3000);
    QTest::qWait(60);
}

QImage Shot::grab()
{
    settle();
    // In device pixels when the program runs at the device's scale (as scripts/screens runs it).
    return _nav->grab().toImage();
}

void Shot::storeSignedIn()
{
    const QJsonObject record{{QStringLiteral("ID"), OWN_ID},
                             {QStringLiteral("AUTH"), AUTH},
                             {QStringLiteral("FIRST"), QStringLiteral("Анна")},
                             {QStringLiteral("LAST"), QStringLiteral("Кольцова")},
                             {QStringLiteral("FEMALE"), true},
                             // A site picture, so the avatar screens show a loaded one.
                             {QStringLiteral("AVATAR"), pictureFile(PLAYERS[0])},
                             {QStringLiteral("CITY"), QStringLiteral("Сочи")}};
    Tarvola::SO().setValue(QStringLiteral("DE"), record);
}

// The player record goes in with the push, so this works without storeSignedIn(). The waits have
// time limits and their results are ignored: if the directory stays empty, the view is still
// returned.
views::Main *Shot::pushMain()
{
    app::PlayerInfo info;
    info.record = QJsonObject{{QStringLiteral("ID"), OWN_ID},
                              {QStringLiteral("AUTH"), AUTH},
                              {QStringLiteral("FIRST"), QStringLiteral("Анна")},
                              {QStringLiteral("FEMALE"), true}};
    _nav->push([] { return new views::Main; }, QVariant::fromValue(info), QStringLiteral("Main"));
    _main = static_cast<views::Main *>(_nav->top());
    // The first connection attempt comes with the first tick; no need to wait a second for it.
    _main->handleTimer();
    _server->waitForRequests(1);
    // Drops what the connection itself sent, so that later waits on the server do not count it.
    _server->clearRequests();
    (void)QTest::qWaitFor([] { return !table::User::CACHED_USERS.isEmpty(); }, 5000);
    return _main;
}

void Shot::send(const QJsonObject &message)
{
    // Without an earlier pushMain() the message is silently dropped.
    if (!_main)
        return;
    // The spy must exist before the message goes out, or a quick answer would be missed. After
    // five seconds the scene carries on unhandled or not.
    QSignalSpy handled(_main, &views::Main::messageHandled);
    _server->send(message);
    handled.wait(5000);
}

void Shot::send(const char *json)
{
    // Text that does not parse becomes an empty object, which is still sent.
    send(QJsonDocument::fromJson(QByteArray(json)).object());
}

} // namespace tarvola::screens
