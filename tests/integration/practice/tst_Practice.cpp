// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Lobby.h"
#include "PracticeServer.h"
#include "TableHost.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/PracticeOptions.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/Confirm.h"
#include "platform/Navigator.h"
#include "protocol/TarvEvent.h"
#include "table/Deck.h"
#include "table/User.h"
#include "table/UserDirectory.h"
#include "views/Main.h"
#include "views/Menu.h"
#include "views/Practice.h"
#include "views/PracticeSession.h"
#include "views/Registry.h"

#include <QCheckBox>
#include <QListView>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using namespace tarvola;

namespace {

/**
 * Records every connection the program asks for that does not stay on this machine (Qt asks no
 * proxy factory for a loopback address), and lets it go direct.
 */
class ConnectionWatch : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        if (query.queryType() != QNetworkProxyQuery::TcpServer)
            peers << query.peerHostName();
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    }
    QStringList peers;
};

// Where no practice connection may go: addresses that are never routed.
const QString ELSEWHERE = QStringLiteral("192.0.2.1");

} // namespace

/**
 * The menu's practice entry against the game server the program runs for it: the ordinary game
 * screen at a real table of bots, one server however often it is started, the server gone with
 * the game screen, a clear message when no port can be had, and no connection to anything but
 * the loopback interface while a whole game is played to its end.
 */
class tst_Practice : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuEntryLeadsToTheTable();
    void twoStartsShareOneServer();
    void leavingTheGameScreenStopsTheServer();
    void portThatCannotOpenSaysSoAndGoesBack();
    void wholeGameOnLoopbackOnly();
    void settingsAreRememberedAndPlayed();
    void aLostConnectionComesBackToTheSameTurn();

private:
    views::Main *main() const { return qobject_cast<views::Main *>(_nav->top()); }
    /** Menu, then the practice screen, then its play button. */
    void tapPractice();
    /** Answers the player's turns through the list of choices until "until" is offered. */
    void playUntilOffered(const QString &until);

    std::unique_ptr<platform::Navigator> _nav;
    ConnectionWatch *_watch = nullptr;
};

void tst_Practice::initTestCase()
{
    views::registerScreens();
    // Every site and game address is one that practice must never reach.
    app::Deployment &d = app::Deployment::instance();
    d.set(QStringLiteral("site/root"), QStringLiteral("http://") + ELSEWHERE);
    d.set(QStringLiteral("site/domain"), ELSEWHERE);
    d.set(QStringLiteral("game/host"), ELSEWHERE);
    d.set(QStringLiteral("facebook/web"), QStringLiteral("http://") + ELSEWHERE);
    d.set(QStringLiteral("facebook/graph"), QStringLiteral("http://") + ELSEWHERE);
    _watch = new ConnectionWatch;
    QNetworkProxyFactory::setApplicationProxyFactory(_watch);
    // The watch sees a connection elsewhere, made as the game screen makes its own.
    QTcpSocket probe;
    probe.connectToHost(ELSEWHERE, 9);
    probe.abort();
    QVERIFY(_watch->peers.contains(ELSEWHERE));
    views::PracticeSession::BOT_DELAY_MS = 0;
}

void tst_Practice::init()
{
    table::UserDirectory::resetDirectory();
    views::PracticeSession::PORT = 0;
    for (const QString &key :
         {app::PracticeOptions::PACE, app::PracticeOptions::POOL, app::PracticeOptions::TAKE_BACK})
        app::Tarvola::SO().remove(key);
    _watch->peers.clear();
    _nav = std::make_unique<platform::Navigator>();
    _nav->resize(800, 600);
    _nav->show();
    _nav->pushNamed(QStringLiteral("Menu"));
}

void tst_Practice::cleanup()
{
    _nav.reset();
    QCOMPARE(devserver::PracticeServer::instances(), 0);
}

void tst_Practice::tapPractice()
{
    auto *menu = qobject_cast<views::Menu *>(_nav->top());
    QVERIFY(menu);
    int row = -1;
    for (int i = 0; i < menu->entryCount(); ++i)
        if (menu->entryAt(i).view == QLatin1String("Practice"))
            row = i;
    QVERIFY2(row >= 0, "the menu has no practice entry");
    QCOMPARE(menu->entryAt(row).label, app::Tarvola::text(QStringLiteral("menu.practice")));
    menu->handleChange(row);
    auto *practice = qobject_cast<views::Practice *>(_nav->top());
    QVERIFY(practice);
    QTest::mouseClick(practice->playButton(), Qt::LeftButton);
}

void tst_Practice::playUntilOffered(const QString &until)
{
    auto *bids = _nav->findChild<QListView *>(QStringLiteral("_bidsList"));
    QVERIFY(bids);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QVERIFY2(clock.elapsed() < 240000, "the game did not get there");
        QVERIFY(main());
        const QVariantList choices = main()->choices();
        int row = -1;
        for (int i = 0; i < choices.size(); ++i) {
            const QVariantMap c = choices[i].toMap();
            const QString event = c.value(QStringLiteral("event")).toString();
            if (event == until)
                return;
            // Passing keeps the player out of contracts and misère's confirmation.
            if (c.value(QStringLiteral("label")).toString() == QStringLiteral("Пас"))
                row = i;
            else if (row < 0 && !c.value(QStringLiteral("arg")).toString().isEmpty())
                row = i;
        }
        if (row < 0) {
            QTest::qWait(5);
            continue;
        }
        // The server answers every move with the table; the next turn may look the same.
        QSignalSpy answered(main(), &views::Main::messageHandled);
        Q_EMIT bids->clicked(bids->model()->index(row, 0));
        QVERIFY(answered.wait(10000));
    }
}

void tst_Practice::menuEntryLeadsToTheTable()
{
    tapPractice();
    QVERIFY(main());
    QVERIFY(views::PracticeSession::running());
    // Straight to the table: the server seats the player at once.
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_GAME, 10000);
    // The bots are known without the site: names, and no request for them.
    QTRY_VERIFY(main()->deck()->user(1)->isVisible());
    const QString bot = main()->deck()->user(1)->userid();
    const table::DirectoryRecord *record = table::UserDirectory::cachedUser(bot);
    QVERIFY(record);
    QVERIFY(!record->name.isEmpty());
    QVERIFY(record->avatar.isEmpty());
    QVERIFY(table::UserDirectory::UNKNOWN_USERS.isEmpty());
    QVERIFY(!table::UserDirectory::URL_BUSY);
}

void tst_Practice::twoStartsShareOneServer()
{
    const auto first = views::PracticeSession::start();
    const auto second = views::PracticeSession::start();
    QVERIFY(first && second);
    QCOMPARE(devserver::PracticeServer::instances(), 1);
    QCOMPARE(first->servers, second->servers);
    QCOMPARE(first->auth(), second->auth());
    QCOMPARE(first->servers,
             QStringList{QStringLiteral("127.0.0.1:%1").arg(views::PracticeSession::port())});
}

void tst_Practice::leavingTheGameScreenStopsTheServer()
{
    tapPractice();
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_GAME, 10000);
    const quint16 port = views::PracticeSession::port();
    QVERIFY(port != 0);
    // Leaving the table leaves practice: after the question, the game screen and its server go.
    main()->handleLeave();
    auto *confirm = platform::Confirm::current();
    QVERIFY(confirm);
    confirm->confirm();
    QTRY_VERIFY(qobject_cast<views::Practice *>(_nav->top()));
    QTRY_VERIFY(!views::PracticeSession::running());
    QCOMPARE(devserver::PracticeServer::instances(), 0);
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!probe.waitForConnected(2000));
}

void tst_Practice::portThatCannotOpenSaysSoAndGoesBack()
{
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    views::PracticeSession::PORT = taken.serverPort();
    tapPractice();
    QVERIFY(qobject_cast<views::Menu *>(_nav->top()));
    QVERIFY(!views::PracticeSession::running());
    auto *notice = platform::Confirm::current();
    QVERIFY(notice);
    QCOMPARE(notice->question(), app::Tarvola::text(QStringLiteral("practice.failed")));
    QVERIFY(!notice->cancelButton()->isVisible());
    notice->confirm();
    QVERIFY(qobject_cast<views::Menu *>(_nav->top()));
}

void tst_Practice::wholeGameOnLoopbackOnly()
{
    // The shortest game.
    app::PracticeOptions::setPool(10);
    const QJsonValue gamesBefore = app::Tarvola::SO().value(QStringLiteral("NGAMES"));
    tapPractice();
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_GAME, 10000);
    playUntilOffered(protocol::TarvEvent::ONEMORE);

    // The settlement: the player first, then both bots, summing to nothing; the sheet beneath.
    auto *settlement = platform::Confirm::current();
    QVERIFY(settlement);
    QCOMPARE(settlement->objectName(), QStringLiteral("PracticeSettlement"));
    const QStringList lines = settlement->question().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), app::Tarvola::text(QStringLiteral("practice.settlement")));
    QVERIFY(lines.at(2).startsWith(app::Tarvola::text(QStringLiteral("practice.you")) + u':'));
    int sum = 0;
    for (int i = 2; i < 5; ++i) {
        QString amount = lines.at(i).section(QStringLiteral(": "), -1);
        amount.replace(QChar(0x2212), QLatin1Char('-'));
        bool ok = false;
        sum += amount.toInt(&ok);
        QVERIFY2(ok, qPrintable(lines.at(i)));
    }
    QCOMPARE(sum, 0);
    QVERIFY(_nav->findChild<QWidget *>(QStringLiteral("_scoreComp"))->isVisible());
    QCOMPARE(settlement->confirmButton()->text(),
             app::Tarvola::text(QStringLiteral("practice.play_again")));

    // Play again: a new game at the same table.
    const devserver::TableHost *host = views::PracticeSession::server()->lobby().tables().value(0);
    QVERIFY(host && host->engine() && host->engine()->gameOver());
    settlement->confirm();
    QTRY_VERIFY_WITH_TIMEOUT(!host->engine()->gameOver() && host->engine()->records().empty(),
                             10000);
    QCOMPARE(main()->state(), views::Main::STATE_IN_GAME);
    // Practice counts as no game played.
    QCOMPARE(app::Tarvola::SO().value(QStringLiteral("NGAMES")), gamesBefore);
    // The game went over a real socket on the loopback interface, and nothing went elsewhere.
    QVERIFY(main()->socket()->peerAddress().isLoopback());
    QCOMPARE(_watch->peers, QStringList());
}

void tst_Practice::settingsAreRememberedAndPlayed()
{
    using app::PracticeOptions;
    auto *menu = qobject_cast<views::Menu *>(_nav->top());
    QVERIFY(menu);
    _nav->pushNamed(QStringLiteral("Practice"));
    auto *practice = qobject_cast<views::Practice *>(_nav->top());
    QVERIFY(practice);
    // The defaults, then the player's choices.
    QVERIFY(practice->paceButton(PracticeOptions::Pace::Normal)->isChecked());
    QVERIFY(practice->poolButton(16)->isChecked());
    QVERIFY(!practice->takeBackBox()->isChecked());
    QTest::mouseClick(practice->paceButton(PracticeOptions::Pace::Fast), Qt::LeftButton);
    QTest::mouseClick(practice->poolButton(20), Qt::LeftButton);
    practice->takeBackBox()->click();
    _nav->pop();
    QCOMPARE(app::Tarvola::SO().text(PracticeOptions::PACE), QStringLiteral("fast"));
    QCOMPARE(app::Tarvola::SO().value(PracticeOptions::POOL).toDouble(), 20.0);
    QVERIFY(app::Tarvola::SO().flag(PracticeOptions::TAKE_BACK));

    _nav->pushNamed(QStringLiteral("Practice"));
    practice = qobject_cast<views::Practice *>(_nav->top());
    QVERIFY(practice->paceButton(PracticeOptions::Pace::Fast)->isChecked());
    QVERIFY(practice->poolButton(20)->isChecked());
    QVERIFY(practice->takeBackBox()->isChecked());
    // The game is dealt with them.
    QTest::mouseClick(practice->playButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_GAME, 10000);
    devserver::PracticeServer *server = views::PracticeSession::server();
    QVERIFY(server);
    QVERIFY(server->options().takeBack);
    const devserver::TableHost *host = server->lobby().tables().value(0);
    QVERIFY(host && host->engine());
    QCOMPARE(host->engine()->settings().maxPool, 20);
    QCOMPARE(server->options().takeBackLabel,
             app::Tarvola::text(QStringLiteral("practice.take_back")));
}

void tst_Practice::aLostConnectionComesBackToTheSameTurn()
{
    tapPractice();
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_GAME, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!main()->choices().isEmpty(), 10000);
    const QVariantList turn = main()->choices();
    const QString bid = main()->deck()->user(1)->userid();
    // The link breaks: the server keeps the seat, the screen connects again on its next tick.
    main()->disconnect(true);
    QCOMPARE(main()->state(), views::Main::STATE_CONNECTING);
    QSignalSpy attempts(main(), &views::Main::connectionAttempted);
    main()->handleTimer();
    QCOMPARE(attempts.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_GAME, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(main()->choices(), turn, 10000);
    QCOMPARE(main()->deck()->user(1)->userid(), bid);
    QCOMPARE(devserver::PracticeServer::instances(), 1);
}

QTEST_MAIN(tst_Practice)
#include "tst_Practice.moc"
