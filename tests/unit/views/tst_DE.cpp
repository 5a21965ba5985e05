// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeSite.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/ActionBar.h"
#include "platform/BusyIndicator.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/SiteReply.h"
#include "views/Avatar.h"
#include "views/AvatarImage.h"
#include "views/DE.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tarvola;
using app::PlayerInfo;
using app::Tarvola;
using testing::FakeSite;
using views::DE;

namespace {
/** Stands in for the game screen and keeps what it was pushed with. */
class MainStub : public platform::Screen
{
public:
    // Static, so the data can be read without a pointer to the stub. It outlives the screen, and
    // init() therefore clears it.
    static inline QVariant received;
    MainStub() { setTitle(QStringLiteral("Main")); }
    void setData(const QVariant &data) override
    {
        Screen::setData(data);
        received = data;
    }
};

class MenuStub : public platform::Screen
{
public:
    MenuStub() { setTitle(QStringLiteral("Menu")); }
};

// Exactly 32 characters, the length the sign-in rule asks for. Other tests cut it to 31 or extend
// it to 33 to reach both sides of that limit.
const QString AUTH32 = QStringLiteral("0123456789abcdef0123456789abcdef");

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A reply in the form the site sends, with lower-case keys. It has no "last" and no "city", which
// lets goodReplySignsIn() show how absent fields are stored.
QJsonObject goodReply()
{
    return {{QStringLiteral("id"), QStringLiteral("DE1000042")},
            {QStringLiteral("auth"), AUTH32},
            {QStringLiteral("first"), QStringLiteral("Anna")},
            {QStringLiteral("female"), true},
            {QStringLiteral("avatar"), QStringLiteral("photo_17.jpg")}};
}

// A record in the form the store keeps, with upper-case keys. Writing it straight to the store
// gives a signed-in screen without a request. AVATAR is empty and FEMALE false, so its picture is
// the default one for men.
QJsonObject storedRecord()
{
    return {{QStringLiteral("ID"), QStringLiteral("DE7")},
            {QStringLiteral("AUTH"), AUTH32},
            {QStringLiteral("FIRST"), QStringLiteral("Boris")},
            {QStringLiteral("LAST"), QString()},
            {QStringLiteral("FEMALE"), false},
            {QStringLiteral("AVATAR"), QString()},
            {QStringLiteral("CITY"), QStringLiteral("Tver")}};
}
} // namespace

// Drives the sign-in screen through its widgets against a local site. A test sets the site's
// reply, opens the screen over a stub menu, signs in and then checks the screen, the store and the
// static fields of Tarvola. Store, statics, site settings and navigator are shared between the
// tests, and init() puts them back before each one; a new test that changes other shared state has
// to restore it there or in cleanup().
class tst_DE : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    // One site for the whole run, never destroyed: it must not go while the program's HTTP
    // client still holds a connection to it.
    FakeSite *site = nullptr;
    // Made anew for each test, and released in cleanup() along with the screens it holds.
    std::unique_ptr<platform::Navigator> nav;

    // Null when another screen is on top, for example after a failed request popped this one. Ask
    // again after a push or pop instead of keeping the old pointer.
    DE *screen() const { return qobject_cast<DE *>(nav->top()); }

    void openScreen()
    {
        nav->pushNamed(QStringLiteral("DE"));
        QVERIFY(screen());
    }

    // Goes through the button and not a method of the screen, so the click's connection is tested
    // as well.
    void signInWith(const QString &user, const QString &password)
    {
        DE *de = screen();
        de->username()->setText(user);
        de->password()->setText(password);
        QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
    }

    // Ends when the request is over or when the screen has left the top, since a failed request
    // pops it. It also returns at once if no request was started.
    void waitForReply() { QTRY_VERIFY_WITH_TIMEOUT(!screen() || !screen()->isFetching(), 10000); }

    // Counts sign-in requests alone; the screen may ask the same site for pictures too.
    int authRequests() const
    {
        int n = 0;
        for (const testing::SiteRequest &r : site->requests())
            n += r.path == QLatin1String("/auth-json.php");
        return n;
    }

    /** Waits for the n-th sign-in request (stray picture requests of earlier tests are skipped). */
    testing::SiteRequest authRequest(int n)
    {
        // On failure the macro executes a plain return, which does not compile in a function that
        // returns a value. The lambda returns void, so the macro can be used here.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(authRequests() >= n, 10000); }();
        // Counting starts at 1: authRequest(2) gives the second sign-in request. If the wait ran
        // out, the loop finds nothing and an empty request is returned.
        int seen = 0;
        for (const testing::SiteRequest &r : site->requests())
            if (r.path == QLatin1String("/auth-json.php") && ++seen == n)
                return r;
        return {};
    }

    static bool stored() { return Tarvola::SO().contains(DE::KEY); }

private Q_SLOTS:
    void initTestCase()
    {
        // The screens are opened by name, so the names have to be registered before the first test
        // runs.
        platform::ScreenRegistry::add(QStringLiteral("DE"), [] { return new DE; });
        platform::ScreenRegistry::add(QStringLiteral("Main"), [] { return new MainStub; });
        platform::ScreenRegistry::add(QStringLiteral("Avatar"), [] { return new views::Avatar; });
        site = new FakeSite;
        QVERIFY(site->listen());
    }

    void cleanupTestCase()
    {
        // The program's network access goes first, so no request is left to reach the site.
        nav.reset();
        env.restart();
        delete site;
        site = nullptr;
    }

    void init()
    {
        // Restarted first, so the removals below work on the store this test is going to use.
        env.restart();
        Tarvola::SO().remove(DE::KEY);
        Tarvola::SO().remove(QStringLiteral("NGAMES"));
        Tarvola::SO().remove(QStringLiteral("LAST_KEY"));
        Tarvola::SO().flush();
        // The statics are not part of the store and keep their values from test to test unless
        // they are cleared here.
        Tarvola::ID.clear();
        Tarvola::AUTH.clear();
        Tarvola::FIRST.clear();
        MainStub::received = QVariant();
        site->setDelay(0);
        site->clearRequests();
        // Points the program at the local site again; some tests set this address to a dead port
        // or to nothing.
        app::Deployment::instance().set(QStringLiteral("site/root"), site->root());
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        // The menu stub lies at the bottom, so a popped sign-in screen shows as "Menu" on top and
        // a depth of 1.
        nav->push([] { return new MenuStub; }, {}, QStringLiteral("Menu"));
    }

    void cleanup()
    {
        nav.reset();
        // An opener set by a test may refer to that test's local variables, so it must not stay in
        // the shared Device.
        app::Device::instance().setUrlOpener(nullptr);
    }

    void formShowsWithoutRecord()
    {
        openScreen();
        DE *de = screen();
        QCOMPARE(nav->actionBar()->title(), QStringLiteral("Tarvola"));
        QVERIFY(de->form()->isVisible());
        QVERIFY(de->fetchButton()->isVisible());
        QVERIFY(de->registerButton()->isVisible());
        QVERIFY(!de->infoGroup()->isVisible());
        QVERIFY(!de->avatarImage()->isVisible());
        QVERIFY(!de->playButton()->isVisible());
        QVERIFY(!de->busy()->isVisible());
        QCOMPARE(de->password()->echoMode(), QLineEdit::Password);
        QCOMPARE(de->fetchButton()->text(), Tarvola::text(QStringLiteral("login.enter")));
        QCOMPARE(de->registerButton()->text(), Tarvola::text(QStringLiteral("login.register")));
        QCOMPARE(de->descLabel()->text(), Tarvola::text(QStringLiteral("login.desc")));
        QCOMPARE(de->firstLabel()->text(), Tarvola::text(QStringLiteral("login.first")));
        // Leaves time for a request that might be started from the event loop after the screen has
        // opened.
        QTest::qWait(50);
        QCOMPARE(authRequests(), 0); // nothing starts by itself
    }

    void emptyFieldsAreSentAsEmptyValues()
    {
        site->setReply(QStringLiteral("/auth-json.php"), "{}");
        openScreen();
        QTest::mouseClick(screen()->fetchButton(), Qt::LeftButton);
        const testing::SiteRequest r = authRequest(1);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QStringLiteral("/auth-json.php"));
        // Both fields are sent with empty values; the screen neither drops them nor holds the
        // request back.
        QCOMPARE(r.body, QByteArray("username=&password="));
        QVERIFY(r.header("content-type").startsWith("application/x-www-form-urlencoded"));
        // The reply is awaited although nothing is checked after it, so the request does not run
        // on into the next test.
        waitForReply();
    }

    void fieldsAreSentAsTyped_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // In form encoding a bare plus stands for a space, so it must be sent percent-encoded to
        // arrive as typed.
        QTest::newRow("plus stays a plus") << "anna+k"
                                           << "a+b+c";
        QTest::newRow("spaces are not trimmed") << "  anna "
                                                << " pass word ";
        // An unencoded & or = would split the value into further fields, and an unencoded % would
        // turn "%20" into a space.
        QTest::newRow("form delimiters inside values") << "a&b=c"
                                                       << "%20&password=x";
        QTest::newRow("Cyrillic and umlauts") << "Анна"
                                              << "Passwört";
    }

    void fieldsAreSentAsTyped()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        site->setReply(QStringLiteral("/auth-json.php"), "{}");
        openScreen();
        signInWith(user, password);
        const testing::SiteRequest r = authRequest(1);
        QCOMPARE(r.field(QStringLiteral("username")), user);
        QCOMPARE(r.field(QStringLiteral("password")), password);
        // One separator means two fields, so no delimiter from a typed value got through as a real
        // one.
        QCOMPARE(r.body.count('&'), 1); // exactly two fields
        waitForReply();
    }

    void requestUnderWayShowsBusy()
    {
        site->setReply(QStringLiteral("/auth-json.php"), json(goodReply()));
        // The delay keeps the request open while the next checks run.
        site->setDelay(300);
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        DE *de = screen();
        QVERIFY(de->isFetching());
        QVERIFY(de->busy()->isVisible());
        QVERIFY(!de->reloadButton()->isVisible());
        QVERIFY(de->form()->isVisible());
        QVERIFY(de->username()->isEnabled()); // the form stays usable
        waitForReply();
        QVERIFY(!de->busy()->isVisible());
        QVERIFY(de->reloadButton()->isVisible());
    }

    void goodReplySignsIn()
    {
        site->setReply(QStringLiteral("/auth-json.php"), json(goodReply()));
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        waitForReply();
        DE *de = screen();
        QCOMPARE(nav->topName(), QStringLiteral("DE"));
        const QJsonObject record = Tarvola::SO().record(DE::KEY);
        QCOMPARE(record.value(QStringLiteral("ID")).toString(), QStringLiteral("DE1000042"));
        QCOMPARE(record.value(QStringLiteral("AUTH")).toString(), AUTH32);
        QCOMPARE(record.value(QStringLiteral("FIRST")).toString(), QStringLiteral("Anna"));
        // The reply has no "last", yet the record holds it as an empty string; a missing city, in
        // contrast, stays missing.
        QVERIFY(record.value(QStringLiteral("LAST")).isString());
        QCOMPARE(record.value(QStringLiteral("LAST")).toString(), QString());
        QCOMPARE(record.value(QStringLiteral("FEMALE")), QJsonValue(true));
        QCOMPARE(record.value(QStringLiteral("AVATAR")).toString(), QStringLiteral("photo_17.jpg"));
        QVERIFY(!record.contains(QStringLiteral("CITY")));
        // The picture request belongs to PlayerInfo and is not written to the store.
        QVERIFY(!record.contains(QStringLiteral("zoom")));
        // A fresh sign-in also fills the statics, unlike a record that was just read from the
        // store.
        QCOMPARE(Tarvola::ID, QStringLiteral("DE1000042"));
        QCOMPARE(Tarvola::AUTH, AUTH32);
        QCOMPARE(Tarvola::FIRST, QStringLiteral("Anna"));

        QVERIFY(!de->form()->isVisible());
        QVERIFY(!de->fetchButton()->isVisible());
        QVERIFY(!de->registerButton()->isVisible());
        QVERIFY(de->infoGroup()->isVisible());
        QVERIFY(de->avatarImage()->isVisible());
        QVERIFY(de->playButton()->isVisible());
        QVERIFY(de->reloadButton()->isVisible());
        QVERIFY(!de->busy()->isVisible());
        QCOMPARE(de->firstLabel()->text(),
                 Tarvola::text(QStringLiteral("login.first")) + QStringLiteral(" Anna"));
        QCOMPARE(de->genderLabel()->text(), Tarvola::text(QStringLiteral("login.gender")) +
                                                QLatin1Char(' ') +
                                                Tarvola::text(QStringLiteral("login.female")));
        // Without a city the label holds its caption alone.
        QCOMPARE(de->cityLabel()->text(),
                 Tarvola::text(QStringLiteral("login.city")) + QLatin1Char(' '));

        const std::optional<PlayerInfo> info = de->info();
        QVERIFY(info);
        QVERIFY(info->zoom);
        // The file name from the reply is appended to the avatar address, and the widget shows
        // that same request.
        QCOMPARE(info->zoom->key(), app::Util::DE_AVATAR() + QStringLiteral("photo_17.jpg"));
        QCOMPARE(de->avatarImage()->key(), info->zoom->key());
    }

    void wrongPasswordKeepsTheTypedTexts_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The refusal is a proper JSON object whose id is the bare two-letter prefix and whose
        // auth is empty, so it differs from a sign-in by its values alone.
        QTest::newRow("site's refusal")
            << QByteArray("{\"id\":\"DE\",\"auth\":\"\",\"first\":\"\"}");
        QTest::newRow("an error object") << QByteArray("{\"error\":\"Wrong password\"}");
        // One character short of 32, with the other two fields in order, so the length of auth
        // alone decides.
        QTest::newRow("auth of 31") << QByteArray(
            "{\"id\":\"DE5\",\"auth\":\"0123456789abcdef0123456789abcde\",\"first\":\"A\"}");
    }

    void wrongPasswordKeepsTheTypedTexts()
    {
        QFETCH(QByteArray, reply);
        site->setReply(QStringLiteral("/auth-json.php"), reply);
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("wrong"));
        waitForReply();
        DE *de = screen();
        QCOMPARE(nav->topName(), QStringLiteral("DE"));
        QVERIFY(de->form()->isVisible());
        QCOMPARE(de->username()->text(), QStringLiteral("anna"));
        QCOMPARE(de->password()->text(), QStringLiteral("wrong"));
        QVERIFY(!de->playButton()->isVisible());
        QVERIFY(!de->infoGroup()->isVisible());
        QVERIFY(de->reloadButton()->isVisible());
        // A record is in the store, but info() applies the rule and yields nothing.
        QVERIFY(!de->info());
        // The refused record is kept (the rule refuses it on every reading) and the statics follow
        // it.
        QVERIFY(stored());
        QCOMPARE(Tarvola::AUTH.size() == 32, false);

        // The next visit shows the form too.
        nav->pop();
        // A new screen reads the kept record from the store and must refuse it again.
        openScreen();
        QVERIFY(screen()->form()->isVisible());
        QVERIFY(!screen()->playButton()->isVisible());
    }

    void unusableReplyStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        // The rows share one trait: the body is not a JSON object. The status makes no difference,
        // as the rows with 500 and 404 expect the same as those with 200. An object with bad
        // values is handled otherwise: it is stored and then refused.
        QTest::newRow("HTML page") << QByteArray("<html><body>Sorry</body></html>") << 200;
        QTest::newRow("empty body") << QByteArray() << 200;
        QTest::newRow("truncated JSON") << QByteArray("{\"id\":\"DE1\",\"auth\":") << 200;
        QTest::newRow("JSON array") << QByteArray("[{\"id\":\"DE1\"}]") << 200;
        QTest::newRow("JSON null") << QByteArray("null") << 200;
        QTest::newRow("server error page") << QByteArray("Internal error") << 500;
        QTest::newRow("missing page") << QByteArray("not found") << 404;
    }

    void unusableReplyStoresNothing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        site->setReply(QStringLiteral("/auth-json.php"), reply, status);
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        waitForReply();
        DE *de = screen();
        QCOMPARE(nav->topName(), QStringLiteral("DE")); // the site answered: no failure
        QVERIFY(!stored());
        QVERIFY(Tarvola::ID.isEmpty());
        QVERIFY(de->form()->isVisible());
        QCOMPARE(de->username()->text(), QStringLiteral("anna"));
        QVERIFY(de->reloadButton()->isVisible());
        QVERIFY(!de->busy()->isVisible());
    }

    void oddFieldsNeverCrash_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("signedIn");
        // None of the three required fields has a usable text, so the form stays.
        QTest::newRow("fields of the wrong types")
            << QByteArray("{\"id\":5,\"auth\":null,\"first\":[],\"female\":{},\"avatar\":7,"
                          "\"city\":false}")
            << false;
        // ID, auth and first name are in order, and numbers in the two optional fields must not
        // stand in the way of signing in.
        QTest::newRow("numeric female and city")
            << QByteArray("{\"id\":\"DE9\",\"auth\":\"0123456789abcdef0123456789abcdef\",\"first\":"
                          "\"X\",\"female\":1,\"city\":42}")
            << true;
        QTest::newRow("nested garbage")
            << QByteArray("{\"id\":{\"a\":[1,2,{\"b\":null}]}}") << false;
        // A name of 20000 characters is accepted; the reply stays within the size cap that
        // replyPastItsCapFails() tests.
        QTest::newRow("very long name")
            << QByteArray(
                   "{\"id\":\"DE9\",\"auth\":\"0123456789abcdef0123456789abcdef\",\"first\":\"" +
                   QByteArray(20000, 'x') + "\"}")
            << true;
    }

    void oddFieldsNeverCrash()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, signedIn);
        site->setReply(QStringLiteral("/auth-json.php"), reply);
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        waitForReply();
        QCOMPARE(nav->topName(), QStringLiteral("DE"));
        QCOMPARE(screen()->playButton()->isVisible(), signedIn);
        // Form and play button exclude each other: one of the two is visible after the reply,
        // whatever it held.
        QCOMPARE(screen()->form()->isVisible(), !signedIn);
    }

    void femaleIsReadAsTheSiteWritesIt_data()
    {
        QTest::addColumn<QJsonValue>("female");
        QTest::addColumn<bool>("isFemale");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("number 0") << QJsonValue(0) << false;
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
        QTest::newRow("text 0") << QJsonValue(QStringLiteral("0")) << false;
        // Undefined marks the row in which the key is left out of the reply altogether.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }

    void femaleIsReadAsTheSiteWritesIt()
    {
        QFETCH(QJsonValue, female);
        QFETCH(bool, isFemale);
        QJsonObject reply = goodReply();
        // goodReply() carries female as true, so it has to go first; otherwise the "missing" row
        // would still test a reply with the key.
        reply.remove(QStringLiteral("female"));
        if (!female.isUndefined())
            reply.insert(QStringLiteral("female"), female);
        site->setReply(QStringLiteral("/auth-json.php"), json(reply));
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        waitForReply();
        const QString expected =
            Tarvola::text(isFemale ? QStringLiteral("login.female") : QStringLiteral("login.male"));
        // The leading space matters: without it a longer word that ends in the expected one would
        // pass as well.
        QVERIFY(screen()->genderLabel()->text().endsWith(QLatin1Char(' ') + expected));
        // Stored as the site sent it.
        if (!female.isUndefined())
            QCOMPARE(Tarvola::SO().record(DE::KEY).value(QStringLiteral("FEMALE")), female);
    }

    void failingRequestPopsTheScreen()
    {
        // A port on which nobody listens: the site cannot be reached.
        QTcpServer probe;
        // Listening without a port number makes the system pick a free one. Closing the socket
        // again leaves a port that refuses connections, so the failure comes quickly and needs no
        // outside network.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        app::Deployment::instance().set(QStringLiteral("site/root"),
                                        QStringLiteral("http://127.0.0.1:%1").arg(port));
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("Menu"), 10000);
        // The screen was popped, not covered by another one.
        QCOMPARE(nav->depth(), 1);
        QVERIFY(!stored());
    }

    void replyPastItsCapFails_data()
    {
        QTest::addColumn<qint64>("extra");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("filling the cap signs in") << qint64(0) << true;
        QTest::newRow("one byte past the cap pops the screen") << qint64(1) << false;
    }

    void replyPastItsCapFails()
    {
        QFETCH(qint64, extra);
        QFETCH(bool, signedIn);
        const QByteArray good = json(goodReply());
        const qint64 cap = platform::SiteReply::capOf(platform::SiteReply::Kind::SignIn);
        // Spaces after a JSON value are allowed, so the padding changes the length and not the
        // meaning. The body has good.size() + (cap - good.size() + extra) = cap + extra bytes:
        // exactly the cap in the first row and one more in the second.
        site->setReply(QStringLiteral("/auth-json.php"),
                       good + QByteArray(cap - good.size() + extra, ' '));
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        // Serves both rows: it ends with the finished request or with the screen popped.
        waitForReply();
        QCOMPARE(stored(), signedIn);
        QCOMPARE(nav->topName(), signedIn ? QStringLiteral("DE") : QStringLiteral("Menu"));
    }

    void requestThatCannotStartStopsQuietly()
    {
        // Without a site address there is nothing to send to. This counts as no attempt and not as
        // a failed one, so the screen stays, where an unreachable site would pop it.
        app::Deployment::instance().set(QStringLiteral("site/root"), QString());
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        DE *de = screen();
        // Checked right after the click, without waiting: the state must already be back to idle.
        QVERIFY(!de->isFetching());
        QVERIFY(!de->busy()->isVisible());
        QVERIFY(de->reloadButton()->isVisible());
        QTest::qWait(50);
        QCOMPARE(nav->topName(), QStringLiteral("DE"));
    }

    void leavingDuringTheRequestStoresNothing()
    {
        site->setReply(QStringLiteral("/auth-json.php"), json(goodReply()));
        site->setDelay(400);
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("pw"));
        // Waits until the site has the request, so the screen is left while a reply is really due.
        QCOMPARE(authRequest(1).method, QByteArray("POST"));
        QTest::keyClick(nav.get(), Qt::Key_Escape); // the back key
        QCOMPARE(nav->topName(), QStringLiteral("Menu"));
        // Twice the delay of 400 ms, so a late reply would have had time to write a record or pop
        // a screen.
        QTest::qWait(800); // past the moment the reply would have come
        QVERIFY(!stored());
        QVERIFY(Tarvola::ID.isEmpty());
        QCOMPARE(nav->topName(), QStringLiteral("Menu"));
        QCOMPARE(nav->depth(), 1);
    }

    void newAttemptReplacesTheOneUnderWay()
    {
        site->setReply(QStringLiteral("/auth-json.php"), json(goodReply()));
        site->setDelay(300);
        openScreen();
        signInWith(QStringLiteral("first"), QStringLiteral("pw"));
        QCOMPARE(authRequest(1).method, QByteArray("POST"));
        // The first request is still held back by the delay when the second is sent. Giving it up
        // must not count as a failure, or the screen would be popped.
        signInWith(QStringLiteral("second"), QStringLiteral("pw"));
        // The second request carries the new name, so the fields were read again at the second
        // click.
        QCOMPARE(authRequest(2).field(QStringLiteral("username")), QStringLiteral("second"));
        waitForReply();
        QCOMPARE(nav->topName(), QStringLiteral("DE"));
        QVERIFY(screen()->playButton()->isVisible());
        QVERIFY(!screen()->busy()->isVisible());
    }

    void playCountsStartsAndOpensTheGame()
    {
        // Written before the screen opens, because the screen looks for a record when it is shown.
        Tarvola::SO().setValue(DE::KEY, storedRecord());
        openScreen();
        DE *de = screen();
        QVERIFY(de->playButton()->isVisible());
        // A record only read from the store leaves the statics alone.
        QVERIFY(Tarvola::ID.isEmpty());
        QTest::mouseClick(de->playButton(), Qt::LeftButton);
        QCOMPARE(nav->topName(), QStringLiteral("Main"));
        // init() removed the count, so the first start gives 1 and the second, further down, gives
        // 2.
        QCOMPARE(Tarvola::SO().number(QStringLiteral("NGAMES")), 1);
        QCOMPARE(Tarvola::SO().text(QStringLiteral("LAST_KEY")), QStringLiteral("DE"));
        QVERIFY(MainStub::received.canConvert<PlayerInfo>());
        const PlayerInfo info = MainStub::received.value<PlayerInfo>();
        QCOMPARE(info.record.value(QStringLiteral("ID")).toString(), QStringLiteral("DE7"));
        QCOMPARE(info.record.value(QStringLiteral("CITY")).toString(), QStringLiteral("Tver"));
        QVERIFY(info.zoom);
        // The stored record has no picture name, so the game screen is handed the default picture
        // and not an empty request.
        QCOMPARE(info.zoom->key(), QStringLiteral(":/avatars/male_happy.svg"));

        // Popping the game screen shows the record again.
        QVERIFY(nav->pop());
        // Asked for again, because screen() was null while the game screen lay on top.
        de = screen();
        QVERIFY(de);
        QVERIFY(de->playButton()->isVisible());
        QCOMPARE(de->firstLabel()->text(),
                 Tarvola::text(QStringLiteral("login.first")) + QStringLiteral(" Boris"));
        QCOMPARE(de->cityLabel()->text(),
                 Tarvola::text(QStringLiteral("login.city")) + QStringLiteral(" Tver"));
        QTest::mouseClick(de->playButton(), Qt::LeftButton);
        QCOMPARE(Tarvola::SO().number(QStringLiteral("NGAMES")), 2);

        // The count survives a restart.
        env.restart();
        // After the restart the number is read back from what was written to disk, which shows
        // that starting a game saved it.
        QCOMPARE(Tarvola::SO().number(QStringLiteral("NGAMES")), 2);
    }

    void unreadableGameCountStartsAgain_data()
    {
        QTest::addColumn<QJsonValue>("ngames");
        QTest::addColumn<int>("after");
        // A value that is no number counts as 0, so the start that follows makes it 1.
        QTest::newRow("text") << QJsonValue(QStringLiteral("lots")) << 1;
        QTest::newRow("flag") << QJsonValue(true) << 1;
        // The fraction is dropped: 4.7 counts as 4, and 4 + 1 = 5.
        QTest::newRow("fraction") << QJsonValue(4.7) << 5;
        QTest::newRow("hundred") << QJsonValue(100) << 101;
    }

    void unreadableGameCountStartsAgain()
    {
        QFETCH(QJsonValue, ngames);
        QFETCH(int, after);
        Tarvola::SO().setValue(QStringLiteral("NGAMES"), ngames);
        Tarvola::SO().setValue(DE::KEY, storedRecord());
        openScreen();
        // Called directly; playCountsStartsAndOpensTheGame() covers the button.
        screen()->startGame();
        QCOMPARE(Tarvola::SO().number(QStringLiteral("NGAMES")), after);
    }

    void storedRecordFailingTheRuleCountsAsNone_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        // Each row spoils one field of a record that is otherwise in order. 31 and 33 lie on both
        // sides of the required 32, so neither a minimum nor a maximum length alone would pass.
        QTest::newRow("AUTH of 31") << "AUTH" << QJsonValue(AUTH32.left(31));
        QTest::newRow("AUTH of 33") << "AUTH" << QJsonValue(AUTH32 + QLatin1Char('0'));
        // The provider's prefix without a number behind it is no ID.
        QTest::newRow("ID of 2") << "ID" << QJsonValue(QStringLiteral("DE"));
        QTest::newRow("empty first name") << "FIRST" << QJsonValue(QString());
    }

    void storedRecordFailingTheRuleCountsAsNone()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QJsonObject record = storedRecord();
        record.insert(field, value);
        Tarvola::SO().setValue(DE::KEY, record);
        openScreen();
        QVERIFY(screen()->form()->isVisible());
        QVERIFY(!screen()->playButton()->isVisible());
        QVERIFY(!screen()->info());
    }

    void storeThatIsNoRecordCountsAsNone()
    {
        // A string where an object is expected must read as no record.
        Tarvola::SO().setValue(DE::KEY, QStringLiteral("DE7"));
        openScreen();
        QVERIFY(screen()->form()->isVisible());
    }

    void reloadForgetsTheRecord()
    {
        Tarvola::SO().setValue(DE::KEY, storedRecord());
        // A second record under another key shows that reloading removes this screen's record and
        // not the whole store.
        Tarvola::SO().setValue(QStringLiteral("VK"), storedRecord());
        // Set by hand, since a record read from the store does not fill the statics; the last
        // check needs a value to find again.
        Tarvola::ID = QStringLiteral("DE7");
        openScreen();
        DE *de = screen();
        QVERIFY(de->playButton()->isVisible());
        QTest::mouseClick(de->reloadButton(), Qt::LeftButton);
        QVERIFY(!stored());
        QVERIFY(Tarvola::SO().contains(QStringLiteral("VK"))); // other providers keep theirs
        env.restart();                                         // flushed at once
        QVERIFY(!stored());
        QVERIFY(de->form()->isVisible());
        QVERIFY(de->username()->text().isEmpty());
        QVERIFY(de->password()->text().isEmpty());
        QVERIFY(!de->playButton()->isVisible());
        QVERIFY(!de->info());
        QCOMPARE(Tarvola::ID, QStringLiteral("DE7")); // the statics stay
    }

    void reloadOnTheFormEmptiesTheFields()
    {
        // An object without auth or first name: it is stored and refused, so the form stays with
        // the typed texts and the reload button beside it.
        site->setReply(QStringLiteral("/auth-json.php"), "{\"id\":\"DE\"}");
        openScreen();
        signInWith(QStringLiteral("anna"), QStringLiteral("wrong"));
        waitForReply();
        DE *de = screen();
        QVERIFY(de->reloadButton()->isVisible());
        QTest::mouseClick(de->reloadButton(), Qt::LeftButton);
        QVERIFY(de->username()->text().isEmpty());
        QVERIFY(de->password()->text().isEmpty());
        QVERIFY(de->form()->isVisible());
        // The one request is the sign-in above. Reloading clears the fields without trying again.
        QCOMPARE(authRequests(), 1); // nothing sent again
    }

    void registerOpensTheSitesPage()
    {
        QList<QUrl> opened;
        // The opener collects the addresses, so the test starts no browser. It refers to a list
        // local to this test, and cleanup() takes it out again.
        app::Device::instance().setUrlOpener([&opened](const QUrl &url) { opened << url; });
        openScreen();
        QTest::mouseClick(screen()->registerButton(), Qt::LeftButton);
        // Comparing the whole list also shows that one click opens one page.
        QCOMPARE(opened, QList<QUrl>{QUrl(site->root() + QStringLiteral("/user/register"))});
        QCOMPARE(nav->topName(), QStringLiteral("DE")); // the program stays where it is
    }

    void avatarTapOpensTheAvatarScreen()
    {
        Tarvola::SO().setValue(DE::KEY, storedRecord());
        openScreen();
        // Taken before the tap, because afterwards the avatar screen is on top and screen()
        // returns null.
        const QString key = screen()->info()->zoom->key();
        QTest::mouseClick(screen()->avatarImage(), Qt::LeftButton);
        QCOMPARE(nav->topName(), QStringLiteral("Avatar"));
        auto *avatar = qobject_cast<views::Avatar *>(nav->top());
        QVERIFY(avatar);
        QCOMPARE(avatar->image()->key(), key);
        QVERIFY(nav->pop());
        QVERIFY(screen()->playButton()->isVisible());
    }

    void arrangementFollowsTheOrientation()
    {
        Tarvola::SO().setValue(DE::KEY, storedRecord());
        openScreen();
        nav->resize(320, 533);
        // The arrangement may follow the resize through the event loop, so the orientation is
        // waited for and pending events are handled before positions are compared.
        QTRY_COMPARE(screen()->isPortrait(), true);
        QCoreApplication::processEvents();
        DE *de = screen();
        // The widgets have different parents, and their own positions could not be compared; this
        // gives each rectangle in the coordinates of the screen.
        auto at = [de](QWidget *w) { return QRect(w->mapTo(de, QPoint(0, 0)), w->size()); };
        // Signed in: no invitation to sign in, only the mark above the player.
        QVERIFY(!de->descLabel()->isVisible());
        // The label is hidden, but its parent still holds the mark, and that part takes its place
        // in the layout.
        QWidget *head = de->descLabel()->parentWidget();
        // Portrait: the parts stacked, the avatar beside the labels.
        QVERIFY(at(head).bottom() < at(de->playButton()).top());
        QVERIFY(at(de->avatarImage()).right() < at(de->infoGroup()).left());

        nav->resize(800, 480);
        QTRY_COMPARE(screen()->isPortrait(), false);
        QCoreApplication::processEvents();
        // Landscape: the parts side by side, the avatar above the labels.
        QVERIFY(at(head).right() < at(de->playButton()).left());
        QVERIFY(at(de->avatarImage()).bottom() < at(de->infoGroup()).top());
        // Landscape leaves less height, so the play button is checked to lie wholly within the
        // screen.
        QVERIFY(de->rect().contains(at(de->playButton())));

        // A square screen is landscape, as for every screen.
        nav->resize(600, 600);
        QCoreApplication::processEvents();
        // The navigator is taller than the screen inside it, so the difference is added. If the
        // bar took 50, the screen would be 600 by 550, and a navigator of 600 + 600 - 550 = 650
        // makes it 600 by 600.
        nav->resize(600, 600 + de->width() - de->height());
        QTRY_COMPARE(de->size(), QSize(600, 600));
        QCOMPARE(screen()->isPortrait(), false);
        QCoreApplication::processEvents();
        QVERIFY(at(de->descLabel()).right() < at(de->playButton()).left());
    }
};

QTEST_MAIN(tst_DE)
#include "tst_DE.moc"
