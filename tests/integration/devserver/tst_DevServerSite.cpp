// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Credentials.h"
#include "DevServer.h"
#include "HttpReply.h"
#include "ScriptedClient.h"
#include "ServerConfig.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace tarvola;
using testing::httpRequest;

// Starts one DevServer inside the test process and checks its site pages over real HTTP. The tests
// share that server and its configuration, so initTestCase must succeed before a data method reads
// either of them. Most tests send one request through url() and check the status first, then the
// JSON or image body. The escaping test also signs in through the game port, because the name it
// looks for on the site has to arrive that way.
class tst_DevServerSite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pictures_data();
    void pictures();
    void directory_data();
    void directory();
    void leaderboard();
    void leaderboardOfOnePlayer_data();
    void leaderboardOfOnePlayer();
    void dailyDeals();
    void cardHistory_data();
    void cardHistory();
    void pages_data();
    void pages();
    void playerPageEscapesTheName();

private:
    QUrl url(const QString &pathAndQuery) const
    {
        // The port is read from the running server because the configured one is 0; the server
        // must therefore be started before a URL is built.
        return QUrl(
            QStringLiteral("http://127.0.0.1:%1%2").arg(_server->sitePort()).arg(pathAndQuery));
    }

    // Declared before _server, so it is destroyed after it. The data methods read it too, for the
    // domain and the cookies the server was started with.
    devserver::ServerConfig _config;
    std::unique_ptr<devserver::DevServer> _server;
};

void tst_DevServerSite::initTestCase()
{
    // An empty string from load means success; otherwise the comparison prints the message. A
    // failure in initTestCase makes Qt Test skip the test methods, so none of them runs against a
    // null _server.
    QCOMPARE(_config.load(qEnvironmentVariable("TARVOLA_CONFIG")), QString());
    // Port 0 lets the system choose a free port, so test programs can run side by side. These
    // overrides must stand before the server is constructed from _config.
    _config.gamePorts = {0};
    _config.sitePort = 0;
    // A fixed seed keeps the generated data the same from run to run.
    _config.seed = 5;
    _config.botDelayMs = 0;
    _server = std::make_unique<devserver::DevServer>(_config);
    QString error;
    QVERIFY2(_server->start(&error), qPrintable(error));
}

// Rows vary one thing at a time against the two good requests at the top: a picture needs both the
// cookie pair and the site's own Referer, otherwise 403. A missing picture is 404, and is tested
// with good headers so that the 403 checks cannot hide it.
void tst_DevServerSite::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("referer");
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<int>("status");
    const QByteArray site = "http://" + _config.value(QStringLiteral("site/domain")).toUtf8();
    const QByteArray pair =
        "tarv_id=" + _config.value(QStringLiteral("avatar/cookie_id")).toUtf8() +
        "; tarv_auth=" + _config.value(QStringLiteral("avatar/cookie_auth")).toUtf8();
    const QString thumb = QStringLiteral("/img.php?p=anna.png");
    const QString file = QStringLiteral("/sites/default/files/pictures/boris.png");
    QTest::newRow("thumbnail with the cookie pair and the site's Referer")
        << thumb << site << pair << 200;
    QTest::newRow("picture file with the cookie pair and the site's Referer")
        << file << site << pair << 200;
    QTest::newRow("without cookies") << thumb << site << QByteArray() << 403;
    QTest::newRow("without a Referer") << file << QByteArray() << pair << 403;
    QTest::newRow("with another site's Referer")
        << file << QByteArray("http://vk.test") << pair << 403;
    // The replacement changes only the first digit of the token, so the row relies on a configured
    // token that starts with 5. With another first character the pair would stay valid and the
    // answer would be 200. The copy is needed because replace edits in place and pair is const.
    QTest::newRow("with a wrong token in the pair")
        << thumb << site << QByteArray(pair).replace("tarv_auth=5", "tarv_auth=6") << 403;
    // Cutting at the semicolon leaves just the tarv_id part.
    QTest::newRow("with only the id of the pair")
        << thumb << site << pair.left(pair.indexOf(';')) << 403;
    QTest::newRow("a file nobody's avatar names")
        << QStringLiteral("/img.php?p=zed.png") << site << pair << 404;
    // The headers are good here, so only the path can be the reason for refusal: climbing out with
    // .. must give 404 and not a file.
    QTest::newRow("a path out of the folder")
        << QStringLiteral("/sites/default/files/pictures/../../../etc/passwd") << site << pair
        << 404;
}

void tst_DevServerSite::pictures()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, referer);
    QFETCH(QByteArray, cookie);
    QFETCH(int, status);
    QList<QPair<QByteArray, QByteArray>> headers;
    // An empty column means the header is left out altogether, not sent with an empty value.
    if (!referer.isEmpty())
        headers << qMakePair(QByteArray("Referer"), referer);
    if (!cookie.isEmpty())
        headers << qMakePair(QByteArray("Cookie"), cookie);
    const testing::HttpReply reply = httpRequest(url(path), nullptr, headers);
    QCOMPARE(reply.status, status);
    if (status == 200) {
        QCOMPARE(reply.contentType, QByteArray("image/png"));
        // Decoding the body proves that it is a real PNG; the content type alone would also pass
        // for an empty or broken body.
        QVERIFY(!QImage::fromData(reply.body, "PNG").isNull());
    }
}

// The ids column holds the raw text of the form field, normally a JSON list; expected holds the
// IDs that must come back, in reply order.
void tst_DevServerSite::directory_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first request, without ids") << QString() << QStringList();
    QTest::newRow("a demo account and a bot")
        << "[\"DE1000101\",\"GC3000001\"]" << QStringList{"DE1000101", "GC3000001"};
    QTest::newRow("unknown ids are left out")
        << "[\"VK1\",\"DE1000102\"]" << QStringList{"DE1000102"};
    // Text that does not parse as a list still gets status 200 and an empty array, the same as no
    // ids at all.
    QTest::newRow("ids that are no JSON list") << "DE1000101" << QStringList();
}

void tst_DevServerSite::directory()
{
    QFETCH(QString, ids);
    QFETCH(QStringList, expected);
    QList<QPair<QByteArray, QString>> fields{{"id", QStringLiteral("DE1000101")},
                                             {"auth", QString(32, QLatin1Char('a'))}};
    // The row without ids sends no such field, which is how a first request looks.
    if (!ids.isEmpty())
        fields << qMakePair(QByteArray("ids"), ids);
    const QByteArray body = testing::formBody(fields);
    const testing::HttpReply reply = httpRequest(url(QStringLiteral("/user-json.php")), &body);
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json().isArray());
    QStringList got;
    for (const QJsonValue &v : reply.json().array()) {
        const QJsonObject r = v.toObject();
        got << r.value(QStringLiteral("ID")).toString();
        // Only the presence of the keys is checked, so a null value would pass. Giving the key as
        // the message shows which one is missing.
        for (const char *key : {"FIRST", "AVATAR", "FEMALE", "MONEY", "NICE", "GREEN", "RED"})
            QVERIFY2(r.contains(QLatin1String(key)), key);
    }
    // The list comparison covers order and omissions together: for VK1 and DE1000102 the reply
    // must hold exactly DE1000102.
    QCOMPARE(got, expected);
}

void tst_DevServerSite::leaderboard()
{
    const testing::HttpReply reply = httpRequest(url(QStringLiteral("/top-json.php")));
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().object().value(QStringLiteral("data")).toArray();
    // With fewer rows the order check below would prove little.
    QVERIFY(rows.size() >= 3);
    // The largest value lets the first row pass whatever its points are.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        // Positions count from 1 without gaps, so players with equal points still get different
        // positions.
        QCOMPARE(row.value(QStringLiteral("pos")).toInt(), i + 1);
        for (const char *key :
             {"id", "name", "city", "avatar", "female", "online", "medals", "money"})
            QVERIFY2(row.contains(QLatin1String(key)), key);
        const qint64 points = row.value(QStringLiteral("points")).toInteger();
        QVERIFY(points <= previous);
        previous = points;
    }
}

void tst_DevServerSite::leaderboardOfOnePlayer_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("rows");
    QTest::newRow("a demo account") << "DE1000103" << 1;
    QTest::newRow("a bot") << "MR3000004" << 1;
    QTest::newRow("an unknown id") << "VK999" << 0;
}

// An unknown id is not an error: the status stays 200 and the data array is empty.
void tst_DevServerSite::leaderboardOfOnePlayer()
{
    QFETCH(QString, id);
    QFETCH(int, rows);
    // The query begins with an empty item before &id=, and the server must still find the id after
    // it.
    const testing::HttpReply reply = httpRequest(url(QStringLiteral("/top-json.php?&id=") + id));
    QCOMPARE(reply.status, 200);
    const QJsonArray data = reply.json().object().value(QStringLiteral("data")).toArray();
    QCOMPARE(data.size(), rows);
    if (rows)
        QCOMPARE(data.first().toObject().value(QStringLiteral("id")).toString(), id);
}

// A player's own deals from the archive of hands played here, as the daily list gives them.
void tst_DevServerSite::cardHistory_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("a player of the day's deals") << true;
    QTest::newRow("an unknown id") << false;
}

void tst_DevServerSite::cardHistory()
{
    QFETCH(bool, known);
    // The daily list is fetched first to get an id that surely has a deal in the archive, so the
    // test needs no fixed player.
    const QJsonArray daily = httpRequest(url(QStringLiteral("/mis-json.php")))
                                 .json()
                                 .object()
                                 .value(QStringLiteral("data"))
                                 .toArray();
    QVERIFY(!daily.isEmpty());
    // Takes the second of the three ids in the first deal, which shows that a player is found in a
    // seat other than the first.
    const QString id =
        known ? daily.first().toObject().value(QStringLiteral("id")).toArray().at(1).toString()
              : QStringLiteral("VK999");
    const testing::HttpReply reply = httpRequest(url(QStringLiteral("/cards-json.php?id=") + id));
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().object().value(QStringLiteral("data")).toArray();
    // Works both ways: a known player must have rows and an unknown one must have none.
    QCOMPARE(rows.isEmpty(), !known);
    int previous = std::numeric_limits<int>::max();
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        QVERIFY(row.value(QStringLiteral("id")).toArray().contains(id));
        QVERIFY(row.value(QStringLiteral("cards")).toObject().contains(id));
        const int rid = row.value(QStringLiteral("rid")).toInt();
        // The comparison is strict, so a deal listed twice fails as well.
        QVERIFY(rid < previous); // newest first
        previous = rid;
    }
    // The player took part in the first deal of the day's list, so his own newest row must be that
    // same deal, field for field. The guard keeps first() away from the empty list of the unknown
    // id.
    if (known)
        QCOMPARE(rows.first().toObject(), daily.first().toObject());
}

// Checks that every deal adds up: three hands of 10 cards and a talon of 2 make 32 cards, and the
// tricks and money agree with each other.
void tst_DevServerSite::dailyDeals()
{
    const testing::HttpReply reply = httpRequest(url(QStringLiteral("/mis-json.php")));
    QCOMPARE(reply.status, 200);
    const QJsonArray rows = reply.json().object().value(QStringLiteral("data")).toArray();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        QVERIFY(row.contains(QStringLiteral("rid")));
        QVERIFY(!row.value(QStringLiteral("day")).toString().isEmpty());
        // These arrays run in parallel, one entry per player.
        for (const char *key : {"id", "name", "bid", "trix", "money", "pos", "avatar"})
            QCOMPARE(row.value(QLatin1String(key)).toArray().size(), 3);
        const QJsonObject cards = row.value(QStringLiteral("cards")).toObject();
        QCOMPARE(cards.value(QStringLiteral("TALON")).toArray().size(), 2);
        const QJsonArray tricks = cards.value(QStringLiteral("TRIX")).toArray();
        QCOMPARE(tricks.size(), 10);
        QCOMPARE(cards.value(QStringLiteral("WINNER")).toArray().size(), tricks.size());
        int taken = 0;
        const QJsonArray ids = row.value(QStringLiteral("id")).toArray();
        // Counts the winners that are one of the three players; another value in WINNER adds
        // nothing. The sum of trix must match, so trix of 6, 3 and 1 needs 10 winners from ids.
        for (const QJsonValue &w : cards.value(QStringLiteral("WINNER")).toArray())
            taken += ids.contains(w) ? 1 : 0;
        int trix = 0;
        for (const QJsonValue &t : row.value(QStringLiteral("trix")).toArray())
            trix += t.toInt();
        QCOMPARE(trix, taken);
        qint64 money = 0;
        for (const QJsonValue &m : row.value(QStringLiteral("money")).toArray())
            money += m.toInteger();
        // What one player wins the others lose, as in 5, -2 and -3.
        QCOMPARE(money, 0);
        // The dealt hands are stored under the players' ids, next to the fixed keys TALON, TRIX
        // and WINNER.
        for (const QJsonValue &id : ids)
            QCOMPARE(cards.value(id.toString()).toArray().size(), 10);
    }
}

void tst_DevServerSite::pages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("registration page") << "/user/register" << 200;
    QTest::newRow("a player's page by id") << "/DE1000101" << 200;
    QTest::newRow("a player's page by query") << "/user.php?id=GG3000002" << 200;
    QTest::newRow("an unknown player") << "/DE404" << 404;
    QTest::newRow("an unknown path") << "/nowhere.php" << 404;
    // pages() sends no body, so this is a GET, and the sign-in address must refuse the method with
    // 405 rather than claim not to exist.
    QTest::newRow("sign-in by GET") << "/auth-json.php" << 405;
}

void tst_DevServerSite::pages()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    const testing::HttpReply reply = httpRequest(url(path));
    QCOMPARE(reply.status, status);
}

void tst_DevServerSite::playerPageEscapesTheName()
{
    // A network player's name comes from his own login record: outside input.
    testing::ScriptedClient client(_server->gamePorts().first());
    QVERIFY(client.connectToServer());
    // The hash is made from the bare number, while the login sends the ID with its VK prefix. The
    // server's own credentials supply it, so the login is accepted without a real network.
    const QString auth = _server->credentials().networkHash(QStringLiteral("31337"));
    client.setIdentity(QStringLiteral("VK31337"), auth);
    client.login(QJsonObject{{QStringLiteral("ID"), QStringLiteral("VK31337")},
                             {QStringLiteral("AUTH"), auth},
                             {QStringLiteral("FIRST"), QStringLiteral("<script>x</script>")}});
    // Waiting for the reply to the login makes sure the server knows the name before the page is
    // requested; without it the two connections would race.
    QVERIFY(client.waitForKey(QStringLiteral("games")) >= 0);
    const testing::HttpReply reply = httpRequest(url(QStringLiteral("/VK31337")));
    QCOMPARE(reply.status, 200);
    QVERIFY(!reply.body.contains("<script>"));
    // The check above would also pass if the page dropped the name, so the escaped form must be
    // there too.
    QVERIFY(reply.body.contains("&lt;script&gt;x&lt;/script&gt;"));
}

QTEST_GUILESS_MAIN(tst_DevServerSite)
#include "tst_DevServerSite.moc"
