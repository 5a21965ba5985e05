// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MainFixture.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "platform/Confirm.h"
#include "platform/FilteredCollection.h"
#include "platform/Sound.h"
#include "protocol/TarvEvent.h"
#include "renderers/MultiLine.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "table/User.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tarvola;
using namespace tarvola::testing;
using app::Tarvola;
using views::Main;

namespace {
// Invalid JSON yields an empty object without any error, so a broken literal reaches update() as a
// message with no keys.
QJsonObject msg(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

/** The fixture connected to a fake server, logged in and seated. */
struct Seated
{
    // Declared before the fixture, so it is destroyed last and the client never outlives its
    // server.
    FakeGameServer server;
    std::unique_ptr<MainFixture> f;
    // Borrowed from the fixture and valid only as long as f is.
    Main *m = nullptr;

    Seated()
    {
        // The server has to listen before the fixture is built, because the fixture is given its
        // port.
        server.listen();
        f = std::make_unique<MainFixture>(QList<quint16>{server.port()});
        m = f->main;
        // The first request after connecting is waited for and then dropped, so requests().at(0)
        // in a test is the first one that the test itself caused.
        server.waitForRequests(1);
        server.clearRequests();
    }
    // The bids button doubles as the countdown display: its text is the seconds left, or empty
    // when none is running.
    QString bidsLabel() const { return static_cast<QToolButton *>(f->comp("_bidsBtn"))->text(); }
};

// The own seat is position 0, with an open hand and 30 seconds in act; the two others show only a
// card count.
const char *SEATED =
    R"({"users":[{"pos":0,"id":"DE42","hand":["7♠","8♠"],"act":30},{"pos":1,"id":"VK7","ncards":10},{"pos":2,"id":"OK9","ncards":10}]})";
} // namespace

// Drives a seated client through game messages and checks the turn, the countdown, the chat and
// the title. Messages go in through Main::update(), while requests are read back from a fake
// server that each test starts anew. Card's turn fields, the sound log, the device and IS_TABLET
// are shared by the whole process, so tests clear them, take a baseline or set them before relying
// on them.
class tst_MainTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Seats missing from a message are hidden and their hands emptied, and the order of the
    // entries does not matter. The extra position 3 does not stop the rest from being applied.
    void seatsAndSourceSeat()
    {
        Seated s;
        s.m->update(msg(
            R"({"users":[{"pos":2,"id":"OK9","ncards":10},{"pos":0,"id":"DE42","hand":["7♠"]},{"pos":3,"id":"X1"}]})"));
        QCOMPARE(s.m->state(), Main::STATE_IN_GAME);
        QVERIFY(!s.m->deck()->user(1)->isVisible());
        QVERIFY(s.m->deck()->user(2)->isVisible());
        QCOMPARE(s.m->deck()->countVisibleCards(s.m->deck()->hand(1)), 0);
        QCOMPARE(s.m->deck()->countVisibleCards(s.m->deck()->hand(2)), 10);
        // The source seat is the one whose previous hand is a card short: 3 cards against 2 gives
        // seat 1. In the second message both hands hold 2 and seat 1 is absent, which gives 0.
        QCOMPARE(
            table::TableState::fromMessage(
                msg(R"({"users":[{"pos":0,"prev":["7♠","8♠","9♠"]},{"pos":1,"prev":["7♥","8♥"]}]})"))
                .from,
            1);
        QCOMPARE(
            table::TableState::fromMessage(
                msg(R"({"users":[{"pos":0,"prev":["7♠","8♠"]},{"pos":2,"prev":["7♥","8♥"]}]})"))
                .from,
            0);
    }

    void bidTurnWithMisere()
    {
        Seated s;
        s.m->update(msg(
            R"({"users":[{"pos":0,"id":"DE42"}],"turn":{"event":"BID","args":["6♠","6♣","Пас"]},"aux":[{"event":"MISERE","label":"Мизер"}]})"));
        // The three args come first as rows 0 to 2, and the aux entry follows as row 3.
        QCOMPARE(s.m->choices().size(), 4);
        // Bids are chosen from the list, so the card fields that a PLAY turn fills stay empty.
        QVERIFY(!table::Card::EVENT && !table::Card::ALLOWED);
        QVERIFY(s.f->shown("_bidsBtn"));
        static_cast<QToolButton *>(s.f->comp("_bidsBtn"))->click();
        auto *list = static_cast<QListView *>(s.f->comp("_bidsList"));
        QVERIFY(list->isVisible());
        // The signal is emitted directly, which stands for a click on the row without needing
        // mouse coordinates.
        list->clicked(list->model()->index(1, 0));
        QVERIFY(s.server.waitForRequests(1));
        QCOMPARE(s.server.requests().at(0).event, QStringLiteral("BID"));
        QCOMPARE(s.server.requests().at(0).arg, std::optional<QString>(QStringLiteral("6♣")));
        QVERIFY(!list->isVisible()); // a choice closes the list
        // The misere row sends nothing by itself; it opens a confirmation first, and only
        // confirm() produces the second request. That request carries no argument, since the aux
        // entry has none.
        list->clicked(list->model()->index(3, 0));
        platform::Confirm *c = platform::Confirm::current();
        QVERIFY(c);
        QCOMPARE(c->objectName(), QStringLiteral("ConfirmMisere"));
        c->confirm();
        QVERIFY(s.server.waitForRequests(2));
        QCOMPARE(s.server.requests().at(1).event, QStringLiteral("MISERE"));
        QCOMPARE(s.server.requests().at(1).arg, std::nullopt);
    }

    void playTurnAndRepeats()
    {
        Seated s;
        app::Device::instance().setCanVibrate(true);
        // The device is a single shared instance, so only the difference from this count says
        // anything about the test.
        const int before = app::Device::instance().vibrations();
        const QJsonObject turn = msg(
            R"({"users":[{"pos":0,"id":"DE42","hand":["7♠","8♠"]}],"turn":{"event":"PLAY","args":["7♠","8♠"]}})");
        s.m->update(turn);
        QCOMPARE(table::Card::EVENT, std::optional<QString>(QStringLiteral("PLAY")));
        QCOMPARE(table::Card::ALLOWED,
                 std::optional<QStringList>({QStringLiteral("7♠"), QStringLiteral("8♠")}));
        QVERIFY(table::Card::MYTURN);
        // Opened here to detect an unwanted rebuild: handling the repeated turn as a new one would
        // close the list.
        s.m->showBids();
        auto *list = s.f->comp("_bidsList");
        s.m->update(turn); // the same turn again: the open list stays
        QVERIFY(list->isVisible());
        // A message without a turn ends the turn, clears the card fields and closes the list.
        s.m->update(msg(R"({"users":[{"pos":0,"id":"DE42"}]})"));
        QVERIFY(!table::Card::MYTURN && !table::Card::EVENT);
        QVERIFY(!list->isVisible());
        // Identical to the earlier turn, but it counts as new because the turn ended in between.
        // The direct repeat above added no vibration.
        s.m->update(turn);
        // Two messages of one turn, one without, one with: two vibrations.
        QCOMPARE(app::Device::instance().vibrations() - before, 2);

        // A card dropped on the table sends PLAY with its code and skips the next flight.
        protocol::TarvEvent play(protocol::TarvEvent::ACTION, QStringLiteral("PLAY"),
                                 QStringLiteral("7♠"), true);
        protocol::TarvEvent::dispatch(s.m->deck(), play);
        QVERIFY(s.server.waitForRequests(1));
        QCOMPARE(s.server.requests().at(0).arg, std::optional<QString>(QStringLiteral("7♠")));
        QVERIFY(!s.m->deck()->animates());
    }

    void countdownWithBeeps()
    {
        Seated s;
        // Stopped so that the seconds pass only through the handleTimer() calls below and not by
        // the clock.
        s.m->timer()->stop();
        s.m->update(msg(SEATED));
        s.m->update(msg(
            R"({"users":[{"pos":0,"id":"DE42","act":30}],"turn":{"event":"BID","args":["Пас"]}})"));
        // Stopped once more after the updates, since a countdown now exists and a real tick would
        // shift every label by one.
        s.m->timer()->stop();
        QCOMPARE(s.m->act(), 30);
        QCOMPARE(s.bidsLabel(), QStringLiteral("30"));
        platform::Sound::clearLog();
        QStringList labels;
        // Thirty calls use up the whole countdown. The label after call n is 30 - n: 29 after the
        // first, 10 at index 19, which is the twentieth, and empty rather than 0 at the end.
        for (int i = 0; i < 30; ++i) {
            s.m->handleTimer();
            labels << s.bidsLabel();
        }
        QCOMPARE(labels.first(), QStringLiteral("29"));
        QCOMPARE(labels.at(19), QStringLiteral("10"));
        QCOMPARE(labels.last(), QString());
        // The log was cleared just before the loop, so these five beeps belong to this one
        // countdown.
        QCOMPARE(platform::Sound::log(), QStringList(5, QStringLiteral("beep")));
    }

    // Both ways of leaving the table must clean up the same things, so they share one test body.
    void stateChangeEndsTheTurn_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::newRow("a lobby message arrives") << false;
        QTest::newRow("the connection drops") << true;
    }

    // Leaving the table in the middle of a turn must stop the countdown and clear the turn fields.
    // Those are static and would otherwise carry over to the next table.
    void stateChangeEndsTheTurn()
    {
        QFETCH(bool, drop);
        Seated s;
        s.m->update(msg(SEATED));
        s.m->update(msg(
            R"({"users":[{"pos":0,"id":"DE42","hand":["7♠"],"act":30}],"turn":{"event":"PLAY","args":["7♠"]}})"));
        s.m->timer()->stop();
        QCOMPARE(s.m->act(), 30);
        // Makes sure the turn really took hold; otherwise the checks for cleared fields below
        // would pass without proving anything.
        QVERIFY(table::Card::MYTURN && table::Card::EVENT && table::Card::ALLOWED);
        if (drop) {
            s.server.kick();
            QTRY_COMPARE(s.m->state(), Main::STATE_CONNECTING);
        } else {
            s.m->update(msg(R"({"lobby":["DE42"]})"));
            QCOMPARE(s.m->state(), Main::STATE_IN_LOBBY);
        }
        // No countdown is running when act() is -1; 0 would be a countdown that has reached its
        // end.
        QCOMPARE(s.m->act(), -1);
        QCOMPARE(s.bidsLabel(), QString());
        QVERIFY(!table::Card::MYTURN);
        QVERIFY(!table::Card::EVENT);
        QVERIFY(!table::Card::ALLOWED);
        // No beep goes on where the table is no longer shown.
        s.m->timer()->stop();
        platform::Sound::clearLog();
        // As many ticks as the countdown had seconds, so it would have run through completely had
        // it survived. Only beeps are counted, as other sounds are of no concern here.
        for (int i = 0; i < 30; ++i)
            s.m->handleTimer();
        QCOMPARE(platform::Sound::log().count(QStringLiteral("beep")), 0);
    }

    // Each json value is one or more user objects without the enclosing array, which the test
    // adds. The value 2147483648 is one more than a 32-bit int can hold, and 1e300 is far beyond
    // any integer type.
    void hugeAndTextNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("leftClosed");
        QTest::addColumn<int>("act");
        QTest::addColumn<bool>("leftDark");
        // The left hand starts closed with 10 cards, and a count above its slots leaves it so;
        // the own seat's last countdown was 45 seconds.
        QTest::newRow("ncards 2^31 keeps the closed hand")
            << QByteArray(R"({"pos":1,"id":"VK7","ncards":2147483648})") << 10 << 45 << false;
        QTest::newRow("ncards 1e300 keeps the closed hand")
            << QByteArray(R"({"pos":1,"id":"VK7","ncards":1e300})") << 10 << 45 << false;
        // A negative count ends at 0 rather than being ignored like one that is too large, so the
        // closed hand disappears.
        QTest::newRow("ncards -1e300 opens the hand")
            << QByteArray(R"({"pos":1,"id":"VK7","ncards":-1e300})") << 0 << 45 << false;
        QTest::newRow("ncards as text")
            << QByteArray(R"({"pos":1,"id":"VK7","ncards":"8"})") << 8 << 45 << false;
        // Two objects joined by a comma fit into the same array. The own seat is included because
        // act is read from there, and its "30" replaces the 45.
        QTest::newRow("pos, act and dark as texts")
            << QByteArray(
                   R"({"pos":"1","id":"VK7","ncards":9,"dark":"1"},{"pos":"0","id":"DE42","act":"30"})")
            << 9 << 30 << true;
        QTest::newRow("act 2^31 starts no countdown")
            << QByteArray(
                   R"({"pos":1,"id":"VK7","ncards":10},{"pos":0,"id":"DE42","act":2147483648})")
            << 10 << 45 << false;
    }

    // Numbers arrive as JSON doubles or texts and must be brought into range before they become an
    // int. The first message sets the known start, and the second carries the value under test.
    void hugeAndTextNumbers()
    {
        QFETCH(QByteArray, json);
        Seated s;
        s.m->update(
            msg(R"({"users":[{"pos":0,"id":"DE42","act":45},{"pos":1,"id":"VK7","ncards":10}]})"));
        QCOMPARE(s.m->deck()->countVisibleCards(s.m->deck()->hand(1)), 10);
        // The joined byte array is a temporary that lives until the full expression ends, so
        // constData() is still valid while msg() parses it.
        s.m->update(
            msg(QByteArray(R"({"users":[)" + json + R"(],"turn":{"event":"BID","args":["Пас"]}})")
                    .constData()));
        // QTEST compares with the column of that name in the current data row.
        QTEST(s.m->deck()->countVisibleCards(s.m->deck()->hand(1)), "leftClosed");
        QTEST(s.m->act(), "act");
        QTEST(s.m->deck()->user(1)->dark(), "leftDark");
    }

    // Values above the int range stop at its maximum and negative ones at 0, unlike a card count
    // that is too large, which is ignored.
    void hugePassKeepsThePriceLine_data()
    {
        QTest::addColumn<QByteArray>("pass");
        QTest::addColumn<int>("rounds");
        QTest::newRow("3") << QByteArray("3") << 3;
        QTest::newRow("2^31") << QByteArray("2147483648") << std::numeric_limits<int>::max();
        QTest::newRow("1e300") << QByteArray("1e300") << std::numeric_limits<int>::max();
        QTest::newRow("-1e300") << QByteArray("-1e300") << 0;
        QTest::newRow("text 4") << QByteArray("\"4\"") << 4;
    }

    // The value is spliced into the JSON as it stands, so the text row has to bring its own
    // quotes.
    void hugePassKeepsThePriceLine()
    {
        QFETCH(QByteArray, pass);
        Seated s;
        s.m->update(msg(
            QByteArray(R"({"users":[{"pos":0,"id":"DE42"}],"pass":)" + pass + "}").constData()));
        // Looked up by type in the widget tree, so it depends on there being just one Score below
        // nav.
        auto *score = s.f->nav.findChild<table::Score *>();
        QVERIFY(score);
        QTEST(score->rounds(), "rounds");
    }

    // The limit is 1,000 characters, not 1,000 QChars. The emoji lies outside the basic plane and
    // takes two QChars, so 1,000 of them have a size() of 2,000 and must still go through.
    void typedLineCountsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("600 emoji") << emoji.repeated(600) << true;
        QTest::newRow("1,000 emoji") << emoji.repeated(1000) << true;
        QTest::newRow("1,001 emoji") << emoji.repeated(1001) << false;
        // Exactly at the limit: 999 + 1 is 1,000 characters, although size() says 1,001. A check
        // on size() would refuse this line.
        QTest::newRow("999 letters and an emoji") << QString(999, QLatin1Char('x')) + emoji << true;
        QTest::newRow("1,000 letters and an emoji")
            << QString(1000, QLatin1Char('x')) + emoji << false;
    }

    void typedLineCountsCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        Seated s;
        s.m->update(msg(SEATED));
        auto *input = static_cast<QLineEdit *>(s.f->comp("_chatInput"));
        input->setText(text);
        s.m->handleEnter();
        // The input is emptied only when the line was accepted; a refused line stays there for
        // editing.
        QCOMPARE(input->text().isEmpty(), sent);
        // ALIVE serves as an end marker. Requests arrive in the order they were sent, so once it
        // is there a refused line can no longer follow. It is the second request after an accepted
        // line and the first after a refused one, where its missing argument compares as empty.
        s.m->fetch(QStringLiteral("ALIVE"));
        QVERIFY(s.server.waitForRequests(sent ? 2 : 1));
        QCOMPARE(s.server.requests().at(0).arg.value_or(QString()), sent ? text : QString());
    }

    // The same five lines are added after 10 and after 400 others; equal costs show that the work
    // does not grow with the backlog.
    void chatLineCostsTheSameHoweverManyWait_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("waiting");
        QTest::newRow("closed, 10 waiting") << false << 10;
        QTest::newRow("closed, 400 waiting") << false << 400;
        QTest::newRow("open, 10 waiting") << true << 10;
        QTest::newRow("open, 400 waiting") << true << 400;
    }

    void chatLineCostsTheSameHoweverManyWait()
    {
        // Wrapped rows are measured once each; a closed chat measures none, an open one only
        // the new line, and the newest line is in view.
        QFETCH(bool, open);
        QFETCH(int, waiting);
        Seated s;
        s.m->update(msg(SEATED));
        auto *list = static_cast<QListView *>(s.f->comp("_chatList"));
        // The delegate keeps the count of measured rows, which makes the cost exact instead of a
        // matter of timing.
        auto *rows = qobject_cast<renderers::MultiLine *>(list->itemDelegate());
        QVERIFY(rows);
        if (open)
            s.m->showChat();
        // The text is repeated twelve times to make it long enough to wrap. Position 7 is no seat
        // at the table, and such a line goes to the chat list.
        const auto line = [&s](int n) {
            s.m->update(QJsonObject{
                {"chat", QJsonObject{{"str", QStringLiteral("line %1 ").arg(n).repeated(12)},
                                     {"pos", 7}}}});
        };
        for (int i = 0; i < waiting; ++i)
            line(i);
        // Lets the view finish laying out the waiting lines, so that their measuring falls before
        // the baseline.
        QCoreApplication::processEvents();
        const qint64 before = rows->measured();
        for (int i = 0; i < 5; ++i) {
            line(waiting + i);
            // Run after each line, so each one gets its own layout pass as it would with messages
            // arriving one by one.
            QCoreApplication::processEvents();
        }
        QCOMPARE(rows->measured() - before, open ? 5 : 0);
        if (open) {
            QScrollBar *bar = list->verticalScrollBar();
            // Ten lines may fit without scrolling, so a maximum of 0 is accepted for them; with
            // 400 the bar must have a range.
            QTRY_VERIFY(bar->maximum() > 0 || waiting < 20);
            QTRY_COMPARE(bar->value(), bar->maximum());
        }
    }

    void watchingAndTitle()
    {
        Seated s;
        // A kib of 0 makes this client a watcher: the bids button stays hidden despite the BID
        // turn, and the chat input is disabled.
        s.m->update(msg(
            R"({"users":[{"pos":0,"id":"DE42"}],"kib":0,"turn":{"event":"BID","args":["Пас"]},"bid":"7♥"})"));
        QVERIFY(s.m->watching());
        QVERIFY(!s.f->shown("_bidsBtn"));
        QVERIFY(!s.f->comp("_chatInput")->isEnabled() && !s.f->comp("_kukuBtn")->isEnabled());
        // The bid code is spelled out for the title, so 7♥ becomes a number and a suit word, and a
        // red suit also colours it. The pass below goes back to white.
        QCOMPARE(s.m->title(), QStringLiteral("7 черв"));
        QCOMPARE(s.m->titleColor(), QColor(0xFF9999));
        // Without the kib key the client is a player again, so the input comes back.
        s.m->update(msg(R"({"users":[{"pos":0,"id":"DE42"}],"bid":"Пас"})"));
        QCOMPARE(s.m->title(), QStringLiteral("Пас"));
        QCOMPARE(s.m->titleColor(), QColor(0xFFFFFF));
        QVERIFY(s.f->comp("_chatInput")->isEnabled());
        // A phone turned to portrait while the title reads "Мизер" clears it.
        Tarvola::IS_TABLET = false;
        // Starts in landscape, because it is the change to portrait that clears the title.
        s.f->nav.resize(700, 400);
        s.m->update(msg(R"({"users":[{"pos":0,"id":"DE42"}],"bid":"Мизер"})"));
        QCOMPARE(s.m->title(), QStringLiteral("Мизер"));
        s.f->nav.resize(400, 700);
        QTRY_COMPARE(s.m->title(), QString());
    }

    // Covers the labels of the remaining cards and the game number, which are treated differently
    // when their keys are absent.
    void cardsLeft()
    {
        Seated s;
        Tarvola::IS_TABLET = true;
        s.m->update(
            msg(R"({"users":[{"pos":0,"id":"DE42"}],"left":["10♠","Т♠","9♥"],"red5":"4711"})"));
        // Cards are grouped by suit and keep the order of the message. Each rank adds its own
        // leading space after the heading, hence two spaces before the 10 and a lone trailing one
        // for a suit without cards.
        QCOMPARE(s.m->leftLabel(0), QStringLiteral("Пика:  10 Т"));
        QCOMPARE(s.m->leftLabel(3), QStringLiteral("Черва:  9"));
        QCOMPARE(s.m->leftLabel(1), QStringLiteral("Буба: "));
        QVERIFY(s.f->shown("_leftBtn"));
        QCOMPARE(s.m->deck()->gameNumber(), QStringLiteral("#4711"));
        // A missing "left" hides the button, while a missing "red5" keeps the last game number.
        s.m->update(msg(R"({"users":[{"pos":0,"id":"DE42"}]})"));
        QVERIFY(!s.f->shown("_leftBtn"));
        QCOMPARE(s.m->deck()->gameNumber(), QStringLiteral("#4711"));
        // Put back by hand, since the flag is static and later tests would inherit it.
        Tarvola::IS_TABLET = false;
    }

    // Puts wrong types into nearly every key at once. Bad entries are skipped one by one, so the
    // message as a whole still leads to the table.
    void badValuesNeverCrash()
    {
        Seated s;
        s.m->update(msg(
            R"({"users":[{"pos":"x","id":5,"hand":"7♠","ncards":"ten","prev":7},7,null,{"pos":-1}],"turn":{"event":"PLAY"},"aux":[{"label":"no event"},3],"left":"x","red5":0,"ntable":"a","table":{"a":1}})"));
        QCOMPARE(s.m->state(), Main::STATE_IN_GAME);
        // The aux object without an event still makes a row, while the bare number 3 does not.
        QCOMPARE(s.m->choices().size(), 1);
        QCOMPARE(table::Card::EVENT, std::optional<QString>(QStringLiteral("PLAY")));
        // PLAY came without args, so the event is set but there is no list of allowed cards.
        QVERIFY(!table::Card::ALLOWED);
        auto *list = static_cast<QListView *>(s.f->comp("_bidsList"));
        s.m->showBids();
        list->clicked(list->model()->index(0, 0)); // a row without an event does nothing
        // A request that should not exist can only be ruled out after it has had some time to
        // arrive.
        QTest::qWait(50);
        QCOMPARE(s.server.requests().size(), 0);
    }

    // Follows chat lines from arrival through the unread count to closing, then the typed lines,
    // then the greeting button on both kinds of device.
    void chat()
    {
        Seated s;
        s.m->update(msg(SEATED));
        platform::Sound::clearLog();
        // Five messages, three lines: the card type and the empty text add none. A name is put in
        // front in angle brackets, and a line without one is shown bare.
        s.m->update(msg(R"({"chat":{"str":"hello","type":"server"}})"));
        s.m->update(msg(R"({"chat":{"str":"Ку-ку!","name":"Anna","pos":2,"id":"VK7"}})"));
        s.m->update(msg(R"({"chat":{"str":"7♠","type":"card","pos":1}})"));
        s.m->update(msg(R"({"chat":{"str":"","name":"Anna"}})"));
        s.m->update(msg(R"({"chat":{"str":"far away","pos":7}})"));
        QCOMPARE(s.m->chatLines(), (QStringList{"hello", "<Anna> Ку-ку!", "far away"}));
        // Only the greeting makes a sound; the ordinary lines are silent.
        QCOMPARE(platform::Sound::log(), QStringList{QStringLiteral("kuku")});
        auto *chatBtn = static_cast<QToolButton *>(s.f->comp("_chatBtn"));
        QCOMPARE(chatBtn->text(), QStringLiteral("3"));
        // Switching panels keeps the lines; only closing the chat empties it.
        s.m->showChat();
        // Showing the score hides the chat panel without going through hideChat(), so the lines
        // survive.
        s.m->showScore();
        QVERIFY(!s.f->shown("_chatGroup"));
        QCOMPARE(s.m->chatLines().size(), 3);
        s.m->showChat();
        s.m->hideChat();
        QCOMPARE(s.m->chatLines().size(), 0);
        QCOMPARE(chatBtn->text(), QString());

        // Typed lines: 1,000 characters go, 1,001 stay in the input.
        auto *input = static_cast<QLineEdit *>(s.f->comp("_chatInput"));
        input->setText(QString(1001, QLatin1Char('x')));
        s.m->handleEnter();
        QCOMPARE(input->text().size(), 1001);
        input->setText(QString(1000, QLatin1Char('x')));
        s.m->handleEnter();
        QVERIFY(input->text().isEmpty());
        QVERIFY(s.server.waitForRequests(1));
        QCOMPARE(s.server.requests().at(0).arg->size(), 1000);

        // "Ку-ку!" closes the chat on a phone, not on a tablet.
        Tarvola::IS_TABLET = false;
        s.m->showChat();
        // The greeting is sent as an ordinary chat request, so each call adds one to what the
        // server receives.
        s.m->handleKuku();
        QVERIFY(!s.f->shown("_chatGroup"));
        Tarvola::IS_TABLET = true;
        s.m->showChat();
        s.m->handleKuku();
        QVERIFY(s.f->shown("_chatGroup"));
        QVERIFY(s.f->shown("_deckComp")); // the table stays beside the panel on a tablet
        // The accepted typed line and the two greetings make three, so index 2 is the one sent in
        // tablet mode.
        QVERIFY(s.server.waitForRequests(3));
        QCOMPARE(s.server.requests().at(2).arg, std::optional<QString>(QStringLiteral("Ку-ку!")));
        Tarvola::IS_TABLET = false;
    }

    // The list is bounded by MAX_CHAT, and the oldest lines give way to new ones. The lines, the
    // button and the list's model must agree on the count at each checkpoint.
    void chatKeepsTheNewestLines()
    {
        // Checked on both sides of the bound, with the chat closed and then open.
        Seated s;
        s.m->update(msg(SEATED));
        const auto *button = static_cast<QToolButton *>(s.f->comp("_chatBtn"));
        const auto *list = static_cast<QListView *>(s.f->comp("_chatList"));
        for (const bool open : {false, true}) {
            // Closing empties the chat, so the second pass starts from zero lines on the same
            // table and its numbering can begin at 1 again.
            s.m->hideChat();
            if (open)
                s.m->showChat();
            int sent = 0;
            // The checkpoints have to rise, because the loop below only adds lines. They sit one
            // below the bound, on it, one above it and at 1200.
            for (const int checkpoint :
                 {Main::MAX_CHAT - 1, Main::MAX_CHAT, Main::MAX_CHAT + 1, 1200}) {
                while (sent < checkpoint) {
                    ++sent;
                    s.m->update(QJsonObject{
                        {QStringLiteral("chat"),
                         QJsonObject{{QStringLiteral("str"), QStringLiteral("line %1").arg(sent)},
                                     {QStringLiteral("pos"), 9}}}});
                }
                const int kept = qMin(sent, Main::MAX_CHAT);
                const QStringList lines = s.m->chatLines();
                QCOMPARE(lines.size(), kept);
                QCOMPARE(lines.first(), QStringLiteral("line %1").arg(sent - kept + 1));
                QCOMPARE(lines.last(), QStringLiteral("line %1").arg(sent));
                // The button shows the number of lines kept, not the number received, and does so
                // with the chat open as well.
                QCOMPARE(button->text(), QString::number(kept));
                QCOMPARE(list->model()->rowCount(), kept);
            }
        }
    }
};

QTEST_MAIN(tst_MainTable)
#include "tst_MainTable.moc"
