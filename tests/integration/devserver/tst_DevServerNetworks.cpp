// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The local site's stand-ins of the four networks, driven by the client's own sign-in screens
// (with a fake page in place of the engine) up to a record the game server accepts, and the
// stand-ins' refusals of requests that a network would refuse.
#include "Credentials.h"
#include "DevServer.h"
#include "FakeWebEngine.h"
#include "HttpReply.h"
#include "ScriptedClient.h"
#include "ServerConfig.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/WebView.h"
#include "views/FB.h"
#include "views/MR.h"
#include "views/OK.h"
#include "views/VK.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using testing::FakeWebEngine;
using testing::httpRequest;

namespace {
// Lies beneath the sign-in screen in the navigator, so that the screen a test pushes is not the
// bottom of the stack.
class Stub : public platform::Screen
{
};

/** The address behind the allow button of a stand-in's sign-in page. */
QString allowLink(const QByteArray &html)
{
    // The pattern wants the id and href attributes next to each other in this order. A page
    // without such a link gives no capture and so an empty string, which the callers check for
    // before they go on.
    static const QRegularExpression link(QStringLiteral("id=\"allow\" href=\"([^\"]+)\""));
    QString href = link.match(QString::fromUtf8(html)).captured(1);
    // In HTML an ampersand inside an attribute is written as an entity, so "?a=1&amp;b=2" has to
    // become "?a=1&b=2". Left as it is, the second parameter would be read as "amp;b".
    href.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return href;
}
} // namespace

// One server, started in initTestCase(), serves the whole run, while init() builds a new navigator
// for each test. The members are destroyed in reverse order, so the navigator and its screens go
// before the server, and the test environment goes last.
class tst_DevServerNetworks : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    // Also the source of the application ids and keys with which the tests build their requests.
    // They match the server because it was made from this same object. The ports in it stay 0, so
    // the real ones are asked of the server.
    devserver::ServerConfig config;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<platform::Navigator> nav;

    QString setting(const char *key) const { return config.value(QString::fromLatin1(key)); }

    /** A stand-in address under a configured host, on the port this server really has. */
    QUrl at(const char *key, const QString &rest) const
    {
        // The port is replaced after parsing, so a path in the configured address and the query in
        // rest stay as they are. The server must have started, since sitePort() is asked on each
        // call.
        QUrl url(setting(key) + rest);
        url.setPort(server->sitePort());
        return url;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // load() returns the text of an error, so an empty string means that the file was read.
        QCOMPARE(config.load(qEnvironmentVariable("TARVOLA_CONFIG")), QString());
        // These values replace those of the file. Port 0 lets the system choose a free port, so
        // the test can run beside another server; the single entry gives one game port.
        config.gamePorts = {0};
        config.sitePort = 0;
        config.seed = 3;
        config.botDelayMs = 0;
        server = std::make_unique<devserver::DevServer>(config);
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        // The client's hosts name the port of the file; this server listens elsewhere.
        const QString from = QStringLiteral(":18080/");
        const QString to = QStringLiteral(":%1/").arg(server->sitePort());
        app::Deployment &d = app::Deployment::instance();
        for (const char *key : {"vk/oauth", "vk/api", "facebook/web", "facebook/graph",
                                "mailru/connect", "mailru/api", "ok/web", "ok/api"}) {
            QString value = d.value(QString::fromLatin1(key)) + QLatin1Char('/');
            value.replace(from, to);
            value.chop(1);
            d.set(QString::fromLatin1(key), value);
        }
        // pushNamed() finds the screens under these names, which signsInAndPlays() also uses as
        // the keys of the stored records.
        platform::ScreenRegistry::add(QStringLiteral("VK"), [] { return new views::VK; });
        platform::ScreenRegistry::add(QStringLiteral("FB"), [] { return new views::FB; });
        platform::ScreenRegistry::add(QStringLiteral("MR"), [] { return new views::MR; });
        platform::ScreenRegistry::add(QStringLiteral("OK"), [] { return new views::OK; });
        // Has to be set before a sign-in screen is pushed, because the tests read the loaded
        // address from FakeWebEngine::current() and drive the page through it.
        platform::WebView::setFactory(FakeWebEngine::factory());
    }

    void init()
    {
        // Removes the records an earlier row stored, so that the record a test reads afterwards
        // comes from its own sign-in.
        for (const char *key : {"VK", "FB", "MR", "OK"})
            Tarvola::SO().remove(QString::fromLatin1(key));
        nav = std::make_unique<platform::Navigator>();
        // The window must be shown: a widget counts as visible only when its ancestors are, and
        // signsInAndPlays() waits for the play button to become visible.
        nav->resize(320, 533);
        nav->show();
        nav->push([] { return new Stub; }, {}, QStringLiteral("Menu"));
    }
    void cleanup()
    {
        nav.reset();
        // A closed web view lets its page go on the next turn of the event loop.
        QTest::qWait(0);
    }

    // An id is the network's name followed by the number of the person there. The other columns
    // are what the profile behind the page's allow link must deliver into the record.
    void signsInAndPlays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("city");
        QTest::newRow("VK") << "VK"
                            << "VK1001"
                            << "Ольга"
                            << "Томск";
        QTest::newRow("FB") << "FB"
                            << "FB1002"
                            << "Ivan"
                            << "Riga";
        QTest::newRow("MR") << "MR"
                            << "MR1003"
                            << "Мария"
                            << "Омск";
        QTest::newRow("OK") << "OK"
                            << "OK1004"
                            << "Павел"
                            << "Тула";
    }
    // Follows one sign-in from end to end: fetch the page the screen asked for, take its allow
    // link, hand that to the fake engine as a navigation, wait for the screen to finish, then log
    // in to the game server with the record it stored.
    void signsInAndPlays()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, first);
        QFETCH(QString, city);
        nav->pushNamed(name);
        // The four screens are handled through their common base. The cast gives null if another
        // screen is on top, and the check below stops the test before it is used.
        auto *screen = qobject_cast<views::NetworkSignIn *>(nav->top());
        QVERIFY(screen && FakeWebEngine::current());
        // What the engine would show: the stand-in's page for the address the screen loads.
        const testing::HttpReply page = httpRequest(FakeWebEngine::current()->loads.value(0));
        QCOMPARE(page.status, 200);
        const QString allow = allowLink(page.body);
        QVERIFY2(!allow.isEmpty(), page.body.constData());
        FakeWebEngine::current()->navigate(QUrl(allow));
        // The screen still has requests to make after the navigation. This wait keeps the event
        // loop running meanwhile, for up to 10 seconds, so that the replies can arrive.
        QTRY_VERIFY_WITH_TIMEOUT(screen->playButton()->isVisible(), 10000);

        const QJsonObject record = Tarvola::SO().value(name).toObject();
        QVERIFY(Tarvola::CHECK_INFO(record));
        QCOMPARE(record.value("ID").toString(), id);
        QCOMPARE(record.value("FIRST").toString(), first);
        QCOMPARE(record.value("CITY").toString(), city);
        // The server's hash is taken over the number without the two-letter prefix: for "VK1001"
        // that is "1001".
        QCOMPARE(record.value("AUTH").toString(), server->credentials().networkHash(id.mid(2)));
        // The stand-in's picture is there for the avatar.
        QUrl avatar(record.value("AVATAR").toString());
        // Fetches the picture from the port the server really has, whichever port the record
        // names.
        avatar.setPort(server->sitePort());
        QCOMPARE(httpRequest(avatar).contentType, QByteArray("image/png"));

        testing::ScriptedClient client(server->gamePorts().first());
        QVERIFY(client.connectToServer());
        // The client goes on with the id and AUTH of the record, so the login succeeds only if the
        // game server accepts what the sign-in produced.
        client.setIdentity(id, record.value("AUTH").toString());
        client.login(record);
        // waitFor() gives a negative number when no message matches. Either key counts as the
        // answer to an accepted login.
        QVERIFY(client.waitFor([](const QJsonObject &m) {
            return m.contains(QStringLiteral("games")) || m.contains(QStringLiteral("users"));
        }) >= 0);
        // Checked after the answer, so that a server which replies and then hangs up does not
        // pass.
        QVERIFY(client.connected());
    }

    // Qt Test runs this after initTestCase(), which at() and setting() depend on for the real port
    // and the loaded configuration.
    void refusals_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("form"); // empty: GET
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contains");
        const QString redirect = setting("mailru/connect") + QStringLiteral("/oauth/success.html");
        QTest::newRow("VK sign-in page for another application")
            << at("vk/oauth", "/authorize?client_id=1&display=touch&response_type=token"
                              "&redirect_uri=x")
            << QByteArray() << 400 << QByteArray("Неверные параметры");
        // This error comes with HTTP status 200, so the text column is what tells the refusal from
        // a success.
        QTest::newRow("VK users.get of an unknown user")
            << at("vk/api", "/method/users.get?user_ids=5&fields=city,photo_big,sex&v=5.10")
            << QByteArray() << 200 << QByteArray("\"error_code\":113");
        QTest::newRow("Facebook /me with a token never issued")
            << at("facebook/graph", "/me?access_token=forged") << QByteArray() << 400
            << QByteArray("OAuthException");
        const QString appId = setting("mailru/app_id");
        // Differs from the next row in the key alone. The token "t" was never issued in either,
        // yet the answer here is 104 and there 102, so the signature has to be checked before the
        // token.
        QTest::newRow("Mail.ru users.getInfo signed with another key")
            << at("mailru/api",
                  "/platform/api?" +
                      views::MR::detailsQuery("t", "1003", appId,
                                              QStringLiteral("ffffffffffffffffffffffffffffffff")))
            << QByteArray() << 200 << QByteArray("\"error_code\":104");
        QTest::newRow("Mail.ru users.getInfo rightly signed, token never issued")
            << at("mailru/api",
                  "/platform/api?" +
                      views::MR::detailsQuery("t", "1003", appId, setting("mailru/private_key")))
            << QByteArray() << 200 << QByteArray("\"error_code\":102");
        // The application id and secret are the right ones, which leaves the unknown code as the
        // reason for the refusal.
        QTest::newRow("Odnoklassniki code never issued")
            << at("ok/api", "/oauth/token.do")
            << views::OK::tokenForm("nope", setting("ok/app_id"), setting("ok/secret_key"),
                                    redirect)
            << 400 << QByteArray("invalid_grant");
        QTest::newRow("Odnoklassniki users.getCurrentUser signed with another secret")
            << at("ok/api", "/fb.do?" + views::OK::detailsQuery("t", setting("ok/public_key"),
                                                                "0000000000000000000000000"))
            << QByteArray() << 200 << QByteArray("\"error_code\":104");
    }
    void refusals()
    {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, form);
        QFETCH(int, status);
        QFETCH(QByteArray, contains);
        const testing::HttpReply reply =
            form.isEmpty() ? httpRequest(url) : httpRequest(url, &form);
        QCOMPARE(reply.status, status);
        QVERIFY2(reply.body.contains(contains), reply.body.constData());
    }

    // A code buys one token: the same code a second time is refused, whatever the secret.
    void codeIsUsedOnce()
    {
        const QString redirect = views::OK::APP_URL();
        nav->pushNamed(QStringLiteral("OK"));
        const testing::HttpReply page = httpRequest(FakeWebEngine::current()->loads.value(0));
        // A missing code becomes an empty string and fails the check below, instead of being sent
        // to the server.
        const QString code =
            views::NetworkSignIn::getValue(QStringLiteral("code="), allowLink(page.body))
                .value_or(QString());
        QVERIFY(!code.isEmpty());
        const QByteArray wrong =
            views::OK::tokenForm(code, setting("ok/app_id"), QStringLiteral("X"), redirect);
        // A refused attempt must not use up the code: the next request sends the same code with
        // the right secret and expects a token.
        QCOMPARE(httpRequest(at("ok/api", "/oauth/token.do"), &wrong).status, 400);
        const QByteArray right =
            views::OK::tokenForm(code, setting("ok/app_id"), setting("ok/secret_key"), redirect);
        const testing::HttpReply first = httpRequest(at("ok/api", "/oauth/token.do"), &right);
        QCOMPARE(first.status, 200);
        QVERIFY(views::OK::tokenOf(first.body));
        // The form is the very one that was accepted a moment ago, so the earlier success is all
        // that can make the difference.
        QCOMPARE(httpRequest(at("ok/api", "/oauth/token.do"), &right).status, 400);
    }
};

// The screens are widgets and need a full QApplication, which this macro creates.
QTEST_MAIN(tst_DevServerNetworks)
#include "tst_DevServerNetworks.moc"
