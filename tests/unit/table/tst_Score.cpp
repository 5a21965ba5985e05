// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/Score.h"
#include "table/UserDirectory.h"

#include "TestHelpers.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "table/Money.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <limits>

using tarvola::table::Money;
using tarvola::table::Score;

Q_DECLARE_METATYPE(Score::Column)

namespace {

/** What a text of the sheet shows: its plain text and the parts written in bold. */
struct Shown
{
    QString plain;
    QStringList bold;
};

Shown shown(const Score::Text *text)
{
    return {text->plainText(), text->boldParts()};
}

QJsonObject seatRecord(int pos, const QJsonArray &pool, int changed = 0)
{
    return QJsonObject{{"pos", pos}, {"money", 0}, {"pool", pool}, {"changed", changed}};
}

QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

void settle(Score &score)
{
    QTRY_VERIFY(!score.refreshPending());
}

} // namespace

/** The score sheet: what each seat record and the all-pass count make it show. */
class tst_Score : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnText_data();
    void columnText();
    void boldIsDisplayOnly();
    void longColumnWrapsAfterDots_data();
    void longColumnWrapsAfterDots();
    void finished_data();
    void finished();
    void priceLine_data();
    void priceLine();
    void hugePassCountStaysShort();
    void asksForWholeScreen();
    void moneyText_data();
    void moneyText();
    void fontTiers_data();
    void fontTiers();
    void placement_data();
    void placement();
    void upperStacksClearMoneyOnWideSheet();
    void recordWithoutMoneyKeepsSeat();
    void recordsForOtherSeatsIgnored_data();
    void recordsForOtherSeatsIgnored();
    void seatReadAsTheTableReadsIt_data();
    void seatReadAsTheTableReadsIt();
    void wrongTypesNeverCrash_data();
    void wrongTypesNeverCrash();
    void sameUpdateRefreshesNothing();
    void shakeThrowsEveryStack();
    void tapIsReported();
    void namesSayWhoseColumnsTheyAre_data();
    void namesSayWhoseColumnsTheyAre();

private:
    tarvola::testing::TestEnvironment _env;
};

void tst_Score::columnText_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<Score::Column>("column");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QStringList>("bold");

    QTest::newRow("pool with its bit: last entry bold")
        << R"({"pool":[0,4,10,16],"changed":2})" << Score::POOL << "0.4.10.16" << QStringList{"16"};
    QTest::newRow("pool without a bit: nothing bold")
        << R"({"pool":[0,4,10,16]})" << Score::POOL << "0.4.10.16" << QStringList{};
    QTest::newRow("another column's bit leaves the pool plain")
        << R"({"pool":[2,6,10],"changed":1})" << Score::POOL << "2.6.10" << QStringList{};
    QTest::newRow("mountain with its bit")
        << R"({"mount":[0,6],"changed":1})" << Score::MOUNT << "0.6" << QStringList{"6"};
    QTest::newRow("first whist with its bit")
        << R"({"whist1":[0,8,12],"changed":4})" << Score::WHIST1 << "0.8.12" << QStringList{"12"};
    QTest::newRow("second whist with all bits")
        << R"({"whist2":[34],"changed":15})" << Score::WHIST2 << "34" << QStringList{"34"};
    QTest::newRow("empty list: empty text")
        << R"({"mount":[],"changed":1})" << Score::MOUNT << "" << QStringList{};
    QTest::newRow("absent list: empty text")
        << R"({"changed":2})" << Score::POOL << "" << QStringList{};
    QTest::newRow("not a list: empty text")
        << R"({"whist1":"0.8.12","changed":4})" << Score::WHIST1 << "" << QStringList{};
    QTest::newRow("entries that are not numbers are left out")
        << R"({"pool":[0,"4",null,10],"changed":2})" << Score::POOL << "0.10" << QStringList{"10"};
    QTest::newRow("fractions written as sent")
        << R"({"whist2":[0,2.5]})" << Score::WHIST2 << "0.2.5" << QStringList{};
}

void tst_Score::columnText()
{
    QFETCH(QString, record);
    QFETCH(Score::Column, column);
    QFETCH(QString, plain);
    QFETCH(QStringList, bold);

    Score score;
    score.resize(320, 480);
    QJsonObject r = parse(record.toUtf8());
    r["pos"] = Score::LEFT;
    r["money"] = 10;
    score.update(QJsonArray{r}, 0);
    settle(score);

    const Shown text = shown(score.columnText(Score::LEFT, column));
    QCOMPARE(text.plain, plain);
    QCOMPARE(text.bold, bold);
    // The other seats were never written.
    QCOMPARE(shown(score.columnText(Score::YOU, column)).plain, QString());
}

void tst_Score::boldIsDisplayOnly()
{
    Score score;
    score.resize(320, 480);
    QJsonArray users;
    for (int pos : {Score::YOU, Score::LEFT, Score::RIGHT})
        users.append(seatRecord(pos, {0, 4, 10, 16}, Score::POOL));
    score.update(users, 0);
    for (int round = 0; round < 3; ++round) {
        score.refresh();
        score.resize(score.width() + 10, score.height());
        settle(score);
    }
    const Shown text = shown(score.columnText(Score::RIGHT, Score::POOL));
    QCOMPARE(text.plain, QStringLiteral("0.4.10.16"));
    QCOMPARE(text.bold, QStringList{"16"});
    const QList<double> expected{0, 4, 10, 16};
    QCOMPARE(score.seat(Score::RIGHT).pool, std::optional(expected));
    QVERIFY(score.finished());
}

void tst_Score::longColumnWrapsAfterDots_data()
{
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("phone: three even lines")
        << QSize(320, 533) << QStringList{"0.12.16.", "22.34.", "38.40"};
    QTest::newRow("tablet: two even lines")
        << QSize(1280, 800) << QStringList{"0.12.16.22.", "34.38.40"};
}

void tst_Score::longColumnWrapsAfterDots()
{
    QFETCH(QSize, sheet);
    QFETCH(QStringList, lines);

    Score score;
    score.resize(sheet);
    const QJsonObject r{{"pos", Score::LEFT},
                        {"money", 1},
                        {"changed", int(Score::WHIST2)},
                        {"whist2", QJsonArray{0, 12, 16, 22, 34, 38, 40}}};
    score.update(QJsonArray{r}, 0);
    settle(score);
    const Score::Text *text = score.columnText(Score::LEFT, Score::WHIST2);
    QCOMPARE(text->shownLines(), lines);
    QCOMPARE(text->boldParts(), QStringList{"40"});
    QVERIFY(text->height() >= lines.size() * QFontMetricsF(text->plainFont()).height());
}

void tst_Score::finished_data()
{
    QTest::addColumn<QJsonArray>("pools"); // one entry per seat; null for no pool
    QTest::addColumn<bool>("finished");

    QTest::newRow("every pool reached 16")
        << QJsonArray{QJsonArray{0, 16}, QJsonArray{0, 10, 16}, QJsonArray{4, 16}} << true;
    QTest::newRow("a pool above 16 counts")
        << QJsonArray{QJsonArray{0, 18}, QJsonArray{0, 16}, QJsonArray{0, 20}} << true;
    QTest::newRow("one pool short of 16")
        << QJsonArray{QJsonArray{0, 16}, QJsonArray{0, 14}, QJsonArray{0, 16}} << false;
    QTest::newRow("a single entry of 16 is not enough")
        << QJsonArray{QJsonArray{0, 16}, QJsonArray{16}, QJsonArray{0, 16}} << false;
    QTest::newRow("a seat without a pool")
        << QJsonArray{QJsonArray{0, 16}, QJsonArray{0, 16}, QJsonValue()} << false;
    QTest::newRow("16 earlier in the list does not count")
        << QJsonArray{QJsonArray{0, 16}, QJsonArray{16, 10}, QJsonArray{0, 16}} << false;
}

void tst_Score::finished()
{
    QFETCH(QJsonArray, pools);
    QFETCH(bool, finished);

    Score score;
    QVERIFY(!score.finished());
    QJsonArray users;
    for (int pos = 0; pos < Score::SEATS; ++pos) {
        QJsonObject r{{"pos", pos}, {"money", 1}, {"changed", int(Score::POOL)}};
        if (pools.at(pos).isArray())
            r["pool"] = pools.at(pos);
        users.append(r);
    }
    score.update(users, 0);
    QCOMPARE(score.finished(), finished);
    score.refresh();
    QCOMPARE(score.finished(), finished);
}

void tst_Score::priceLine_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QStringList>("bold");

    const QString prefix = QStringLiteral("Цена распасов: ");
    QTest::newRow("no all-pass round: hidden") << 0 << false << "" << QStringList{};
    QTest::newRow("one round: a bold 1") << 1 << true << prefix + "1" << QStringList{"1"};
    QTest::newRow("three rounds: 1 - 2 - bold 3")
        << 3 << true << prefix + "1 - 2 - 3" << QStringList{"3"};
    QTest::newRow("five rounds: every further entry is 3")
        << 5 << true << prefix + "1 - 2 - 3 - 3 - 3" << QStringList{"3"};
    QTest::newRow("a negative count is none") << -2 << false << "" << QStringList{};
}

void tst_Score::priceLine()
{
    QFETCH(int, pass);
    QFETCH(bool, visible);
    QFETCH(QString, plain);
    QFETCH(QStringList, bold);

    Score score;
    score.resize(480, 800);
    score.show();
    score.update({}, pass);
    settle(score);
    Score::Text *line = score.priceText();
    QCOMPARE(line->isVisible(), visible);
    QCOMPARE(shown(line).plain, plain);
    QCOMPARE(shown(line).bold, bold);
    QCOMPARE(line->color(), QColor(0x0000CC));
    QVERIFY(!line->wraps());

    // A later update without a count hides it again.
    score.update({}, 0);
    settle(score);
    QVERIFY(!line->isVisible());
    QVERIFY(line->plainText().isEmpty());
}

void tst_Score::hugePassCountStaysShort()
{
    Score score;
    score.resize(320, 480);
    score.update({}, std::numeric_limits<int>::max());
    settle(score);
    const QString plain = score.priceText()->plainText();
    QVERIFY(plain.startsWith(Score::PRICE_PREFIX));
    QCOMPARE(plain.count(QStringLiteral(" - ")), Score::MAX_SHOWN_ROUNDS - 1);
    QCOMPARE(score.priceText()->boldParts(), QStringList{"3"});
}

void tst_Score::asksForWholeScreen()
{
    auto &device = tarvola::app::Device::instance();
    const QSize screen = device.screenSize();
    const double scale = tarvola::app::Tarvola::SCALE;
    device.setScreenSize({480, 800});
    tarvola::app::Tarvola::SCALE = 1.5;
    const QSize hint = Score().sizeHint();
    device.setScreenSize(screen);
    tarvola::app::Tarvola::SCALE = scale;
    QCOMPARE(hint, QSize(320, 533));
}

void tst_Score::moneyText_data()
{
    QTest::addColumn<QJsonValue>("money");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QStringList>("coins");

    const QColor green(0x006600);
    const QColor red(0xCC0000);
    QTest::newRow("0 is red and shows no coins") << QJsonValue(0) << "0$" << red << QStringList{};
    QTest::newRow("10000 is one top coin")
        << QJsonValue(10000) << "10000$" << green << QStringList{"dollar10000"};
    QTest::newRow("a debt is red without coins")
        << QJsonValue(-25) << "-25$" << red << QStringList{};
    QTest::newRow("1 is green with one coin")
        << QJsonValue(1) << "1$" << green << QStringList{"dollar1"};
    QTest::newRow("a fraction is cut to a whole number")
        << QJsonValue(12.9) << "12$" << green << QStringList{"dollar10", "dollar1", "dollar1"};
    QTest::newRow("money that is not a number counts as 0")
        << QJsonValue("500") << "0$" << red << QStringList{};
}

void tst_Score::moneyText()
{
    QFETCH(QJsonValue, money);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(QStringList, coins);

    Score score;
    score.resize(480, 800);
    score.update(QJsonArray{QJsonObject{{"pos", Score::RIGHT}, {"money", money}}}, 0);
    settle(score);
    const Score::Text *shownMoney = score.moneyText(Score::RIGHT);
    QCOMPARE(shownMoney->plainText(), text);
    QCOMPARE(shownMoney->boldParts(), QStringList{text});
    QCOMPARE(shownMoney->color(), color);
    QStringList shownCoins;
    for (const Money::Coin &coin : score.money(Score::RIGHT)->coins())
        shownCoins << coin.name;
    QCOMPARE(shownCoins, coins);
}

void tst_Score::fontTiers_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("size");

    // The narrow tiers never go below the smallest readable text.
    QTest::newRow("239 wide: 12, not 8") << 239 << 12;
    QTest::newRow("240 wide: 12, not 10") << 240 << 12;
    QTest::newRow("479 wide: 12, not 10") << 479 << 12;
    QTest::newRow("480 wide: 12") << 480 << 12;
    QTest::newRow("640 wide: 18") << 640 << 18;
    QTest::newRow("900 wide: 24") << 900 << 24;
    QTest::newRow("1199 wide: 24") << 1199 << 24;
    QTest::newRow("1200 wide: 36") << 1200 << 36;
}

void tst_Score::fontTiers()
{
    QFETCH(int, width);
    QFETCH(int, size);

    Score score;
    score.resize(width, 600);
    settle(score);
    QCOMPARE(score.fontSize(), size);
    const QList<Score::Text *> &texts = score.texts();
    QCOMPARE(texts.size(), 20); // with the three players' names
    for (const Score::Text *text : texts)
        QCOMPARE(text->plainFont().pixelSize(), size);
    QCOMPARE(score.centerText()->boldParts(), QStringList{"16"});
    QCOMPARE(score.centerText()->plainText(), QStringLiteral("16"));
}

void tst_Score::placement_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QRect>("expected"); // height -1: only x, y and width are fixed

    // A 600 x 960 sheet: w / 12 = 50, h / 12 = 80.
    QTest::newRow("your coins") << "coins0" << QRect(150, 640, 100, 65);
    QTest::newRow("left coins hang w/12 down") << "coins1" << QRect(50, 50, 100, 65);
    QTest::newRow("right coins hang w/12 down") << "coins2" << QRect(450, 50, 100, 65);
    QTest::newRow("your money") << "money0" << QRect(200, 640, 100, -1);
    QTest::newRow("left money") << "money1" << QRect(100, 192, 100, -1);
    QTest::newRow("right money") << "money2" << QRect(400, 192, 100, -1);
    QTest::newRow("your mountain") << "mount0" << QRect(250, 560, 100, -1);
    QTest::newRow("left mountain") << "mount1" << QRect(200, 240, 100, -1);
    QTest::newRow("right mountain") << "mount2" << QRect(300, 240, 100, -1);
    QTest::newRow("your pool") << "pool0" << QRect(300, 720, 100, -1);
    QTest::newRow("left pool") << "pool1" << QRect(100, 480, 100, -1);
    QTest::newRow("right pool") << "pool2" << QRect(400, 480, 100, -1);
    QTest::newRow("your whist toward left") << "whist10" << QRect(100, 880, 200, -1);
    QTest::newRow("your whist toward right") << "whist20" << QRect(300, 880, 200, -1);
    QTest::newRow("left's whist toward right") << "whist11" << QRect(0, 240, 100, -1);
    QTest::newRow("left's whist toward you") << "whist21" << QRect(0, 720, 100, -1);
    QTest::newRow("right's whist toward you") << "whist12" << QRect(500, 720, 100, -1);
    QTest::newRow("right's whist toward left") << "whist22" << QRect(500, 240, 100, -1);
    QTest::newRow("centre number") << "center" << QRect(275, 440, 50, 80);
}

void tst_Score::placement()
{
    QFETCH(QString, element);
    QFETCH(QRect, expected);

    Score score;
    score.resize(600, 960);
    settle(score);
    auto *child = score.findChild<QWidget *>(element);
    QVERIFY(child);
    const QRect got = child->geometry();
    QCOMPARE(got.topLeft(), expected.topLeft());
    QCOMPARE(got.width(), expected.width());
    if (expected.height() >= 0)
        QCOMPARE(got.height(), expected.height());
}

void tst_Score::upperStacksClearMoneyOnWideSheet()
{
    // Landscape tablet: a twelfth of the width down, the stacks would cover the money figures.
    Score score;
    score.resize(1280, 800);
    settle(score);
    for (int pos : {Score::LEFT, Score::RIGHT}) {
        const QRect coins = score.money(pos)->geometry();
        QVERIFY2(coins.bottom() < score.moneyText(pos)->geometry().top(),
                 qPrintable(QStringLiteral("seat %1").arg(pos)));
        QVERIFY(coins.top() >= 0);
    }
}

void tst_Score::recordWithoutMoneyKeepsSeat()
{
    Score score;
    const QJsonObject first{{"pos", 1},
                            {"money", 120},
                            {"changed", 2},
                            {"pool", QJsonArray{0, 2}},
                            {"mount", QJsonArray{4}}};
    score.update(QJsonArray{first}, 2);
    const Score::Seat before = score.seat(1);
    QCOMPARE(before.money, 120);

    score.update(QJsonArray{QJsonObject{{"pos", 1}, {"pool", QJsonArray{0, 2, 8}}}}, 3);
    QCOMPARE(score.seat(1), before);
    QCOMPARE(score.rounds(), 3);
    settle(score);
    QCOMPARE(shown(score.columnText(1, Score::POOL)).plain, QStringLiteral("0.2"));
}

void tst_Score::recordsForOtherSeatsIgnored_data()
{
    QTest::addColumn<QJsonValue>("pos");

    QTest::newRow("seat 3") << QJsonValue(3);
    QTest::newRow("seat -1") << QJsonValue(-1);
    QTest::newRow("seat 2^32") << QJsonValue(4294967296.0);
    QTest::newRow("seat 1e300") << QJsonValue(1e300);
}

void tst_Score::recordsForOtherSeatsIgnored()
{
    QFETCH(QJsonValue, pos);

    Score score;
    QJsonObject r{{"money", 500}, {"pool", QJsonArray{0, 16}}};
    if (!pos.isUndefined())
        r["pos"] = pos;
    score.update(QJsonArray{r}, 0);
    for (int seat = 0; seat < Score::SEATS; ++seat)
        QCOMPARE(score.seat(seat), Score::Seat{});
}

void tst_Score::seatReadAsTheTableReadsIt_data()
{
    // The seat of a record is read as the table reads it, so money and cards never part.
    QTest::addColumn<QJsonValue>("pos");
    QTest::addColumn<int>("seat");

    QTest::newRow("seat 1") << QJsonValue(1) << 1;
    QTest::newRow("seat as text") << QJsonValue("1") << 1;
    QTest::newRow("between seats is cut") << QJsonValue(1.5) << 1;
    QTest::newRow("no seat is seat 0") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("text that is no number is seat 0") << QJsonValue("one") << 0;
}

void tst_Score::seatReadAsTheTableReadsIt()
{
    QFETCH(QJsonValue, pos);
    QFETCH(int, seat);

    Score score;
    QJsonObject r{{"money", 500}};
    if (!pos.isUndefined())
        r["pos"] = pos;
    score.update(QJsonArray{r}, 0);
    for (int s = 0; s < Score::SEATS; ++s)
        QCOMPARE(score.seat(s).money, s == seat ? 500 : 0);
}

void tst_Score::wrongTypesNeverCrash_data()
{
    QTest::addColumn<QString>("users");
    QTest::addColumn<QString>("money"); // what seat 0 shows afterwards

    QTest::newRow("entries that are not records") << R"([1, "x", null, [], true])"
                                                  << "0$";
    QTest::newRow("changed as text") << R"([{"pos":0,"money":5,"changed":"all"}])"
                                     << "5$";
    QTest::newRow("negative changed sets no bit")
        << R"([{"pos":0,"money":5,"changed":-1,"pool":[1]}])"
        << "5$";
    QTest::newRow("lists as records and texts")
        << R"([{"pos":0,"money":7,"mount":{"a":1},"pool":"1.2","whist1":3,"whist2":null}])"
        << "7$";
    QTest::newRow("money as a record") << R"([{"pos":0,"money":{"v":1}}])"
                                       << "0$";
    QTest::newRow("huge money is clamped") << R"([{"pos":0,"money":1e300,"pool":[1e300]}])"
                                           << "9007199254740992$";
    QTest::newRow("huge negative money") << R"([{"pos":0,"money":-1e300}])"
                                         << "-9007199254740992$";
}

void tst_Score::wrongTypesNeverCrash()
{
    QFETCH(QString, users);
    QFETCH(QString, money);

    Score score;
    score.resize(320, 480);
    score.show();
    score.update(QJsonDocument::fromJson(users.toUtf8()).array(), 0);
    settle(score);
    QCOMPARE(score.moneyText(0)->plainText(), money);
    for (Score::Column c : {Score::MOUNT, Score::POOL, Score::WHIST1, Score::WHIST2})
        QVERIFY(shown(score.columnText(0, c)).bold.isEmpty());
    QVERIFY(!score.grab().isNull());
}

void tst_Score::sameUpdateRefreshesNothing()
{
    Score score;
    score.resize(320, 480);
    QJsonArray users;
    for (int pos = 0; pos < Score::SEATS; ++pos)
        users.append(seatRecord(pos, {0, 2 * pos}, Score::POOL));
    score.update(users, 2);
    settle(score);
    score.update(users, 2);
    QVERIFY(!score.refreshPending());
    score.update(users, 3);
    QVERIFY(score.refreshPending());
}

void tst_Score::shakeThrowsEveryStack()
{
    Score score;
    score.resize(480, 800);
    QJsonArray users;
    for (int pos = 0; pos < Score::SEATS; ++pos)
        users.append(QJsonObject{{"pos", pos}, {"money", 111}});
    score.update(users, 0);
    settle(score);
    for (int pos = 0; pos < Score::SEATS; ++pos)
        QTRY_COMPARE(score.money(pos)->animation()->state(), QAbstractAnimation::Stopped);
    score.shake();
    for (int pos = 0; pos < Score::SEATS; ++pos) {
        QCOMPARE(score.money(pos)->animation()->state(), QAbstractAnimation::Running);
        QCOMPARE(score.money(pos)->coins().size(), 3);
    }
}

void tst_Score::tapIsReported()
{
    Score score;
    score.resize(320, 480);
    score.update(QJsonArray{QJsonObject{{"pos", 0}, {"money", 245}}}, 1);
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    settle(score);
    QSignalSpy spy(&score, &Score::tapped);
    // Over a text and over a coin stack alike.
    QTest::mouseClick(&score, Qt::LeftButton, {}, score.moneyText(0)->geometry().center());
    QTest::mouseClick(&score, Qt::LeftButton, {}, score.money(0)->geometry().center());
    QCOMPARE(spy.count(), 2);
}

void tst_Score::namesSayWhoseColumnsTheyAre_data()
{
    QTest::addColumn<int>("pos");
    QTest::newRow("the player: the bottom band") << int(Score::YOU);
    QTest::newRow("left: the left column") << int(Score::LEFT);
    QTest::newRow("right: the right column") << int(Score::RIGHT);
}

void tst_Score::namesSayWhoseColumnsTheyAre()
{
    QFETCH(int, pos);
    tarvola::table::UserDirectory::resetDirectory();
    Score score;
    score.resize(320, 480);
    QJsonObject r = parse(R"({"id":"VK77","money":10,"pool":[0,2]})");
    r["pos"] = pos;
    score.update(QJsonArray{r}, 0);
    settle(score);
    // Unknown to the directory: no name yet.
    QVERIFY(!score.nameText(pos)->isVisibleTo(&score));

    tarvola::table::DirectoryRecord rec;
    rec.id = QStringLiteral("VK77");
    rec.name = QStringLiteral("Борис");
    tarvola::table::UserDirectory::CACHED_USERS.insert(rec.id, rec);
    Q_EMIT tarvola::table::UserDirectory::instance()->usersUpdated();
    settle(score);
    const Score::Text *name = score.nameText(pos);
    QVERIFY(name->isVisibleTo(&score));
    QCOMPARE(shown(name).plain, QStringLiteral("Борис"));
    QVERIFY(name->font().pixelSize() >= int(tarvola::app::Tarvola::MIN_TEXT) ||
            name->plainFont().pixelSize() >= int(tarvola::app::Tarvola::MIN_TEXT));
    const QRect g = name->geometry();
    QVERIFY(score.rect().contains(g));
    if (pos == Score::YOU)
        QVERIFY(g.top() >= 480 * 5 / 6 && g.left() >= 320 / 6 && g.right() <= 320 * 5 / 6);
    else if (pos == Score::LEFT)
        QVERIFY(g.right() < 320 / 6 + 1 && g.top() < 480 / 6);
    else
        QVERIFY(g.left() >= 320 * 5 / 6 - 1 && g.top() < 480 / 6);
    // The other seats stay without names.
    for (int other : {0, 1, 2})
        if (other != pos)
            QVERIFY(!score.nameText(other)->isVisibleTo(&score));
    tarvola::table::UserDirectory::resetDirectory();
}

QTEST_MAIN(tst_Score)
#include "tst_Score.moc"
