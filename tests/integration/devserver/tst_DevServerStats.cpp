// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CommentsPage.h"
#include "Credentials.h"
#include "DevServer.h"
#include "History.h"
#include "HttpReply.h"
#include "Players.h"
#include "ServerConfig.h"
#include "StatsPages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace tarvola;
using devserver::History;
using testing::httpRequest;

namespace {

using Ids = std::array<QString, 3>;

// Builds a finished hand for feeding to History. The arrays are indexed by seat, and declarer is a
// seat number or -1 when there is none.
engine::HandRecord hand(int number, engine::HandKind kind, int declarer,
                        std::optional<engine::Contract> contract, std::array<int, 3> tricks,
                        std::array<long long, 3> money, std::array<const char *, 3> bids = {})
{
    engine::HandRecord r;
    r.number = number;
    r.kind = kind;
    r.declarer = declarer;
    r.contract = contract;
    r.played = true;
    r.tricks = tricks;
    r.money = money;
    // Bids left out by the caller are null pointers, so they are turned into empty text before
    // they are stored.
    for (std::size_t s = 0; s < 3; ++s)
        r.bids[s] = bids[s] ? bids[s] : "";
    return r;
}

// A hand without declarer or contract, whose tricks 4, 3 and 3 make up the full 10. The number
// matters to the game tests: 1 starts a new game.
engine::HandRecord allPass(int number, std::array<long long, 3> money = {})
{
    return hand(number, engine::HandKind::AllPass, -1, std::nullopt, {4, 3, 3}, money);
}

// Strips the chart format down to plain values: a reply {"rows":[{"c":[{"v":"a"},{"v":1}]}]}
// becomes one array holding "a" and 1. A reply without rows gives an empty list, so a caller that
// cares about the difference must check for the key itself.
QList<QJsonArray> cells(const QJsonObject &reply)
{
    QList<QJsonArray> out;
    for (const QJsonValue &row : reply.value(QStringLiteral("rows")).toArray()) {
        QJsonArray values;
        for (const QJsonValue &cell : row.toObject().value(QStringLiteral("c")).toArray())
            values.append(cell.toObject().value(QStringLiteral("v")));
        out.append(values);
    }
    return out;
}

} // namespace

// Checks the statistics at two levels. Some tests feed hand-made records to a History of their own
// and compare its counts or the chart replies built from it; others ask the running server, which
// already has seeded games. The server, the player list and the two bot ids are shared and set up
// once in initTestCase, while each History is local to its test, so rows do not affect one
// another.
class tst_DevServerStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void gameOutcomes_data();
    void gameOutcomes();
    void categories_data();
    void categories();
    void commentsWhenAGameIsOver();
    void escape();
    void seededYear();
    void chartPages_data();
    void chartPages();
    void commentsCookies_data();
    void commentsCookies();

private:
    QUrl url(const QString &pathAndQuery) const
    {
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1%2").arg(_server->sitePort()).arg(pathAndQuery));
    }

    // Declared before _server, so it is destroyed after it.
    devserver::ServerConfig _config;
    std::unique_ptr<devserver::DevServer> _server;
    // A list separate from the server's own, used by the local History objects and for looking up
    // a comment's author.
    devserver::Players _players{7};
    QString _botA, _botB;
};

void tst_DevServerStats::initTestCase()
{
    // An empty string from load means success; a failure here stops the remaining tests from
    // running.
    QCOMPARE(_config.load(qEnvironmentVariable("TARVOLA_CONFIG")), QString());
    // Port 0 takes a free port from the system; url() reads the real one from the server. The
    // settings must be final before the server is constructed.
    _config.gamePorts = {0};
    _config.sitePort = 0;
    _config.seed = 5;
    _config.botDelayMs = 0;
    _server = std::make_unique<devserver::DevServer>(_config);
    QString error;
    QVERIFY2(_server->start(&error), qPrintable(error));
    // Bots are drawn from the same list that the History objects get, so that their records can be
    // found there.
    _botA = _players.takeBot();
    _botB = _players.takeBot();
}

// How a game ends for each of its players, one hand at a time, week by week.
void tst_DevServerStats::gameOutcomes_data()
{
    QTest::addColumn<QList<engine::HandRecord>>("hands");
    QTest::addColumn<QList<Ids>>("seats");
    QTest::addColumn<QList<bool>>("over");
    // Counts of player "DE1" and of the one who took his seat "DE2": completed, interrupted,
    // quit, win; then DE1's winnings and losses.
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");

    const Ids three{"DE1", "X1", "X2"};
    const Ids taken{"DE2", "X1", "X2"};
    // DE1 wins 5 and then 4, so 9 in total, ahead of -6 and -3: one completed game, one win.
    QTest::newRow("a game played to its end, won")
        << QList{allPass(1, {5, -2, -3}), allPass(2, {4, -4, 0})} << QList{three, three}
        << QList{false, true} << QList{1, 0, 0, 1, 9, 0} << QList{0, 0, 0, 0, 0, 0};
    QTest::newRow("a game played to its end, lost")
        << QList{allPass(1, {-5, 2, 3})} << QList{three} << QList{true} << QList{1, 0, 0, 0, 0, 5}
        << QList{0, 0, 0, 0, 0, 0};
    // The top result is shared at 3, and being equal to the best is enough for a win.
    QTest::newRow("a tie at the top wins for both")
        << QList{allPass(1, {3, 3, -6})} << QList{three} << QList{true} << QList{1, 0, 0, 1, 3, 0}
        << QList{0, 0, 0, 0, 0, 0};
    // All three end at 0, which is a tie at the top as well, but a win needs a result above zero.
    QTest::newRow("nobody wins a game without money")
        << QList{allPass(1)} << QList{three} << QList{true} << QList{1, 0, 0, 0, 0, 0}
        << QList{0, 0, 0, 0, 0, 0};
    // A second hand with number 1 tells that a new game began. The first counts as interrupted and
    // gives no win although DE1 was leading, but its 2 still goes into the winnings: 2 + 1 = 3.
    QTest::newRow("a new game before the end interrupts the first")
        << QList{allPass(1, {2, -1, -1}), allPass(1, {1, 0, -1})} << QList{three, three}
        << QList{false, true} << QList{1, 1, 0, 1, 3, 0} << QList{0, 0, 0, 0, 0, 0};
    // The change of player in the seat closes DE1's part with his loss of 2. DE2 starts from zero
    // and is credited with only the 3 he won himself.
    QTest::newRow("someone else in the seat: the player quit")
        << QList{allPass(1, {-2, 1, 1}), allPass(2, {3, -3, 0})} << QList{three, taken}
        << QList{false, true} << QList{0, 0, 1, 0, 0, 2} << QList{1, 0, 0, 1, 3, 0};
    // Money waits for the outcome too: the 2 already won is not in the week's figures yet.
    QTest::newRow("an unfinished game counts nothing yet")
        << QList{allPass(1, {2, -1, -1})} << QList{three} << QList{false} << QList{0, 0, 0, 0, 0, 0}
        << QList{0, 0, 0, 0, 0, 0};
}

void tst_DevServerStats::gameOutcomes()
{
    QFETCH(QList<engine::HandRecord>, hands);
    QFETCH(QList<Ids>, seats);
    QFETCH(QList<bool>, over);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    History history(_players);
    const QDate day(2026, 3, 4);
    // One table name and one day for all hands, so that they follow each other in the same place
    // and fall into the same week.
    for (qsizetype i = 0; i < hands.size(); ++i)
        history.addHand(QStringLiteral("101"), hands[i], seats[i], over[i], day);
    // Reads the six numbers in the order of the first and second columns. A player without a
    // record, or without that week, yields zeros, which is what most rows expect of DE2.
    const auto counts = [&](const QString &id) {
        const History::Record *r = history.find(id);
        const History::Week w = r ? r->weeks.value(History::weekOf(day)) : History::Week{};
        return QList<int>{w.completed, w.interrupted, w.quit, w.win, int(w.won), int(w.lost)};
    };
    QCOMPARE(counts(QStringLiteral("DE1")), first);
    QCOMPARE(counts(QStringLiteral("DE2")), second);
}

// Each row gives one hand, the seat it is looked at from, and the only category and slice in which
// that player's hand may appear.
void tst_DevServerStats::categories_data()
{
    QTest::addColumn<engine::HandRecord>("record");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("slice");

    using engine::Contract;
    using engine::HandKind;
    const Contract seven(7, engine::Trump::Hearts);
    const Contract ten(10, engine::Trump::NoTrump);
    // Seat 0 declares, seat 1 whists and seat 2 passes. Tricks the declarer lacks go to the
    // whister: 6 gives 6, 4 and 0.
    const auto contract = [&](Contract c, int declarerTricks, bool played = true) {
        engine::HandRecord r =
            hand(1, HandKind::Contract, 0, c, {declarerTricks, 10 - declarerTricks, 0}, {},
                 {"", "Вист", "Пас"});
        r.played = played;
        return r;
    };
    // Seat 0 plays the misère and both others whist, so seats 1 and 2 are the catching side.
    const auto misere = [&](int tricks) {
        return hand(1, HandKind::Misere, 0, Contract::misere(), {tricks, 10 - tricks, 0}, {},
                    {"Мизер", "Вист", "Вист"});
    };
    QTest::newRow("seven made") << contract(seven, 7) << 0 << "game"
                                << "Семерная";
    // The slice follows the contract, not the tricks: 8 tricks on a seven is still a seven.
    QTest::newRow("seven made with a trick over") << contract(seven, 8) << 0 << "game"
                                                  << "Семерная";
    // One trick fewer than the contract moves the hand out of the slice of sevens.
    QTest::newRow("seven one short") << contract(seven, 6) << 0 << "game"
                                     << "Недобор";
    QTest::newRow("ten made") << contract(ten, 10) << 0 << "game"
                              << "Десятерная";
    QTest::newRow("a contract nobody whisted counts as made")
        << contract(seven, 7, false) << 0 << "game"
        << "Семерная";
    QTest::newRow("the whister") << contract(seven, 7) << 1 << "pass"
                                 << "Вист";
    QTest::newRow("the passer") << contract(seven, 7) << 2 << "pass"
                                << "Пас";
    // There is no declarer, so the hand goes under pass for a player in any seat.
    QTest::newRow("an all-pass hand") << allPass(1) << 1 << "pass"
                                      << "Распасы";
    QTest::newRow("a clean misère") << misere(0) << 0 << "misere"
                                    << "Чистый";
    QTest::newRow("a misère of one trick") << misere(1) << 0 << "misere"
                                           << "Одна взятка";
    QTest::newRow("a misère of three") << misere(3) << 0 << "misere"
                                       << "Три и больше";
    // Three tricks and five share the last slice.
    QTest::newRow("a misère of five") << misere(5) << 0 << "misere"
                                      << "Три и больше";
    // A single trick taken by the declarer is enough for the defenders' misère to count as caught.
    QTest::newRow("misère caught") << misere(1) << 2 << "catch"
                                   << "Поймали";
    QTest::newRow("misère not caught") << misere(0) << 1 << "catch"
                                       << "Не поймали";
}

void tst_DevServerStats::categories()
{
    QFETCH(engine::HandRecord, record);
    QFETCH(int, seat);
    QFETCH(QString, title);
    QFETCH(QString, slice);
    History history(_players);
    const Ids ids{"DE1", "DE2", "DE3"};
    // The game is not over, and the hand must still be counted: categories grow with every hand,
    // unlike the weekly figures.
    history.addHand(QStringLiteral("7"), record, ids, false, QDate(2026, 1, 5));
    const QString id = ids[std::size_t(seat)];
    const QList<QJsonArray> rows = cells(devserver::StatsPages::stats(history, title, id));
    // Exactly one row with a count of 1, so a hand entered under two slices of the category fails.
    QCOMPARE(rows, QList<QJsonArray>{QJsonArray({slice, 1})});
    // The hand shows in no other category of the player.
    for (const char *other : {"game", "pass", "misere", "catch"}) {
        if (title != QLatin1String(other))
            QVERIFY(
                cells(devserver::StatsPages::stats(history, QLatin1String(other), id)).isEmpty());
    }
}

void tst_DevServerStats::commentsWhenAGameIsOver()
{
    History history(_players);
    const Ids ids{"DE1", _botA, _botB};
    const QDate day(2026, 5, 6);
    // Many games, so that the bots' words of every kind come up.
    for (int g = 0; g < 40; ++g)
        history.addHand(QStringLiteral("5"), allPass(1), ids, true, day);
    const History::Record *about = history.find(QStringLiteral("DE1"));
    QVERIFY(about);
    QVERIFY(!about->comments.isEmpty());
    QSet<int> kinds;
    for (const History::Comment &c : about->comments) {
        QVERIFY(c.author == _botA || c.author == _botB);
        // The comment must carry the author's own sex, not that of the player it is about.
        QCOMPARE(c.female, _players.find(c.author)->female);
        QCOMPARE(c.day, day);
        // Folds the optional verdict into a number: 0 for false, 1 for true and 2 for no verdict.
        kinds.insert(c.nice ? int(*c.nice) : 2);
    }
    // Once this holds, each of the three counts below is at least 1, so the chart must have all
    // three slices.
    QCOMPARE(kinds, (QSet<int>{0, 1, 2}));
    // A player writes nothing himself, and nobody about himself.
    for (const QString &bot : {_botA, _botB}) {
        // A bot may be commented on by the other bot, but not by itself or by the human player.
        for (const History::Comment &c : history.find(bot)->comments)
            QVERIFY(c.author != bot && c.author != QLatin1String("DE1"));
    }
    // The reputation counts the same comments.
    int good = 0, bad = 0, plain = 0;
    for (const History::Comment &c : about->comments)
        (c.nice ? (*c.nice ? good : bad) : plain) += 1;
    QMap<QString, int> slices;
    // Collecting the rows in a map makes the comparison independent of their order.
    for (const QJsonArray &row :
         cells(devserver::StatsPages::reputation(history, QStringLiteral("DE1"))))
        slices.insert(row[0].toString(), row[1].toInt());
    QCOMPARE(slices,
             (QMap<QString, int>{{"приятно", good}, {"неприятно", bad}, {"всё равно", plain}}));
}

void tst_DevServerStats::escape()
{
    // Angle brackets and quotes are replaced, while an ampersand stays as it is, so text that
    // already holds &lt; is not escaped twice.
    QCOMPARE(devserver::CommentsPage::escape(QStringLiteral("a<b>\"c\" & &lt;")),
             QStringLiteral("a&lt;b&gt;&quot;c&quot; & &lt;"));
}

void tst_DevServerStats::seededYear()
{
    // A fresh server has a year of the demo accounts' games to show.
    const History &history = _server->history();
    const History::Record *anna = history.find(QStringLiteral("DE1000101"));
    QVERIFY(anna);
    // The seeded games must be spread over many weeks, or the charts by week would have almost
    // nothing to draw.
    QVERIFY(anna->weeks.size() >= 20);
    QVERIFY(anna->weeks.firstKey() < anna->weeks.lastKey());
    QVERIFY(anna->game.size() >= 2);
    QVERIFY(anna->pass.size() >= 2);
    QVERIFY(!anna->comments.isEmpty());
    for (qsizetype i = 1; i < anna->comments.size(); ++i)
        QVERIFY(anna->comments[i - 1].day >= anna->comments[i].day);
}

// The cells column is the row width of each chart, and someRows tells whether data is expected. An
// unknown title or player still answers 200, with an empty list of rows.
void tst_DevServerStats::chartPages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("someRows");
    const QString anna = QStringLiteral("DE1000101");
    QTest::newRow("game") << "/stats-json.php?title=game&id=" + anna << 2 << true;
    QTest::newRow("pass") << "/stats-json.php?title=pass&id=" + anna << 2 << true;
    QTest::newRow("an unknown title") << "/stats-json.php?title=chess&id=" + anna << 2 << false;
    QTest::newRow("an unknown player") << "/stats-json.php?title=game&id=DE9" << 2 << false;
    QTest::newRow("reputation") << "/rep-json.php?title=nice&id=" + anna << 2 << true;
    QTest::newRow("matches") << "/matches-json.php?id=" + anna << 5 << true;
    QTest::newRow("money") << "/money-json.php?id=" + anna << 4 << true;
    QTest::newRow("money of an unknown player") << "/money-json.php?id=XX" << 4 << false;
}

void tst_DevServerStats::chartPages()
{
    QFETCH(QString, path);
    QFETCH(int, cells);
    QFETCH(bool, someRows);
    const testing::HttpReply reply = httpRequest(url(path));
    QCOMPARE(reply.status, 200);
    // Checked separately because cells() would return an empty list for a missing key too, and the
    // rows that expect no data would pass.
    QVERIFY(reply.json().object().value(QStringLiteral("rows")).isArray());
    // The scope operator is needed: the fetched column named cells hides the function here.
    const QList<QJsonArray> rows = ::cells(reply.json().object());
    QCOMPARE(!rows.isEmpty(), someRows);
    for (const QJsonArray &row : rows) {
        QCOMPARE(row.size(), cells);
        // The first cell is the label and the rest are its numbers, none of them negative.
        QVERIFY(row[0].isString());
        for (qsizetype i = 1; i < row.size(); ++i)
            QVERIFY(row[i].isDouble() && row[i].toDouble() >= 0);
    }
    if (path.startsWith(QLatin1String("/money"))) {
        // The week's leader won at least as much as the player.
        for (const QJsonArray &row : rows)
            QVERIFY(row[1].toDouble() >= row[2].toDouble());
    }
}

void tst_DevServerStats::commentsCookies_data()
{
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("authors");
    const QString anna = QStringLiteral("DE1000101");
    // The token comes from the running server, so it fits whatever configuration was loaded.
    const QByteArray token = _server->credentials().siteToken(anna).toUtf8();
    const QByteArray pair = "tarv_id=" + anna.toUtf8() + "; tarv_auth=" + token;
    // Three outcomes are possible: without the pair the comments come without authors, with a
    // valid pair they come with authors, and with a partial or false pair the request is refused.
    QTest::newRow("no cookies: rows without authors") << QByteArray() << 200 << false;
    QTest::newRow("a signed-in site player") << pair << 200 << true;
    QTest::newRow("the pair the other way round")
        << "tarv_auth=" + token + "; tarv_id=" + anna.toUtf8() << 200 << true;
    // The token belongs to another id, so a token must be checked against the id sent with it.
    QTest::newRow("another player's token")
        << "tarv_id=DE1000102; tarv_auth=" + token << 403 << false;
    // Only the last character differs, which shows that the whole token is compared.
    QTest::newRow("a wrong token")
        << QByteArray(pair).replace(pair.size() - 1, 1, "#") << 403 << false;
    QTest::newRow("only the id") << "tarv_id=" + anna.toUtf8() << 403 << false;
    QTest::newRow("only the token") << "tarv_auth=" + token << 403 << false;
    // Unrelated cookies count as no sign-in at all, not as a failed one.
    QTest::newRow("other cookies only") << QByteArray("lang=ru") << 200 << false;
    // Network players depend on the loaded configuration, so these rows exist only when it enables
    // them.
    if (_server->credentials().networkEnabled()) {
        const QByteArray hash = _server->credentials().networkHash(QStringLiteral("77")).toUtf8();
        QTest::newRow("a network player") << "tarv_id=VK77; tarv_auth=" + hash << 200 << true;
        // The same hash is good for VK77 but not for DE77: the prefix decides how the token is
        // checked.
        QTest::newRow("a network player under another code")
            << "tarv_id=DE77; tarv_auth=" + hash << 403 << false;
    }
}

void tst_DevServerStats::commentsCookies()
{
    QFETCH(QByteArray, cookie);
    QFETCH(int, status);
    QFETCH(bool, authors);
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!cookie.isEmpty())
        headers << qMakePair(QByteArray("Cookie"), cookie);
    const testing::HttpReply reply =
        httpRequest(url("/com-json.php?id=DE1000101"), nullptr, headers);
    QCOMPARE(reply.status, status);
    // A refused request has no rows to look at.
    if (status != 200)
        return;
    const QJsonArray rows = reply.json().object().value(QStringLiteral("data")).toArray();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        // For an anonymous reader the key must be absent, not just empty.
        QCOMPARE(row.contains(QStringLiteral("author")), authors);
        QVERIFY(row.value(QStringLiteral("day")).isString());
        QVERIFY(row.value(QStringLiteral("female")).isBool());
        const QJsonValue nice = row.value(QStringLiteral("nice"));
        // Null is the third kind of comment, one without a verdict.
        QVERIFY(nice.isBool() || nice.isNull());
        const QString about = row.value(QStringLiteral("about")).toString();
        // The text must arrive already escaped, so raw angle brackets or quotes in it are an
        // error.
        QVERIFY(!about.contains(QLatin1Char('<')) && !about.contains(QLatin1Char('"')));
    }
}

QTEST_GUILESS_MAIN(tst_DevServerStats)
#include "tst_DevServerStats.moc"
