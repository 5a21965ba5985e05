// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/User.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/Sound.h"

#include <QJsonArray>
#include <QTest>
#include <QTimer>

using tarvola::platform::Sound;
using tarvola::table::DirectoryRecord;
using tarvola::table::User;

/** The seat: what one seat record and the directory make it show. */
class tst_User : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void bidFromAgree_data();
    void bidFromAgree();
    void invalidRecordHidesSeat_data();
    void invalidRecordHidesSeat();
    void recordFillsSeat();
    void misereClips_data();
    void misereClips();
    void misereClipOncePerChange();
    void contractPlaysNoClip();
    void shortTrixHides();
    void countdown();
    void countdownBarAndEnd();
    void prevLabels();
    void directoryGivesAvatarAndMarks_data();
    void directoryGivesAvatarAndMarks();
    void unknownIdsAreQueued();
    void layoutSetsFontSize_data();
    void layoutSetsFontSize();

private:
    tarvola::testing::TestEnvironment _env;
};

namespace {
QJsonObject record(const QString &id)
{
    return QJsonObject{{"id", id}};
}
} // namespace

// Runs before every test and every data row. The directory and the clip log are both static, so
// what one row leaves there would be counted in the next.
void tst_User::init()
{
    User::resetDirectory();
    Sound::clearLog();
}

// The rows fix two rules: a filled agree wins over bid while an empty one gives way to it, and the
// colour follows the suit in the text that is shown.
void tst_User::bidFromAgree_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("color");

    QTest::newRow("agree over bid")
        << QJsonObject{{"agree", "7♠"}, {"bid", "Пас"}} << "7♠" << QColor(Qt::black);
    QTest::newRow("empty agree gives bid")
        << QJsonObject{{"agree", ""}, {"bid", "Пас"}} << "Пас" << QColor(Qt::black);
    QTest::newRow("red contract") << QJsonObject{{"bid", "6♥"}} << "6♥" << QColor(0xFF0000);
    // The suit is the third character here, so a colour taken from a fixed second position would
    // fail this row.
    QTest::newRow("ten of diamonds is red")
        << QJsonObject{{"bid", "10♦"}} << "10♦" << QColor(0xFF0000);
    QTest::newRow("misere is black")
        << QJsonObject{{"bid", "Мизер"}} << "Мизер" << QColor(Qt::black);
}

void tst_User::bidFromAgree()
{
    QFETCH(QJsonObject, fields);
    QFETCH(QString, shown);
    QFETCH(QColor, color);
    User seat;
    // The rows leave the id out; without one setData would hide the seat and no bid would be
    // shown.
    fields.insert("id", "VK1001");
    seat.setData(fields);
    QCOMPARE(seat.bid(), shown);
    QCOMPARE(seat.bidColor(), color);
}

// Three ways for a record to be unusable: no record at all, a record without an id, and an id too
// short to name a player.
void tst_User::invalidRecordHidesSeat_data()
{
    QTest::addColumn<std::optional<QJsonObject>>("data");
    QTest::newRow("none") << std::optional<QJsonObject>();
    QTest::newRow("no id") << std::optional<QJsonObject>(QJsonObject{{"ncards", 10}});
    QTest::newRow("one-character id") << std::optional<QJsonObject>(record("V"));
}

void tst_User::invalidRecordHidesSeat()
{
    QFETCH(std::optional<QJsonObject>, data);
    User seat;
    // The seat is filled first, so that the bad record has something to take away: the count and
    // the hand must go along with the visibility.
    QJsonObject full = record("VK1");
    full.insert("ncards", 10);
    full.insert("hand", QJsonArray{"7♠"});
    seat.setData(full);
    QVERIFY(seat.isVisible());
    QCOMPARE(seat.ncards, 10u);
    seat.setData(data);
    QVERIFY(!seat.isVisible());
    QCOMPARE(seat.ncards, 0u);
    QVERIFY(!seat.hand);
}

void tst_User::recordFillsSeat()
{
    User seat;
    // A seat that has had no record carries a one-character id, which as part of a record would
    // count as invalid.
    QCOMPARE(seat.userid(), QStringLiteral("X"));
    // Hidden on purpose, so that the visibility checked below must come from setData.
    seat.hide();
    // The hand is a string instead of a list. It has to read as no hand, while the other fields of
    // the same record still take effect.
    seat.setData(QJsonObject{{"id", "OK77"},
                             {"ncards", 8},
                             {"hand", "not a list"},
                             {"card", "Т♣"},
                             {"dark", 1},
                             {"trix", "[3]"},
                             {"prev", QJsonArray{"7♠", "8♥"}}});
    QVERIFY(seat.isVisible());
    QCOMPARE(seat.userid(), QStringLiteral("OK77"));
    QCOMPARE(seat.ncards, 8u);
    QVERIFY(!seat.hand);
    QCOMPARE(seat.card, std::optional<QString>(QStringLiteral("Т♣")));
    QVERIFY(seat.dark());
    QCOMPARE(seat.trix(), QStringLiteral("[3]"));
    QVERIFY(seat.trixVisible());
    // There are four labels whatever the record holds; two values are padded with empty texts.
    QCOMPARE(seat.prev(), (QStringList{"7♠", "8♥", "", ""}));
    QCOMPARE(seat.prevColor(1), QColor(0xFF0000));

    // Missing fields read as none or 0: the countdown, labels and tricks text go.
    seat.setData(QJsonObject{{"id", "OK77"}, {"dark", 0}});
    QVERIFY(!seat.dark());
    QVERIFY(!seat.trixVisible());
    QCOMPARE(seat.prev(), (QStringList{"", "", "", ""}));
    QVERIFY(!seat.card);
    QVERIFY(!seat.actRunning());
}

// Clips belong to 1 to 10 tricks. The rows for 0 and 11 mark both ends of that range and expect
// silence.
void tst_User::misereClips_data()
{
    QTest::addColumn<QString>("trix");
    QTest::addColumn<QString>("clip");
    QTest::newRow("[0] plays none") << "[0]" << QString();
    const char *clips[] = {"waggon", "perron", "postoj", "tundra", "train"};
    for (int n = 1; n <= 10; ++n) {
        const QString t = QStringLiteral("[%1]").arg(n);
        // The five clips go round twice: n = 5 gives index 4, train, and n = 6 gives index 0,
        // waggon again.
        QTest::newRow(qPrintable(t)) << t << QString::fromLatin1(clips[(n - 1) % 5]);
    }
    QTest::newRow("[11] plays none") << "[11]" << QString();
}

void tst_User::misereClips()
{
    QFETCH(QString, trix);
    QFETCH(QString, clip);
    User seat;
    // The bid goes in before the tricks, because the clip is picked when the tricks text changes
    // and depends on the bid held at that moment.
    seat.setBid(QStringLiteral("Мизер"));
    seat.setTrix(trix);
    QCOMPARE(Sound::log(), clip.isEmpty() ? QStringList() : QStringList{clip});
}

// Records arrive again and again with the same tricks, so a clip must follow a change of the text
// and not each setData.
void tst_User::misereClipOncePerChange()
{
    User seat;
    QJsonObject r{{"id", "VK5"}, {"bid", "Мизер"}, {"trix", "[0]"}};
    seat.setData(r);
    r["trix"] = "[1]";
    seat.setData(r);
    // The same record a second time adds nothing to the log.
    seat.setData(r);
    QCOMPARE(Sound::log(), QStringList{User::WAGGON});
    // Index (6 - 1) % 5 = 0 is the clip of one trick again. It is played once more, so the
    // comparison is with the previous tricks text and not with the previous clip.
    r["trix"] = "[6]";
    seat.setData(r);
    QCOMPARE(Sound::log(), (QStringList{User::WAGGON, User::WAGGON}));
}

void tst_User::contractPlaysNoClip()
{
    User seat;
    seat.setBid(QStringLiteral("6♥"));
    seat.setTrix(QStringLiteral("[1]"));
    // This text merely begins with the misere bid. The whole text has to match before a clip is
    // played.
    seat.setBid(QStringLiteral("Мизерный"));
    seat.setTrix(QStringLiteral("[2]"));
    QVERIFY(Sound::log().isEmpty());
}

void tst_User::shortTrixHides()
{
    User seat;
    seat.setTrix(QStringLiteral("[4]"));
    QVERIFY(seat.trixVisible());
    // One character is too short to be shown, yet the text is stored as it came: hiding the label
    // does not clear the value.
    seat.setTrix(QStringLiteral("4"));
    QVERIFY(!seat.trixVisible());
    QCOMPARE(seat.trix(), QStringLiteral("4"));
}

void tst_User::countdown()
{
    User seat;
    // A height of 120 makes the bar easy to read: the full countdown is 120 seconds, so each
    // second is worth one unit.
    seat.setSize(QSizeF(240, 120));
    QCOMPARE(seat.act(), 120);
    QVERIFY(!seat.actRunning());

    seat.setAct(30);
    QVERIFY(seat.actRunning());
    QCOMPARE(seat.act(), 30);
    QCOMPARE(seat.barHeight(), 0.0); // unchanged until the first tick
    seat.handleActTick();
    // The tick takes 30 down to 29 before the bar is drawn, which gives 120 - 29 = 91.
    QCOMPARE(seat.barHeight(), 120 * (1 - 29.0 / 120));

    // The same value again keeps it running, without a restart.
    seat.setAct(30);
    // A restart would give 91 again; 92 shows that the count went on to 28.
    seat.handleActTick();
    QCOMPARE(seat.barHeight(), 120 * (1 - 28.0 / 120));

    // A different value does restart the count. One tick from 29 leaves 28 and the bar stands at
    // 92 once more.
    seat.setAct(29);
    QCOMPARE(seat.act(), 29);
    seat.handleActTick();
    QCOMPARE(seat.barHeight(), 120 * (1 - 28.0 / 120));

    // Zero stops the timer and empties the bar, but act() keeps the last value that was accepted.
    seat.setAct(0);
    QVERIFY(!seat.actRunning());
    QCOMPARE(seat.barHeight(), 0.0);
    QCOMPARE(seat.act(), 29);

    // The value equals the stored one, but nothing is running, so the count starts again. The
    // equal value is ignored only during a countdown.
    seat.setAct(29);
    seat.handleActTick();
    // 121 lies past the 120 seconds the bar can show. It stops the count just as 0 does and is not
    // stored.
    seat.setAct(121);
    QVERIFY(!seat.actRunning());
    QCOMPARE(seat.barHeight(), 0.0);
    QCOMPARE(seat.act(), 29);
}

void tst_User::countdownBarAndEnd()
{
    User seat;
    seat.setSize(QSizeF(240, 120));
    seat.setAct(3);
    // The timer is found as a child of the seat to check its one-second period. No event loop runs
    // in this test, so it cannot fire between the ticks made by hand.
    QTimer *timer = seat.findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    seat.handleActTick();
    seat.handleActTick();
    // Two of three seconds are gone and one is left, so the bar is 120 - 1 = 119, almost full.
    QCOMPARE(seat.barHeight(), 120 * (1 - 1.0 / 120));
    // The tick that reaches 0 empties the bar instead of filling it to 120, and stops the timer.
    seat.handleActTick();
    QCOMPARE(seat.barHeight(), 0.0);
    QVERIFY(!seat.actRunning());
    // The same value after the end starts it again.
    seat.setAct(3);
    QVERIFY(seat.actRunning());

    // 120 seconds start almost empty.
    seat.setAct(120);
    seat.handleActTick();
    // 119 seconds are left after one tick: 120 - 119 = 1.
    QCOMPARE(seat.barHeight(), 1.0);
}

void tst_User::prevLabels()
{
    User seat;
    const QStringList four{"7♠", "Д♥", "10♦", "Т♣"};
    seat.setPrev(four);
    QCOMPARE(seat.prev(), four);
    QCOMPARE(seat.prevColor(0), QColor(Qt::black));
    QCOMPARE(seat.prevColor(1), QColor(0xFF0000));
    QCOMPARE(seat.prevColor(2), QColor(0xFF0000));
    QCOMPARE(seat.prevColor(3), QColor(Qt::black));
    seat.setPrev(four);
    QCOMPARE(seat.prev(), four);
    // Five values do not fit the four labels. The list is refused as a whole and the labels are
    // cleared, rather than showing the first four.
    seat.setPrev(QStringList{"7♠", "Д♥", "10♦", "Т♣", "8♠"});
    QCOMPARE(seat.prev(), (QStringList{"", "", "", ""}));
    seat.setPrev(QStringList{"8♥"});
    QCOMPARE(seat.prev(), (QStringList{"8♥", "", "", ""}));
    // No list clears the labels, so a seat does not keep those of an earlier record.
    seat.setPrev(std::nullopt);
    QCOMPARE(seat.prev(), (QStringList{"", "", "", ""}));
}

// An empty avatar falls back to a built-in picture chosen by sex. Standing is a text: t gives the
// good mark, f the bad one, and another value such as x gives neither.
void tst_User::directoryGivesAvatarAndMarks_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("female");
    QTest::addColumn<QString>("nice");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("good");
    QTest::addColumn<bool>("bad");

    QTest::newRow("no avatar, man, good standing") << "" << false << "t"
                                                   << ":/avatars/male_happy.svg" << true << false;
    QTest::newRow("no avatar, woman, bad standing")
        << "" << true << "f"
        << ":/avatars/female_happy.svg" << false << true;
    QTest::newRow("site picture, no standing") << "photo_17.jpg" << false << "x"
                                               << "" << false << false;
}

void tst_User::directoryGivesAvatarAndMarks()
{
    QFETCH(QString, avatar);
    QFETCH(bool, female);
    QFETCH(QString, nice);
    QFETCH(QString, picture);
    QFETCH(bool, good);
    QFETCH(bool, bad);
    DirectoryRecord r;
    r.id = QStringLiteral("VK9");
    r.avatar = avatar;
    r.female = female;
    r.nice = nice;
    // The record has to be cached before setUserid, which does the lookup.
    User::CACHED_USERS.insert(r.id, r);

    User seat;
    seat.setUserid(QStringLiteral("VK9"));
    QVERIFY(seat.isVisible());
    QVERIFY(seat.avatar());
    // An avatar source has either a built-in picture or a request. An empty picture therefore
    // means that the file name must appear in the request's address, which is checked next.
    QCOMPARE(seat.avatar()->picture, picture);
    if (picture.isEmpty())
        QVERIFY(seat.avatar()->request.url().toString().endsWith(QStringLiteral("photo_17.jpg")));
    QCOMPARE(seat.goodMarkVisible(), good);
    QCOMPARE(seat.badMarkVisible(), bad);
    // A player found in the directory must not be queued, or he would be asked for without need.
    QVERIFY(User::UNKNOWN_USERS.isEmpty());
}

void tst_User::unknownIdsAreQueued()
{
    User seat;
    seat.setUserid(QStringLiteral("FB123456"));
    QVERIFY(seat.avatar());
    // The address for an FB player is a pattern: the digits after the two-letter prefix take the
    // place of XXX, so the picture needs no directory record.
    const QString fb =
        tarvola::app::Util::FB_AVATAR().replace(QStringLiteral("XXX"), QStringLiteral("123456"));
    QCOMPARE(seat.avatar()->request.url().toString(), fb);
    QVERIFY(!seat.goodMarkVisible() && !seat.badMarkVisible());

    // Anybody else shows the default picture until the directory knows him.
    seat.setUserid(QStringLiteral("MR42"));
    QVERIFY(seat.avatar());
    QCOMPARE(seat.avatar()->picture, tarvola::app::Tarvola::avatarRequest(QString()).picture);
    QVERIFY(!seat.avatar()->picture.isEmpty());
    // Both ids are queued, the FB one too: its picture is known, but its marks are not.
    QCOMPARE(User::UNKNOWN_USERS, (QSet<QString>{"FB123456", "MR42"}));

    // Once the directory knows the player, setting the id again shows the details.
    DirectoryRecord r;
    r.id = QStringLiteral("MR42");
    r.nice = QStringLiteral("t");
    User::CACHED_USERS.insert(r.id, r);
    // The seat already has this id. Setting it again must repeat the lookup, since that is how
    // details that came later reach the seat.
    seat.setUserid(QStringLiteral("MR42"));
    QVERIFY(seat.avatar());
    QVERIFY(seat.goodMarkVisible());
}

// The font is height / 5 with the fraction cut off, but at least 12: 123 / 5 = 24.6 gives 24, 60 /
// 5 gives 12, and 44 / 5 = 8.8 is raised to 12.
void tst_User::layoutSetsFontSize_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("font");
    QTest::newRow("a fifth of the height, rounded down") << QSizeF(300, 123) << 24;
    QTest::newRow("a fifth exactly at the smallest readable size") << QSizeF(150, 60) << 12;
    QTest::newRow("a thin seat keeps the smallest readable size") << QSizeF(150, 44) << 12;
}

void tst_User::layoutSetsFontSize()
{
    QFETCH(QSizeF, size);
    QFETCH(int, font);
    User seat;
    seat.setSize(size);
    QCOMPARE(seat.size(), size);
    QCOMPARE(seat.fontSize(), font);
    // The bounding rectangle may be larger than the seat, but an item that paints outside it
    // leaves traces on the scene, so it must cover the whole size.
    QVERIFY(seat.boundingRect().contains(QRectF(QPointF(0, 0), size)));
}

QTEST_MAIN(tst_User)
#include "tst_User.moc"
