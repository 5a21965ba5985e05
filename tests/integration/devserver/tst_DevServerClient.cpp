// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Credentials.h"
#include "DevServer.h"
#include "Lobby.h"
#include "ServerConfig.h"
#include "TableHost.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "views/DE.h"
#include "views/Main.h"
#include "views/Registry.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace tarvola;

/**
 * The real client's screens, offscreen, against the development server: sign in at the local
 * site on the site screen, play, see the lobby, join a table and play a whole hand with the
 * list of choices. Set TARVOLA_GRAB_DIR to keep pictures of the lobby and the table.
 */
class tst_DevServerClient : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;

private Q_SLOTS:
    void initTestCase();
    void signInJoinAndPlayAHand();
    void networkCredentialIsTheClients_data();
    void networkCredentialIsTheClients();

private:
    void grab(const QString &name)
    {
        const QString dir = qEnvironmentVariable("TARVOLA_GRAB_DIR");
        if (!dir.isEmpty() && _nav)
            _nav->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    views::Main *main() const { return qobject_cast<views::Main *>(_nav->top()); }
    /** The row of the choices list with that label; -1 when there is none. */
    int choiceRow(const QString &label) const
    {
        const QVariantList &choices = main()->choices();
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].toMap().value(QStringLiteral("label")).toString() == label)
                return i;
        return -1;
    }

    std::unique_ptr<devserver::DevServer> _server;
    std::unique_ptr<platform::Navigator> _nav;
};

void tst_DevServerClient::initTestCase()
{
    devserver::ServerConfig config;
    QCOMPARE(config.load(qEnvironmentVariable("TARVOLA_CONFIG")), QString());
    config.gamePorts = {0};
    config.sitePort = 0;
    config.seed = 21;
    config.botDelayMs = 0;
    _server = std::make_unique<devserver::DevServer>(config);
    QString error;
    QVERIFY2(_server->start(&error), qPrintable(error));
    app::Deployment &d = app::Deployment::instance();
    d.set(QStringLiteral("site/root"),
          QStringLiteral("http://127.0.0.1:%1").arg(_server->sitePort()));
    d.set(QStringLiteral("game/host"), QStringLiteral("127.0.0.1"));
    d.set(QStringLiteral("game/ports"), QString::number(_server->gamePorts().first()));
    views::registerScreens();
}

void tst_DevServerClient::signInJoinAndPlayAHand()
{
    _nav = std::make_unique<platform::Navigator>();
    _nav->resize(800, 600);
    _nav->show();
    _nav->pushNamed(QStringLiteral("DE"));
    auto *de = qobject_cast<views::DE *>(_nav->top());
    QVERIFY(de);
    de->username()->setText(QStringLiteral("anna"));
    de->password()->setText(_server->config().value(QStringLiteral("accounts/anna")));
    QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(de->playButton()->isVisible(), 10000);
    QTest::mouseClick(de->playButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(main(), 5000);

    // The lobby, with the server's tables.
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_LOBBY, 15000);
    auto *lobby = _nav->findChild<QListView *>(QStringLiteral("_lobbyList"));
    QVERIFY(lobby);
    QTRY_VERIFY_WITH_TIMEOUT(lobby->model()->rowCount() >= 3, 5000);
    grab(QStringLiteral("lobby"));
    int vacant = -1;
    QString tableId;
    for (int row = 0; row < lobby->model()->rowCount() && vacant < 0; ++row) {
        const QVariantMap entry = lobby->model()->index(row, 0).data(Qt::UserRole).toMap();
        if (entry.value(QStringLiteral("players")).toList().size() < 3) {
            vacant = row;
            tableId = entry.value(QStringLiteral("id")).toString();
        }
    }
    QVERIFY2(vacant >= 0, "no vacant table listed");
    lobby->setCurrentIndex(lobby->model()->index(vacant, 0));
    Q_EMIT lobby->clicked(lobby->model()->index(vacant, 0));
    QTRY_COMPARE_WITH_TIMEOUT(main()->state(), views::Main::STATE_IN_GAME, 10000);

    devserver::TableHost *host = _server->lobby().table(tableId);
    QVERIFY(host && host->engine());
    auto *bids = _nav->findChild<QListView *>(QStringLiteral("_bidsList"));
    QVERIFY(bids);
    // Answer every turn through the list of choices until the first hand is scored.
    bool grabbedPlay = false;
    QElapsedTimer clock;
    clock.start();
    while (host->engine()->records().empty()) {
        QVERIFY2(clock.elapsed() < 60000, "the hand did not end");
        QTest::qWait(20);
        if (main()->choices().isEmpty())
            continue;
        int row = choiceRow(QStringLiteral("Пас"));
        if (row < 0)
            row = 0;
        if (!grabbedPlay && host->engine()->current().kind == engine::DecisionKind::Play) {
            grabbedPlay = true;
            grab(QStringLiteral("table"));
        }
        const QVariantList before = main()->choices();
        Q_EMIT bids->clicked(bids->model()->index(row, 0));
        // The server's answer replaces the choices (a played card is never offered again).
        QTRY_VERIFY_WITH_TIMEOUT(main()->choices() != before || !host->engine()->records().empty(),
                                 5000);
    }
    QCOMPARE(main()->state(), views::Main::STATE_IN_GAME);
    grab(QStringLiteral("scored"));
}

void tst_DevServerClient::networkCredentialIsTheClients_data()
{
    QTest::addColumn<QString>("userId");
    QTest::newRow("a short user number") << "1";
    QTest::newRow("a long user number") << "123456789012";
}

void tst_DevServerClient::networkCredentialIsTheClients()
{
    // The server checks network players by the rule the client signs them with.
    QFETCH(QString, userId);
    QCOMPARE(_server->credentials().networkHash(userId), app::Tarvola::GENERATE_HASH(userId));
    QVERIFY(_server->credentials().checkNetwork(QStringLiteral("MR") + userId,
                                                app::Tarvola::GENERATE_HASH(userId)));
}

QTEST_MAIN(tst_DevServerClient)
#include "tst_DevServerClient.moc"
