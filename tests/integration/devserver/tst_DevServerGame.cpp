// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Credentials.h"
#include "DevServer.h"
#include "HttpReply.h"
#include "Lobby.h"
#include "ScriptedClient.h"
#include "ServerConfig.h"
#include "TableHost.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <memory>

using namespace tarvola;
using testing::ScriptedClient;

namespace {

// Ranks are the card code without its last character. "10" is the one rank of two characters, so a
// code is split from its end and never at a fixed place.
const QStringList RANKS = {QStringLiteral("7"),  QStringLiteral("8"), QStringLiteral("9"),
                           QStringLiteral("10"), QStringLiteral("В"), QStringLiteral("Д"),
                           QStringLiteral("К"),  QStringLiteral("Т")};
// Each suit sign is a single QChar, so the last character of a card code is the whole suit and can
// be looked up here directly.
const QString SUITS = QStringLiteral("♠♣♦♥");
const QString PASS = QStringLiteral("Пас");
const QString MISERE = QStringLiteral("Мизер");

// Splits the code into rank and suit: "10♥" gives "10" and "♥" and passes, while "X♠" has a known
// suit but no known rank and fails. An empty string fails on its length.
bool isCard(const QString &code)
{
    return code.size() >= 2 && SUITS.contains(code.right(1)) && RANKS.contains(code.chopped(1));
}

// The null QChar returned for an empty code stands for "no suit"; checkTurn relies on this when it
// tests whether a suit was led.
QChar suitOf(const QString &code)
{
    return code.isEmpty() ? QChar() : code.back();
}

/** The place of a call on the bidding ladder (misère between 8 no-trump and 9♠); -1 if none. */
int ladder(const QString &call)
{
    // Levels 6 to 8 with five trumps each fill places 0 to 14, which leaves 15 for misère and
    // moves 9♠ up to 16.
    if (call == MISERE)
        return 15;
    // The order here is the ranking within one level, lowest first: the index is added to the
    // place, so reordering the list would change which call beats which.
    static const QStringList trumps = {QStringLiteral("♠"), QStringLiteral("♣"),
                                       QStringLiteral("♦"), QStringLiteral("♥"),
                                       QStringLiteral("БК")};
    for (int t = 0; t < trumps.size(); ++t) {
        // No-trump is two characters long and the suits one, so the part to cut off is measured
        // from the entry that matched.
        if (!call.endsWith(trumps[t]))
            continue;
        bool ok = false;
        // "10♥" leaves "10", so level is 10 and t is 3. A remainder that is not a number, or a
        // level outside 6 to 10, is no call at all.
        const int level = call.chopped(trumps[t].size()).toInt(&ok);
        if (!ok || level < 6 || level > 10)
            return -1;
        // "6♠" gives 0, "8БК" gives 2 * 5 + 4 = 14, and "9♠" gives 15, which becomes 16 to step
        // over misère. "10♥" gives 23 and so 24.
        const int i = (level - 6) * 5 + t;
        return i >= 15 ? i + 1 : i;
    }
    // A pass, an empty text and "Распасы" end in no trump and land here. As -1 is below the lowest
    // call, callers can take a maximum over seats that have not bid.
    return -1;
}

// A missing key or a value that is not an array gives an empty list, so callers need no check of
// their own. An entry that is not a string stays in the list as an empty text, which keeps the
// count right.
QStringList texts(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray())
        out << v.toString();
    return out;
}

// Used to compare lists without regard to order. Repeats collapse, so a set smaller than its list
// means that something occurred twice.
QSet<QString> setOf(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

/** The seat records of a table message by position. */
std::array<QJsonObject, 3> seatsOf(const QJsonObject &message)
{
    // A position that no record names stays an empty object, and reading a field from it gives an
    // empty value. Records with a missing or out-of-range position are dropped.
    std::array<QJsonObject, 3> seats;
    for (const QJsonValue &v : message.value(QStringLiteral("users")).toArray()) {
        const int pos = v.toObject().value(QStringLiteral("pos")).toInt(-1);
        if (pos >= 0 && pos < 3)
            seats[std::size_t(pos)] = v.toObject();
    }
    return seats;
}

/** What is wrong with a table message as a whole; empty when nothing. */
QString checkTable(const QJsonObject &m, const QString &me, bool watching)
{
    // The checks run from the seats to the loose cards because the later ones need the complete
    // set of visible cards. The first broken rule ends the check and is returned as text for the
    // test's failure message.
    const QJsonArray users = m.value(QStringLiteral("users")).toArray();
    if (users.size() != 3)
        return QStringLiteral("%1 seat records").arg(users.size());
    // Two records for the same seat collapse into one entry here, so the comparison with {0, 1, 2}
    // below catches repeated, missing and out-of-range positions together.
    QSet<int> positions;
    // Shared by the hands, the trick and the table cards, so a card shown in two different places
    // is caught as well as one shown twice in the same hand.
    QSet<QString> seen;
    qint64 money = 0;
    // Returns false both for text that is not a card and for a card already seen; the callers
    // report the two cases with one message.
    const auto addCard = [&seen](const QString &code) {
        if (!isCard(code) || seen.contains(code))
            return false;
        seen.insert(code);
        return true;
    };
    for (const QJsonValue &v : users) {
        const QJsonObject u = v.toObject();
        const int pos = u.value(QStringLiteral("pos")).toInt(-1);
        positions.insert(pos);
        if (u.value(QStringLiteral("id")).toString().size() < 3)
            return QStringLiteral("seat %1 without a player id").arg(pos);
        // A seated player gets the table turned so that he sits at position 0, and checkTurn reads
        // his hand and bid from there. A watcher may find anybody at the bottom.
        if (pos == 0 && !watching && u.value(QStringLiteral("id")).toString() != me)
            return QStringLiteral("the bottom seat is not the player's");
        if (pos == 0 && !watching && u.value(QStringLiteral("ncards")).toInt() > 0)
            return QStringLiteral("the player's own hand is face down");
        for (const QString &code : texts(u.value(QStringLiteral("hand"))))
            if (!addCard(code))
                return QStringLiteral("hand card %1 invalid or twice").arg(code);
        // The key is absent while the seat has no card in the trick. If it is present it must hold
        // a real card, so an empty text counts as an error.
        if (u.contains(QStringLiteral("card")) &&
            !addCard(u.value(QStringLiteral("card")).toString()))
            return QStringLiteral("trick card invalid or twice");
        const QStringList prev = texts(u.value(QStringLiteral("prev")));
        // A seat may lack this key, but an empty list under it is wrong, as is one of more than
        // four entries.
        if (u.contains(QStringLiteral("prev")) && (prev.isEmpty() || prev.size() > 4))
            return QStringLiteral("prev of %1 entries").arg(prev.size());
        // An empty text is accepted only in a list of exactly two entries. These cards are not
        // added to the visible ones, so they may repeat cards shown elsewhere in the message.
        for (const QString &code : prev)
            if (!isCard(code) && !(prev.size() == 2 && code.isEmpty()))
                return QStringLiteral("prev entry %1").arg(code);
        for (const char *column : {"mount", "pool", "whist1", "whist2"})
            if (!u.value(QLatin1String(column)).isArray())
                return QStringLiteral("no %1 column").arg(QLatin1String(column));
        // Summed over the three seats and compared with zero after the loop: what one player is
        // ahead, the others must be behind.
        money += u.value(QStringLiteral("money")).toInteger();
        const QString trix = u.value(QStringLiteral("trix")).toString();
        if (u.contains(QStringLiteral("trix")) && !(trix.startsWith('[') && trix.endsWith(']')))
            return QStringLiteral("trix %1").arg(trix);
    }
    if (positions != QSet<int>{0, 1, 2})
        return QStringLiteral("positions are not 0, 1 and 2");
    if (money != 0)
        return QStringLiteral("money sums to %1").arg(money);
    // These go through the same set as the seats' cards, so a table card that is also in a hand or
    // in the trick is reported.
    for (const QString &code : texts(m.value(QStringLiteral("table"))))
        if (!addCard(code))
            return QStringLiteral("table card %1").arg(code);
    // Has to come after the hands, the trick and the table are collected, because a card listed as
    // left must not be among those the receiver can see.
    for (const QString &code : texts(m.value(QStringLiteral("left"))))
        if (!isCard(code) || seen.contains(code))
            return QStringLiteral("card left %1 is visible or invalid").arg(code);
    // The two keys tell the roles apart: a watcher's message carries "kib" and never a turn, and a
    // seated player's message never carries "kib".
    if (watching && (!m.contains(QStringLiteral("kib")) || m.contains(QStringLiteral("turn"))))
        return QStringLiteral("a watcher without kib or with a turn");
    if (!watching && m.contains(QStringLiteral("kib")))
        return QStringLiteral("a seated player with kib");
    return {};
}

/**
 * Checks the offered choices against the rules, from what the message shows: calls above the
 * highest one, contracts at or above the bid, the whist answers, the talon, the hand to discard
 * from, and in play the follow-suit and trump rules for the hand being played.
 */
QString checkTurn(const QJsonObject &m)
{
    // Expects a message that checkTable has passed: the seats are read by position without further
    // checks, and the search for the played hand needs cards that are not shown twice.
    const QJsonObject turn = m.value(QStringLiteral("turn")).toObject();
    const QString event = turn.value(QStringLiteral("event")).toString();
    const QStringList args = texts(turn.value(QStringLiteral("args")));
    const auto seats = seatsOf(m);
    // Depending on the stage this is the winning bid, the contract, or a name such as "Распасы"
    // that is no call; ladder() returns -1 for the last.
    const QString title = m.value(QStringLiteral("bid")).toString();
    const QStringList myHand = texts(seats[0].value(QStringLiteral("hand")));
    if (args.isEmpty())
        return QStringLiteral("a turn without choices");
    if (args.size() != setOf(args).size())
        return QStringLiteral("a choice offered twice");

    if (event == QLatin1String("BID")) {
        // Starts below place 0, so with no call made yet even "6♠" counts as higher. Seats that
        // passed or have not spoken add -1 and change nothing.
        int highest = -1;
        for (const QJsonObject &s : seats)
            highest = std::max(highest, ladder(s.value(QStringLiteral("bid")).toString()));
        if (!args.contains(PASS))
            return QStringLiteral("no pass offered");
        const QString mine = seats[0].value(QStringLiteral("bid")).toString();
        // A misère call cannot be raised by the one who made it, so the list must hold the pass
        // and nothing else.
        if (mine == MISERE && args != QStringList{PASS})
            return QStringLiteral("after misère only a pass");
        for (const QString &a : args) {
            if (a == PASS)
                continue;
            // Misère is offered through "aux" and not among these choices, so place 15 is refused
            // here even when it would beat the highest call.
            const int i = ladder(a);
            if (i < 0 || i == 15 || i <= highest)
                return QStringLiteral("call %1 not above %2").arg(a).arg(highest);
        }
        // Misère needs an empty bid at the player's own seat and a highest call below 15: after
        // "8БК" (14) it may still be offered, after "9♠" (16) no more.
        for (const QJsonValue &x : m.value(QStringLiteral("aux")).toArray()) {
            if (x.toObject().value(QStringLiteral("event")) == QLatin1String("MISERE") &&
                (highest >= 15 || !mine.isEmpty()))
                return QStringLiteral("misère offered when it is not a first call");
        }
        return {};
    }
    if (event == QLatin1String("DECLARE")) {
        // The declarer may keep his bid or raise it. With a bid of "7♦" (place 7), "7♥" (8) passes
        // and "7♣" (6) is reported; misère is never a contract to choose here.
        const int bid = ladder(title);
        if (!args.contains(title))
            return QStringLiteral("the bid itself is not offered as contract");
        for (const QString &a : args)
            if (ladder(a) < bid || ladder(a) == 15)
                return QStringLiteral("contract %1 below %2").arg(a, title);
        return {};
    }
    if (event == QLatin1String("DEFEND")) {
        // The largest set of answers there can be. Whist and pass are then required, which leaves
        // half-whist as the only optional one.
        const QSet<QString> allowed = {QStringLiteral("Вист"), PASS, QStringLiteral("Полвиста")};
        if (!allowed.contains(setOf(args)) || !args.contains(PASS) ||
            !args.contains(QStringLiteral("Вист")))
            return QStringLiteral("whist answers %1").arg(args.join(','));
        // The trump is cut off to get the level: "7БК" loses two characters and "6♠" one.
        // Half-whist may be offered at levels 6 and 7 only.
        const int level =
            title.left(title.size() - (title.endsWith(QStringLiteral("БК")) ? 2 : 1)).toInt();
        if (args.contains(QStringLiteral("Полвиста")) && level != 6 && level != 7)
            return QStringLiteral("half-whist at level %1").arg(level);
        return {};
    }
    if (event == QLatin1String("OPEN"))
        return setOf(args) == QSet<QString>{QStringLiteral("Открытые"), QStringLiteral("Закрытые")}
                   ? QString()
                   : QStringLiteral("open or closed: %1").arg(args.join(','));
    // The choices must be exactly the cards that the same message shows on the table, in any
    // order.
    if (event == QLatin1String("TAKE"))
        return setOf(args) == setOf(texts(m.value(QStringLiteral("table"))))
                   ? QString()
                   : QStringLiteral("take offers other cards than the talon");
    // The whole hand must be on offer. Asking for more than ten cards lets both twelve and eleven
    // pass, so the rule also holds when the cards are put away one at a time.
    if (event == QLatin1String("DISCARD"))
        return setOf(args) == setOf(myHand) && myHand.size() > 10
                   ? QString()
                   : QStringLiteral("discard not from the twelve cards");
    if (event != QLatin1String("PLAY"))
        return QStringLiteral("unknown event %1").arg(event);

    // The hand being played: the player's own, or the open hand he plays for.
    int h = -1;
    // A hand matches when it contains every offered card. As no card is visible in two hands, at
    // most one can match; hidden hands have no cards listed and are passed over.
    for (int pos = 0; pos < 3 && h < 0; ++pos) {
        const QSet<QString> hand =
            setOf(texts(seats[std::size_t(pos)].value(QStringLiteral("hand"))));
        if (!hand.isEmpty() && hand.contains(setOf(args)))
            h = pos;
    }
    if (h < 0)
        return QStringLiteral("cards offered from no visible hand");
    const QStringList hand = texts(seats[std::size_t(h)].value(QStringLiteral("hand")));
    // The number of cards already in the trick, which is also how many seats back from the hand
    // being played the leader sits.
    int inTrick = 0;
    for (const QJsonObject &s : seats)
        inTrick += s.contains(QStringLiteral("card")) ? 1 : 0;
    // Stays null when the hand being played leads the trick; the lookups below then allow its full
    // set of cards.
    QChar led;
    const QStringList table = texts(m.value(QStringLiteral("table")));
    // Otherwise the leader is found by counting back: for hand 0 with two cards in the trick, (0 -
    // 2 + 3) % 3 = 1, so seat 1 led. Adding 3 keeps the number from going negative. The talon card
    // is tested first because it sets the suit even for the first seat to play.
    if (title == QStringLiteral("Распасы") && table.size() == 1)
        led = suitOf(table.first()); // a talon card leads the first two all-pass tricks
    else if (inTrick > 0)
        led = suitOf(
            seats[std::size_t((h - inTrick + 3) % 3)].value(QStringLiteral("card")).toString());
    // Stays null for misère, no-trump and all-pass, where no suit can take the place of the one
    // led.
    QChar trump;
    if (ladder(title) >= 0 && title != MISERE && !title.endsWith(QStringLiteral("БК")))
        trump = title.back();
    // A null suit gives an empty list, never the whole hand, so a missing trump falls through to
    // the next rule by itself.
    const auto ofSuit = [&hand](QChar suit) {
        QStringList cards;
        for (const QString &c : hand)
            if (!suit.isNull() && suitOf(c) == suit)
                cards << c;
        return cards;
    };
    // Whoever leads plays any card; the others follow suit, else trump, else anything.
    QStringList expected = led.isNull() ? hand : ofSuit(led);
    // With ♦ led, no ♦ in hand and ♣ as trump, only the clubs may be offered.
    if (expected.isEmpty())
        expected = ofSuit(trump);
    // Reached with neither the led suit nor a trump in hand, or when the deal has no trump.
    if (expected.isEmpty())
        expected = hand;
    return setOf(args) == setOf(expected) ? QString()
                                          : QStringLiteral("play offers %1, the rules allow %2")
                                                .arg(args.join(','), expected.join(','));
}

/** A table of the first "games" list: one with a free seat, or one that is full. */
QString pickTable(const ScriptedClient &client, bool full)
{
    // Returns an empty text when the list has no such table; the callers check for it before they
    // join.
    for (const QJsonObject &m : client.messages()) {
        if (!m.contains(QStringLiteral("games")))
            continue;
        const QJsonObject games = m.value(QStringLiteral("games")).toObject();
        for (auto it = games.begin(); it != games.end(); ++it) {
            // The array holds those sitting at the table, so three entries mean it is full;
            // comparing that with the flag serves both kinds of search.
            if ((it.value().toArray().size() == 3) == full)
                return it.key();
        }
        // Only the first list counts, even if it holds no match, so the choice does not depend on
        // how many updates have arrived since.
        break;
    }
    return {};
}

/** The whole identity record, as the client sends it with LOGIN. */
QJsonObject loginRecord(const QJsonObject &site)
{
    // The site answers with lower-case keys and LOGIN takes upper-case ones, so the values are
    // carried over one by one. The site's record has no last name or device to copy, so these two
    // are fixed.
    return QJsonObject{{QStringLiteral("ID"), site.value(QStringLiteral("id"))},
                       {QStringLiteral("AUTH"), site.value(QStringLiteral("auth"))},
                       {QStringLiteral("FIRST"), site.value(QStringLiteral("first"))},
                       {QStringLiteral("LAST"), QString()},
                       {QStringLiteral("FEMALE"), site.value(QStringLiteral("female"))},
                       {QStringLiteral("AVATAR"), site.value(QStringLiteral("avatar"))},
                       {QStringLiteral("MOBILE"), QStringLiteral("AND 13")}};
}

} // namespace

// Plays against real servers over local sockets, using ScriptedClient in place of the game's
// screens. Qt runs the slots in the order declared, and most share one server, so what one test
// leaves behind (logins, taken seats) is there for the next. Tests that need other limits or an
// empty lobby start a server of their own.
class tst_DevServerGame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt matches a "_data" slot with its test by name and runs the test once for each row it adds.
    void signIn_data();
    void signIn();
    void wholeGameAgainstBots();
    void watcherGetsKib();
    void networkPlayerLogsIn();
    void malformedFrameDropsOnlyItsSender_data();
    void malformedFrameDropsOnlyItsSender();
    void darkSeatWaitsForItsPlayer();
    void lobbyGrowsWithItsPlayers();
    void largeClientFramesAccepted_data();
    void largeClientFramesAccepted();
    void chatCountsCharacters_data();
    void chatCountsCharacters();
    void stalledClientsAreClosed();

private:
    std::unique_ptr<devserver::DevServer>
    makeServer(int moveSeconds, int stallSeconds = devserver::ServerConfig::DEFAULT_STALL_SECONDS);
    QJsonObject siteSignIn(devserver::DevServer &server, const QString &user,
                           const QString &password);
    /** A client logged in as that demo account, its lobby messages received. */
    std::unique_ptr<ScriptedClient> lobbyClient(devserver::DevServer &server, const QString &user);
    // Logs in without the site, with a hash computed from the server's own credentials; null if
    // the connection or the login fails.
    std::unique_ptr<ScriptedClient> networkClient(devserver::DevServer &server, const QString &id,
                                                  const QString &name);

    // The loaded settings all servers here start from. Tests copy it before they change anything,
    // so one test's limits do not reach another.
    devserver::ServerConfig _config;
    std::unique_ptr<devserver::DevServer> _server;
};

std::unique_ptr<devserver::DevServer> tst_DevServerGame::makeServer(int moveSeconds,
                                                                    int stallSeconds)
{
    // A copy, so that the shorter times asked for by a single test stay with that server.
    devserver::ServerConfig config = _config;
    config.moveSeconds = moveSeconds;
    config.stallSeconds = stallSeconds;
    auto server = std::make_unique<devserver::DevServer>(config);
    QString error;
    // QVERIFY returns without a value and so cannot be used in a function that returns a server;
    // qFatal ends the run with the server's own error text instead.
    if (!server->start(&error))
        qFatal("%s", qPrintable(error));
    return server;
}

void tst_DevServerGame::initTestCase()
{
    // Loading reports failure as text, so comparing with an empty string also prints the reason
    // when it fails.
    QCOMPARE(_config.load(qEnvironmentVariable("TARVOLA_CONFIG")), QString());
    // Port 0 lets the system pick a free one, so runs do not collide. The real numbers are known
    // only after the start, which is why the tests ask the server for them.
    _config.gamePorts = {0};
    _config.sitePort = 0;
    // A fixed seed here and fixed bot delays keep runs comparable, and a delay of zero spares the
    // tests the wait.
    _config.seed = 7;
    _config.botDelayMs = 0;
    _server = makeServer(30);
}

QJsonObject tst_DevServerGame::siteSignIn(devserver::DevServer &server, const QString &user,
                                          const QString &password)
{
    const QByteArray body = testing::formBody({{"username", user}, {"password", password}});
    const testing::HttpReply reply = testing::httpRequest(
        QUrl(QStringLiteral("http://127.0.0.1:%1/auth-json.php").arg(server.sitePort())), &body);
    // A reply that holds no JSON object gives an empty one, which the callers see as a record
    // without an id.
    return reply.json().object();
}

std::unique_ptr<ScriptedClient> tst_DevServerGame::lobbyClient(devserver::DevServer &server,
                                                               const QString &user)
{
    // The password comes from the server's configuration, so the demo accounts can change without
    // touching the tests.
    const QJsonObject site =
        siteSignIn(server, user, server.config().value(QStringLiteral("accounts/") + user));
    auto client = std::make_unique<ScriptedClient>(server.gamePorts().first());
    if (!client->connectToServer())
        return nullptr;
    // Has to be set before the login, because send() puts this id and token into the envelope of
    // each frame.
    client->setIdentity(site.value(QStringLiteral("id")).toString(),
                        site.value(QStringLiteral("auth")).toString());
    client->login(loginRecord(site));
    // Waiting for the table list means pickTable can search the messages as soon as this returns.
    if (client->waitForKey(QStringLiteral("games")) < 0)
        return nullptr;
    return client;
}

std::unique_ptr<ScriptedClient> tst_DevServerGame::networkClient(devserver::DevServer &server,
                                                                 const QString &id,
                                                                 const QString &name)
{
    auto client = std::make_unique<ScriptedClient>(server.gamePorts().first());
    if (!client->connectToServer())
        return nullptr;
    // The hash covers the number without its two-letter network prefix: for "VK4242" it is made
    // from "4242".
    client->setIdentity(id, server.credentials().networkHash(id.mid(2)));
    client->login(QJsonObject{{QStringLiteral("ID"), id},
                              {QStringLiteral("AUTH"), server.credentials().networkHash(id.mid(2))},
                              {QStringLiteral("FIRST"), name},
                              {QStringLiteral("FEMALE"), false}});
    // A player who still holds a seat is taken straight to his table and gets "users" instead of
    // the table list, so either one proves that the login was accepted.
    if (client->waitFor([](const QJsonObject &m) {
            return m.contains(QStringLiteral("games")) || m.contains(QStringLiteral("users"));
        }) < 0)
        return nullptr;
    return client;
}

void tst_DevServerGame::signIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("valid");
    const QString anna = _config.value(QStringLiteral("accounts/anna"));
    QTest::newRow("demo account with its password") << "anna" << anna << true;
    QTest::newRow("wrong password") << "anna" << anna + QLatin1Char('x') << false;
    // A password that is right for somebody else: it shows that the check looks at the pair and
    // not just at the password.
    QTest::newRow("another account's password") << "boris" << anna << false;
    QTest::newRow("unknown user") << "nobody" << anna << false;
    QTest::newRow("both fields empty") << ""
                                       << "" << false;
}

void tst_DevServerGame::signIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, valid);
    const QJsonObject reply = siteSignIn(*_server, user, password);
    // All three parts must be there to count as a record. Comparing the result with the expected
    // flag covers both directions: a good sign-in must give a full record, and a bad one must not.
    const bool record = reply.value(QStringLiteral("id")).toString().size() > 2 &&
                        reply.value(QStringLiteral("auth")).toString().size() == 32 &&
                        !reply.value(QStringLiteral("first")).toString().isEmpty();
    QCOMPARE(record, valid);
    if (valid) {
        QVERIFY(reply.value(QStringLiteral("id")).toString().startsWith(QLatin1String("DE")));
        QVERIFY(reply.value(QStringLiteral("female")).isBool());
        QVERIFY(reply.contains(QStringLiteral("avatar")));
    }
}

// Plays one game to its end as a seated player, checking each table message and each offered turn
// on the way, then leaves and looks at what became of the seat.
void tst_DevServerGame::wholeGameAgainstBots()
{
    auto client = lobbyClient(*_server, QStringLiteral("anna"));
    QVERIFY(client);
    const QString table = pickTable(*client, false);
    QVERIFY2(!table.isEmpty(), "no vacant table in the lobby");
    // Taken before JOIN is sent, so the loop below starts with the first message that can belong
    // to the table.
    const int lobbyMessages = int(client->messages().size());
    client->send(QStringLiteral("JOIN"), table);

    // Seeded with a constant so that the answers follow the same sequence of draws on each run.
    QRandomGenerator random(11);
    bool triedIllegal = false;
    bool over = false;
    int turns = 0;
    int hands = 0;
    // "next" is the position of the first message not yet handled. One message is taken per round,
    // in order, so those that arrive together are still checked one after another.
    for (int next = lobbyMessages; !over;) {
        // The test accepts any message, so this returns at once if one is already waiting and
        // fails only after 20 seconds of silence.
        QVERIFY2(client->waitFor([](const QJsonObject &) { return true; }, next, 20000) >= 0,
                 "the server fell silent");
        const QJsonObject m = client->messages()[next++];
        const QString chat =
            m.value(QStringLiteral("chat")).toObject().value(QStringLiteral("str")).toString();
        // These chat lines announce the result of a hand; counting them proves below that at least
        // one was scored.
        if (chat.startsWith(QStringLiteral("Распасы:")) ||
            chat.contains(QStringLiteral(", взяток")) || chat.contains(QStringLiteral("без игры")))
            ++hands;
        if (!m.contains(QStringLiteral("users")))
            continue;
        const QString wrong = checkTable(m, client->id(), false);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The game's end is recognised by the offer of another one among the extra actions, not by
        // the score.
        for (const QJsonValue &aux : m.value(QStringLiteral("aux")).toArray())
            over =
                over || aux.toObject().value(QStringLiteral("event")) == QLatin1String("ONEMORE");
        if (over) {
            for (const QJsonObject &seat : seatsOf(m)) {
                // At the end the last entry of each seat's column must have reached 16, and there
                // must be an earlier entry before it.
                const QJsonArray pool = seat.value(QStringLiteral("pool")).toArray();
                QVERIFY(pool.size() > 1);
                QVERIFY(pool.last().toInt() >= 16);
            }
            break;
        }
        if (!m.contains(QStringLiteral("turn")))
            continue;
        const QString illegal = checkTurn(m);
        QVERIFY2(illegal.isEmpty(),
                 qPrintable(illegal + QString::fromUtf8(QJsonDocument(m).toJson())));
        ++turns;
        const QJsonObject turn = m.value(QStringLiteral("turn")).toObject();
        const QString event = turn.value(QStringLiteral("event")).toString();
        const QStringList args = texts(turn.value(QStringLiteral("args")));

        if (event == QLatin1String("PLAY") && !triedIllegal) {
            // A card the rules do not allow now is refused and the same turn comes again.
            triedIllegal = true;
            // Not a card at all, so it is refused even when the whole hand may be played. If some
            // card in hand is not on offer, that one is sent instead, which tests the rule itself.
            QString card = QStringLiteral("X♠");
            for (const QString &c : texts(seatsOf(m)[0].value(QStringLiteral("hand"))))
                if (!args.contains(c))
                    card = c;
            client->send(event, card);
            const int again = client->waitForKey(QStringLiteral("users"), next);
            QVERIFY(again >= 0);
            // The repeated turn must match the refused one in full, so the server neither played
            // the card nor changed the choices.
            QCOMPARE(client->messages()[again].value(QStringLiteral("turn")).toObject(), turn);
            // Moves past the repeated message. Otherwise the loop would meet the same turn again
            // and answer it a second time.
            next = again + 1;
        }
        // checkTurn has already refused an empty list, so the bound is at least 1.
        QString answer = args[int(random.bounded(args.size()))];
        if (event == QLatin1String("BID")) {
            // Mostly pass, so the bots declare too; sometimes call, rarely misère.
            const bool misere = random.bounded(20) == 0 && m.contains(QStringLiteral("aux"));
            if (misere) {
                // Misère is an event of its own without an argument, so it replaces the BID answer
                // and the round ends here.
                client->send(QStringLiteral("MISERE"));
                continue;
            }
            // Draws 0 to 5 pass, six in ten; the rest make the first call on the list.
            answer = random.bounded(10) < 6 ? PASS : args.first();
        } else if (event == QLatin1String("DECLARE")) {
            answer = args.first();
        }
        client->send(event, answer);
    }
    QVERIFY(over);
    QVERIFY(turns > 0);
    QVERIFY(hands > 0);
    // Checked over the whole game at once: no server frame broke the framing or JSON rules, and
    // the next line adds that none came uncompressed.
    QCOMPARE(client->badFrames(), QStringList());
    QCOMPARE(client->plainFrames(), 0);

    // Leaving after the game: back in the lobby, and the seat went to a bot.
    const int before = int(client->messages().size());
    client->send(QStringLiteral("LEAVE"));
    const int lobby = client->waitForKey(QStringLiteral("lobby"), before);
    QVERIFY(lobby >= 0);
    // Searched from the lobby message itself and not from the one after it, since a single message
    // may carry both keys.
    const int list = client->waitForKey(QStringLiteral("games"), lobby);
    QVERIFY(list >= 0);
    const QJsonObject after = client->messages()[list].value(QStringLiteral("games")).toObject();
    QVERIFY(after.contains(table));
    // Three names without the player's own mean that his seat was filled and the table went on.
    QVERIFY(!texts(after.value(table)).contains(client->id()));
    QCOMPARE(texts(after.value(table)).size(), 3);
}

void tst_DevServerGame::watcherGetsKib()
{
    auto client = lobbyClient(*_server, QStringLiteral("boris"));
    QVERIFY(client);
    // Joining a table with three taken seats makes the client a watcher, not a player.
    const QString table = pickTable(*client, true);
    QVERIFY2(!table.isEmpty(), "no full table to watch");
    const int from = int(client->messages().size());
    client->send(QStringLiteral("JOIN"), table);
    const int first = client->waitForKey(QStringLiteral("users"), from);
    QVERIFY(first >= 0);
    // The bots play on while he watches; every message shows him as a watcher.
    QVERIFY(client->waitForKey(QStringLiteral("users"), first + 1) >= 0);
    // Starts at the first table message, because what came before belongs to the lobby and has no
    // seats to check.
    for (qsizetype i = first; i < client->messages().size(); ++i) {
        const QJsonObject &m = client->messages()[i];
        if (!m.contains(QStringLiteral("users")))
            continue;
        const QString wrong = checkTable(m, client->id(), true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    QCOMPARE(client->badFrames(), QStringList());
}

void tst_DevServerGame::networkPlayerLogsIn()
{
    auto client = networkClient(*_server, QStringLiteral("VK4242"), QStringLiteral("Ян"));
    QVERIFY(client);
    QVERIFY(client->connected());
    QVERIFY(client->waitForKey(QStringLiteral("lobby")) >= 0);
    // The player must already be in the lobby list of the very first message, so he does not have
    // to wait for a later update to see himself.
    const QJsonObject first = client->messages().first();
    QVERIFY(texts(first.value(QStringLiteral("lobby"))).contains(QStringLiteral("VK4242")));
}

void tst_DevServerGame::malformedFrameDropsOnlyItsSender_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loginFirst");
    // Puts a correct length around the given text, so these rows are wrong in their content and
    // not in their framing.
    const auto frame = [](const QByteArray &text) {
        return protocol::ClientFrame::encodeText(text);
    };
    const devserver::Credentials &c = _server->credentials();
    // The start of an envelope with a valid id and hash, left open after EVENT. Rows built on it
    // can fail only for the part they add.
    const QByteArray vk = QStringLiteral("{\"ID\":\"VK5150\",\"AUTH\":\"%1\",\"EVENT\":")
                              .arg(c.networkHash(QStringLiteral("5150")))
                              .toUtf8();
    QTest::newRow("text that is not JSON") << frame("hello") << false;
    QTest::newRow("a JSON array") << frame("[1,2]") << false;
    QTest::newRow("an envelope without EVENT") << frame("{\"ID\":\"VK1\",\"AUTH\":\"x\"}") << false;
    QTest::newRow("an ARG that is a number") << frame(vk + "\"LOGIN\",\"ARG\":5}") << false;
    QTest::newRow("length 0") << QByteArray(2, '\0') << false;
    // As many bytes follow as the length announces, so the frame is complete and it is the text
    // that gets refused.
    QTest::newRow("length 0xFFFF of text that is not JSON")
        << QByteArray("\xFF\xFF") + QByteArray(0xFFFF, '{') << false;
    // The credentials are right here; what is wrong is the order, since LOGIN has to come first.
    QTest::newRow("a request before the login") << frame(vk + "\"JOIN\",\"ARG\":\"101\"}") << false;
    QTest::newRow("a login with a wrong site token")
        << frame("{\"ID\":\"DE1000103\",\"AUTH\":\"00000000000000000000000000000000\","
                 "\"EVENT\":\"LOGIN\",\"ARG\":\"{}\"}")
        << false;
    QTest::newRow("a network login with a wrong hash")
        << frame("{\"ID\":\"VK5150\",\"AUTH\":\"0123456789abcdef0123456789abcdef\","
                 "\"EVENT\":\"LOGIN\",\"ARG\":\"{}\"}")
        << false;
    // The test logs this connection in as VK5150, so the frame names a player who does not own it.
    QTest::newRow("another player's id after the login")
        << frame("{\"ID\":\"VK5151\",\"AUTH\":\"x\",\"EVENT\":\"CHAT\",\"ARG\":\"hi\"}") << true;
    QTest::newRow("JSON text cut short after the login") << frame("{\"ID\":\"VK5150\"") << true;
}

void tst_DevServerGame::malformedFrameDropsOnlyItsSender()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loginFirst);
    // A second connection on the same server, there to show that the fault of one client does not
    // reach the others.
    auto bystander = lobbyClient(*_server, QStringLiteral("vera"));
    QVERIFY(bystander);

    std::unique_ptr<ScriptedClient> sender;
    if (loginFirst) {
        // Must be the id that the rows with loginFirst are written for.
        sender = networkClient(*_server, QStringLiteral("VK5150"), QStringLiteral("Лука"));
        QVERIFY(sender);
    } else {
        sender = std::make_unique<ScriptedClient>(_server->gamePorts().first());
        QVERIFY(sender->connectToServer());
    }
    sender->sendRaw(bytes);
    QVERIFY(sender->waitForClosed());

    // The others go on: a lobby chat line still goes round.
    const int from = int(bystander->messages().size());
    bystander->send(QStringLiteral("CHAT"), QStringLiteral("всё ещё тут"));
    // The sender gets his own chat line back, so the bystander alone can show that the server
    // still reads, handles and answers.
    QVERIFY(
        bystander->waitFor(
            [](const QJsonObject &m) {
                return m.value(QStringLiteral("chat")).toObject().value(QStringLiteral("str")) ==
                       QStringLiteral("всё ещё тут");
            },
            from) >= 0);
    QVERIFY(bystander->connected());
}

void tst_DevServerGame::lobbyGrowsWithItsPlayers()
{
    // One waiting table at a time: each player who sits down makes the next, past 64 tables.
    devserver::ServerConfig config = _config;
    // With one waiting table and no bot tables, the lobby grows only because the players sit down.
    config.vacantTables = 1;
    config.botTables = 0;
    devserver::DevServer server(config);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    std::vector<std::unique_ptr<ScriptedClient>> players;
    // Seventy players, so the count goes clearly past 64 and not just up to it.
    for (int i = 0; i < 70; ++i) {
        QString vacant;
        // Reads the tables from the server object directly. A table that is not running is the one
        // still waiting for a player.
        for (const devserver::TableHost *t : server.lobby().tables())
            if (!t->running())
                vacant = t->id();
        QVERIFY2(!vacant.isEmpty(), qPrintable(QStringLiteral("player %1 finds none").arg(i)));
        auto client =
            networkClient(server, QStringLiteral("VK%1").arg(7000 + i), QStringLiteral("Игрок"));
        QVERIFY(client);
        const int from = int(client->messages().size());
        client->send(QStringLiteral("JOIN"), vacant);
        // The table message shows that the join has been handled, so the next round can look for
        // the new waiting table.
        QVERIFY(client->waitForKey(QStringLiteral("users"), from) >= 0);
        // Keeps the sockets open: a client that goes out of scope would drop its connection and
        // leave the seat.
        players.push_back(std::move(client));
    }
    QVERIFY(server.lobby().tables().size() > 64);
}

void tst_DevServerGame::largeClientFramesAccepted_data()
{
    QTest::addColumn<int>("size");
    // The sizes sit around the limits of a 16-bit length: the largest signed value, the first one
    // beyond it, and the largest unsigned value.
    QTest::newRow("32,767 bytes") << 0x7FFF;
    QTest::newRow("32,768 bytes") << 0x8000;
    QTest::newRow("65,535 bytes") << 0xFFFF;
}

void tst_DevServerGame::largeClientFramesAccepted()
{
    // A client frame may hold up to 65,535 bytes; the connection stays and answers.
    QFETCH(int, size);
    auto client = networkClient(*_server, QStringLiteral("VK5160"), QStringLiteral("Ия"));
    QVERIFY(client);
    const devserver::Credentials &c = _server->credentials();
    const QByteArray head = QStringLiteral("{\"ID\":\"VK5160\",\"AUTH\":\"%1\",\"EVENT\":\"ALIVE\","
                                           "\"ARG\":\"")
                                .arg(c.networkHash(QStringLiteral("5160")))
                                .toUtf8();
    // The 2 stands for the closing quote and brace, so head, filler and ending add up to exactly
    // the wanted size.
    const QByteArray text = head + QByteArray(size - head.size() - 2, 'x') + "\"}";
    QCOMPARE(text.size(), size);
    client->sendRaw(protocol::ClientFrame::encodeText(text));
    const int from = int(client->messages().size());
    // Frames of one connection are read in order, so an answer to this one shows that the long
    // frame was taken off the stream completely.
    client->send(QStringLiteral("CHAT"), QStringLiteral("после длинного"));
    QVERIFY(
        client->waitFor(
            [](const QJsonObject &m) {
                return m.value(QStringLiteral("chat")).toObject().value(QStringLiteral("str")) ==
                       QStringLiteral("после длинного");
            },
            from) >= 0);
    QVERIFY(client->connected());
}

void tst_DevServerGame::chatCountsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("echoed");
    // One character outside the basic plane, which QString stores as two units. A thousand of them
    // have a size() of 2,000, so the row passes only if characters are counted and not units.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("1,000 emoji") << emoji.repeated(1000) << true;
    QTest::newRow("1,001 emoji") << emoji.repeated(1001) << false;
    QTest::newRow("1,000 letters") << QString(1000, QLatin1Char('x')) << true;
    QTest::newRow("1,001 letters") << QString(1001, QLatin1Char('x')) << false;
}

void tst_DevServerGame::chatCountsCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, echoed);
    auto client = networkClient(*_server, QStringLiteral("VK5161"), QStringLiteral("Ия"));
    QVERIFY(client);
    const int from = int(client->messages().size());
    client->send(QStringLiteral("CHAT"), text);
    // A marker that is always short enough. Waiting for it means a refused line can be noticed
    // without sitting out a time-out.
    client->send(QStringLiteral("CHAT"), QStringLiteral("конец"));
    const auto str = [](const QJsonObject &m) {
        return m.value(QStringLiteral("chat")).toObject().value(QStringLiteral("str")).toString();
    };
    // Lines go round in order: the first is in before the second, or it was refused.
    const int end = client->waitFor(
        [&](const QJsonObject &m) { return str(m) == QStringLiteral("конец"); }, from);
    QVERIFY(end >= 0);
    bool seen = false;
    // Looks only between the start and the marker, so the same text from an earlier row is not
    // mistaken for this one.
    for (int i = from; i < end; ++i)
        seen = seen || str(client->messages().at(i)) == text;
    QCOMPARE(seen, echoed);
}

// Follows one seat through a lost connection, a bot playing in its place, the player's return and
// his final leaving, as seen by a watcher at the same table.
void tst_DevServerGame::darkSeatWaitsForItsPlayer()
{
    // Moves time out after a second here, so a bot soon moves for the missing player.
    auto server = makeServer(1);
    auto player = networkClient(*server, QStringLiteral("OK9001"), QStringLiteral("Ия"));
    QVERIFY(player);
    const QString table = pickTable(*player, false);
    QVERIFY(!table.isEmpty());
    player->send(QStringLiteral("JOIN"), table);
    QVERIFY(player->waitForKey(QStringLiteral("users")) >= 0);

    // The player's own connection is about to go, so someone else has to be at the table to see
    // what happens to the seat.
    auto watcher = networkClient(*server, QStringLiteral("OK9002"), QStringLiteral("Ада"));
    QVERIFY(watcher);
    int from = int(watcher->messages().size());
    watcher->send(QStringLiteral("JOIN"), table);
    QVERIFY(watcher->waitForKey(QStringLiteral("kib"), from) >= 0);

    // Gives the seat record of that player, or an empty object if he has none or the message is
    // not about a table.
    const auto seat = [](const QJsonObject &m, const QString &id) {
        for (const QJsonObject &s : seatsOf(m))
            if (s.value(QStringLiteral("id")) == id)
                return s;
        return QJsonObject();
    };
    // Drops the fields that may change without a move from this seat, so that a difference in the
    // rest, such as the hand or the card played, can be taken as a move. It works on a copy and
    // leaves the message as it is.
    const auto without = [](QJsonObject s) {
        for (const char *key :
             {"act", "dark", "money", "changed", "mount", "pool", "whist1", "whist2"})
            s.remove(QLatin1String(key));
        return s;
    };
    from = int(watcher->messages().size());
    // The connection is cut without LEAVE, so the player is missing but has not given up the seat.
    player->close();
    const int dark = watcher->waitFor(
        [&](const QJsonObject &m) {
            return seat(m, player->id()).value(QStringLiteral("dark")).toInt() == 1;
        },
        from);
    QVERIFY(dark >= 0);
    // A bot plays for the dark seat once the move's time is out.
    const QJsonObject darkSeat = without(seat(watcher->messages()[dark], player->id()));
    QVERIFY(watcher->waitFor(
                [&](const QJsonObject &m) {
                    const QJsonObject s = seat(m, player->id());
                    // Messages without this player's seat give an empty record, which would also
                    // differ from the dark one, so they are ruled out first.
                    return !s.isEmpty() && without(s) != darkSeat;
                },
                dark + 1, 15000) >= 0);

    // Logging in again gives the seat back, lit.
    auto back = networkClient(*server, player->id(), QStringLiteral("Ия"));
    QVERIFY(back);
    const int table1 = back->waitForKey(QStringLiteral("users"));
    QVERIFY(table1 >= 0);
    // The returning player is led straight to his table and not through the lobby.
    QVERIFY(!back->messages().first().contains(QStringLiteral("lobby")));
    const QJsonObject mine = seatsOf(back->messages()[table1])[0];
    QCOMPARE(mine.value(QStringLiteral("id")).toString(), player->id());
    // A seat with its player present does not carry the key at all.
    QVERIFY(!mine.contains(QStringLiteral("dark")));

    // Leaving for good: a bot takes the seat.
    from = int(watcher->messages().size());
    back->send(QStringLiteral("LEAVE"));
    QVERIFY(back->waitForKey(QStringLiteral("lobby")) >= 0);
    QVERIFY(watcher->waitFor(
                [&](const QJsonObject &m) {
                    // The "users" test is needed because a lobby or chat message has no seat for
                    // him either and would pass at once.
                    return m.contains(QStringLiteral("users")) && seat(m, player->id()).isEmpty();
                },
                from) >= 0);
    QCOMPARE(watcher->badFrames(), QStringList());
}

void tst_DevServerGame::stalledClientsAreClosed()
{
    // A second of grace here. The idle player connects first, so by the time the stalled
    // clients are closed he has been quiet longer than the time-out too.
    auto server = makeServer(30, 1);
    auto idle = networkClient(*server, QStringLiteral("VK5160"), QStringLiteral("Лука"));
    QVERIFY(idle);
    // A complete, valid login. The cases below send only the beginning of it, so the missing rest
    // is the only thing wrong.
    const QByteArray login = protocol::ClientFrame::encode(
        {QStringLiteral("VK5161"), server->credentials().networkHash(QStringLiteral("5161")),
         QStringLiteral("LOGIN"), QStringLiteral("{}")});
    // Each logged-in case is a player of its own: a second login would replace the first.
    const auto chatFrom = [&server](const QString &number) {
        return protocol::ClientFrame::encode({QStringLiteral("VK") + number,
                                              server->credentials().networkHash(number),
                                              QStringLiteral("CHAT"), QStringLiteral("hello")});
    };
    struct Case
    {
        // Also printed when a check fails, to tell which of the cases it was.
        const char *name;
        QString player; ///< logs in first when set
        // Sent once the connection is ready; an empty value means that nothing is sent.
        QByteArray bytes;
    };
    const Case cases[] = {
        {"silent before its login", {}, {}},
        {"a length and nothing more, before the login", {}, login.left(2)},
        {"half a login frame", {}, login.left(login.size() / 2)},
        {"a length and nothing more, after the login", QStringLiteral("5162"),
         chatFrom(QStringLiteral("5162")).left(2)},
        {"half a frame after the login", QStringLiteral("5163"),
         chatFrom(QStringLiteral("5163")).left(chatFrom(QStringLiteral("5163")).size() / 2)},
    };
    // Filled in the order of the cases, so the same index finds the name of a client that was not
    // closed.
    std::vector<std::unique_ptr<ScriptedClient>> stalled;
    for (const Case &c : cases) {
        if (!c.player.isEmpty()) {
            stalled.push_back(
                networkClient(*server, QStringLiteral("VK") + c.player, QStringLiteral("Ия")));
        } else {
            stalled.push_back(std::make_unique<ScriptedClient>(server->gamePorts().first()));
            QVERIFY(stalled.back()->connectToServer());
        }
        // A failed login gives a null client; checking it here comes before the first use of the
        // pointer.
        QVERIFY2(stalled.back(), c.name);
        if (!c.bytes.isEmpty())
            stalled.back()->sendRaw(c.bytes);
    }
    // The clients stall side by side, so by the time the first wait is over the others are about
    // due as well.
    for (std::size_t i = 0; i < stalled.size(); ++i)
        QVERIFY2(stalled[i]->waitForClosed(20000), cases[i].name);

    // The logged-in player between frames stays, and is still served.
    QVERIFY(idle->connected());
    const int from = int(idle->messages().size());
    idle->send(QStringLiteral("CHAT"), QStringLiteral("ещё здесь"));
    // An open socket alone would not show that he is still served, so a chat line has to make the
    // round trip.
    QVERIFY(
        idle->waitFor(
            [](const QJsonObject &m) {
                return m.value(QStringLiteral("chat")).toObject().value(QStringLiteral("str")) ==
                       QStringLiteral("ещё здесь");
            },
            from) >= 0);
}

// The test needs an event loop for its sockets and timers but no windows, so it runs without a
// display.
QTEST_GUILESS_MAIN(tst_DevServerGame)
#include "tst_DevServerGame.moc"
