// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The four network sign-in screens against a fake page and a local site: the authorization
// addresses, the watching of the address, the requests with their signatures (expected values
// computed outside the program with md5sum), the records, and the web view's life.
#include "FakeSite.h"
#include "FakeWebEngine.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/BusyIndicator.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/WebView.h"
#include "views/FB.h"
#include "views/MR.h"
#include "views/OK.h"
#include "views/VK.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using testing::FakeWebEngine;
using testing::SiteRequest;
using views::NetworkSignIn;

namespace {
// An empty screen that gives the navigator something to show. It is not a NetworkSignIn, so
// screen() returns null while one of these is on top, and the tests use that to tell that the
// sign-in screen was left or covered.
class Stub : public platform::Screen
{
};

// Keys the test sets itself, so the expected signatures below stay independent of dev.conf.
const QString MR_KEY = QStringLiteral("0123456789abcdef0123456789abcdef");
// Appears literally inside the expected OK queries and signed texts below. Changing it, or any
// other key here, means computing the expected signatures again.
const QString OK_PUBLIC = QStringLiteral("CBADEVLOCALTARVOL");
// Never expected in a query; it shows up in plain only as the client_secret field of the token
// request, which signsIn checks.
const QString OK_SECRET = QStringLiteral("0123456789ABCDEF01234567");

using Params = QMap<QString, QString>;
using Replies = QMap<QString, QByteArray>;
using Requests = QStringList; // "METHOD path?query"
} // namespace
// QTest::addColumn and QFETCH need a metatype for a column's type. The aliases also keep the comma
// of QMap<QString, QString> out of the macro's argument list. Requests is a QStringList, which Qt
// already knows.
Q_DECLARE_METATYPE(Params)
Q_DECLARE_METATYPE(Replies)

class tst_NetworkSignIn : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    // One site serves the whole run: created in initTestCase, deleted in cleanupTestCase. Replies
    // set by one test are not removed in init, so each test sets the replies it depends on.
    testing::FakeSite *site = nullptr;
    // Rebuilt in init and destroyed in cleanup, so every data row starts with a new stack of
    // screens.
    std::unique_ptr<platform::Navigator> nav;

    // Null whenever the top screen is not a sign-in screen, for example after a pop back to the
    // Menu stub or under the Avatar stub. Check it before use where the test may have left the
    // screen.
    NetworkSignIn *screen() const { return qobject_cast<NetworkSignIn *>(nav->top()); }
    // Null when no fake engine is alive; cleanup waits for exactly that.
    FakeWebEngine *page() const { return FakeWebEngine::current(); }

    // A failed QVERIFY returns from this helper only, not from the test that called it, although
    // the test is still marked as failed.
    void open(const QString &name)
    {
        nav->pushNamed(name);
        QVERIFY(screen());
    }

    // Works only after site->listen(). The _data functions may call it because QtTest runs them
    // after initTestCase, though before the init of their first row.
    QString root(const char *path) const { return site->root() + QLatin1String(path); }

    /** Requests to the networks' interfaces, pictures left out. */
    QStringList apiRequests() const
    {
        // The "-api" part matches /vk-api, /mr-api and /ok-api. Facebook serves pictures below the
        // same /fb-graph root as the user details, so only paths beginning with /fb-graph/me are
        // taken. The question mark is left out for an empty query, which is why the token request
        // reads "POST /ok-api/oauth/token.do". Bodies are not part of the text.
        QStringList out;
        for (const SiteRequest &r : site->requests()) {
            if (r.path.contains(QLatin1String("-api")) ||
                r.path.startsWith(QLatin1String("/fb-graph/me")))
                out << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path +
                           (r.query.isEmpty() ? QString() : QLatin1Char('?') + r.query);
        }
        return out;
    }

    // A missing record reads as an empty object, so tests that care about absence ask
    // SO().contains() instead.
    QJsonObject stored(const QString &key) const { return Tarvola::SO().value(key).toObject(); }

    // Compact text of an object or an array. Any other kind of value would come out as an empty
    // object, because toObject() returns one for it.
    static QByteArray json(const QJsonValue &v)
    {
        return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    }

    // The resting state without a usable record: no spinner, reload offered, no play button, web
    // view gone. It dereferences screen(), so a sign-in screen must be on top. A failure here
    // leaves only this function, and the calling test goes on.
    void expectStopped()
    {
        QVERIFY(!screen()->busy()->isRunning());
        QVERIFY(screen()->reloadButton()->isVisible());
        QVERIFY(!screen()->playButton()->isVisible());
        QVERIFY(!screen()->webView());
    }

private Q_SLOTS:
    // Runs once. Screens are registered by name, so that open() reaches them through the navigator
    // just as pushNamed does for any other screen.
    void initTestCase()
    {
        for (const char *name : {"VK", "FB", "MR", "OK"}) {
            const QString n = QString::fromLatin1(name);
            // The name is captured by value because the registered function is called long after
            // the loop variable has gone.
            platform::ScreenRegistry::add(n, [n]() -> platform::Screen * {
                if (n == QLatin1String("VK"))
                    return new views::VK;
                if (n == QLatin1String("FB"))
                    return new views::FB;
                if (n == QLatin1String("MR"))
                    return new views::MR;
                // No test for the name is needed: the list above holds four names and the other
                // three have returned by now.
                return new views::OK;
            });
        }
        platform::ScreenRegistry::add(QStringLiteral("Main"), [] { return new Stub; });
        // webViewCloses pushes this one over the sign-in screen to cover it.
        platform::ScreenRegistry::add(QStringLiteral("Avatar"), [] { return new Stub; });
        site = new testing::FakeSite;
        // Has to come before any use of root(), since every address in the tests is built from the
        // site's own.
        QVERIFY(site->listen());
        // From here on the screens get fake engines instead of a real browser, and the tests drive
        // them through page().
        platform::WebView::setFactory(FakeWebEngine::factory());
    }

    void cleanupTestCase()
    {
        // The program's network access goes first, so no request is left to reach the site.
        tarvola::app::Tarvola::resetServices();
        delete site;
        site = nullptr;
    }

    // QtTest calls this before every data row, not just once per test function, so a row can
    // change settings, records or the scale without touching the next.
    void init()
    {
        env.restart();
        // A valid record left from an earlier row would make the screen open with its play button
        // and no web view, as reloadSignsInAgain shows, and the sign-in under test would not
        // start.
        for (const char *key : {"VK", "FB", "MR", "OK"})
            Tarvola::SO().remove(QString::fromLatin1(key));
        Tarvola::SO().flush();
        Tarvola::SCALE = 1;
        // signsIn and others compare made() with exact numbers, so the count has to start afresh
        // for each row.
        FakeWebEngine::reset();
        // replyAfterLeavingIsStored slows the site down; without this the rows after it would run
        // slowly too.
        site->setDelay(0);
        site->clearRequests();
        // Every network address is pointed at the local site. This is repeated for each row
        // because missingSettingsStop empties one of them. The client ids of VK and OK, expected
        // as 4001001 and 5001001, are not set here, so those checks rely on the configured values.
        app::Deployment &d = app::Deployment::instance();
        d.set(QStringLiteral("vk/oauth"), root("/vk-oauth"));
        d.set(QStringLiteral("vk/api"), root("/vk-api"));
        d.set(QStringLiteral("facebook/graph"), root("/fb-graph"));
        d.set(QStringLiteral("facebook/web"), root("/fb"));
        d.set(QStringLiteral("mailru/connect"), root("/mr-connect"));
        d.set(QStringLiteral("mailru/api"), root("/mr-api"));
        // Part of the text that is signed for MR as well as the client_id of its authorization
        // page, so changing it also changes the expected signatures.
        d.set(QStringLiteral("mailru/app_id"), QStringLiteral("700100"));
        d.set(QStringLiteral("mailru/private_key"), MR_KEY);
        d.set(QStringLiteral("ok/web"), root("/ok"));
        d.set(QStringLiteral("ok/api"), root("/ok-api"));
        d.set(QStringLiteral("ok/public_key"), OK_PUBLIC);
        d.set(QStringLiteral("ok/secret_key"), OK_SECRET);
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        // The stub at the bottom gives pop() and the back button a screen to return to, and makes
        // screen() null once the sign-in is gone.
        nav->push([] { return new Stub; }, {}, QStringLiteral("Menu"));
    }

    // The navigator goes first and takes its screens with it. The wait then runs the event loop
    // until the last fake engine is gone, so that page() in the next row cannot return an old one.
    void cleanup()
    {
        nav.reset();
        Tarvola::SCALE = 1;
        QTRY_VERIFY(!FakeWebEngine::current());
    }

    // getValue finds the key as plain text, then returns the first run of allowed characters after
    // it: letters, digits and the marks - _ / . as the rows show. No run means no value.
    void getValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // null: none
        // The run starts after "user_id=" and ends at the ampersand, since that is not an allowed
        // character: "42".
        QTest::newRow("followed by an ampersand")
            << "user_id="
            << "https://h/blank.html#access_token=ab&user_id=42&expires_in=0"
            << "42";
        QTest::newRow("key missing") << "user_id="
                                     << "https://h/blank.html#access_token=ab" << QString();
        QTest::newRow("at the very end, no value") << "code="
                                                   << "https://h/x?code=" << QString();
        QTest::newRow("the first occurrence wins") << "code="
                                                   << "?code=one&code=two"
                                                   << "one";
        // The percent sign ends the run, so "%zz" is cut off. Percent escapes are therefore not
        // decoded, and a value stops at the first one.
        QTest::newRow("every allowed character") << "access_token="
                                                 << "#access_token=aZ09-_/.x%zz"
                                                 << "aZ09-_/.x";
        // After "code=" comes "%%&state=7". The search skips "%%&" and takes the next run,
        // "state", which ends at the equals sign. An empty value can thus pick up the name of the
        // next parameter.
        QTest::newRow("the run is searched past other characters") << "code="
                                                                   << "?code=%%&state=7"
                                                                   << "state";
        QTest::newRow("nothing allowed after the key") << "code="
                                                       << "?code=&&##" << QString();
        // The key is not tied to the start of a parameter name: "user_id=" is found inside
        // "viewer_user_id=".
        QTest::newRow("inside a longer name") << "user_id="
                                              << "?viewer_user_id=5"
                                              << "5";
    }
    void getValue()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<QString> got = NetworkSignIn::getValue(key, text);
        // Null and empty differ here: QString() in the table means that no value is expected,
        // while "" would demand a value that is present but empty.
        QCOMPARE(got.has_value(), !value.isNull());
        if (got)
            QCOMPARE(*got, value);
    }

    void authorizeAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        QTest::addColumn<Params>("params");
        // MR and OK both return to this page under the mailru/connect address.
        const QString mrRedirect = root("/mr-connect/oauth/success.html");
        QTest::newRow("VK") << "VK" << root("/vk-oauth/authorize")
                            << Params{{"client_id", "4001001"},
                                      {"display", "touch"},
                                      {"response_type", "token"},
                                      {"redirect_uri", root("/vk-oauth/blank.html")}};
        // The app id is read from the settings instead of written out, because init does not set
        // it. The state parameter is missing from the map since its value changes; the test takes
        // it out before comparing.
        QTest::newRow("FB") << "FB" << root("/fb-graph/oauth/authorize")
                            << Params{{"client_id", app::Deployment::instance().value(
                                                        QStringLiteral("facebook/app_id"))},
                                      {"display", "touch"},
                                      {"response_type", "token"},
                                      {"redirect_uri", root("/fb/connect/login_success.html")}};
        QTest::newRow("MR") << "MR" << root("/mr-connect/oauth/authorize")
                            << Params{{"client_id", "700100"},
                                      {"display", "touch"},
                                      {"response_type", "token"},
                                      {"redirect_uri", mrRedirect}};
        // The only network here that asks for a code instead of a token; the code is exchanged in
        // a separate request, see signsIn. It also has an extra layout parameter.
        QTest::newRow("OK") << "OK" << root("/ok/oauth/authorize")
                            << Params{{"client_id", "5001001"},
                                      {"display", "touch"},
                                      {"layout", "m"},
                                      {"response_type", "code"},
                                      {"redirect_uri", mrRedirect}};
    }
    void authorizeAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, page);
        QFETCH(Params, params);
        open(name);
        // Written with this-> because the fetched column named page hides the method of the same
        // name.
        QVERIFY(this->page());
        // Exactly one load: opening the screen must not start the authorization page twice.
        QCOMPARE(this->page()->loads.size(), 1);
        const QUrl url = this->page()->loads.first();
        QCOMPARE(url.toString(QUrl::RemoveQuery), page);
        // A map makes the order of the parameters irrelevant, and full decoding lets redirect_uri
        // be compared as a plain address.
        Params got;
        for (const auto &[k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            got.insert(k, v);
        if (name == QLatin1String("FB")) {
            // Milliseconds since the start: a number, different from run to run.
            bool number = false;
            // take() also removes the entry, so the comparison below can demand an exact match. If
            // state were missing, take() would give an empty string, the conversion would fail and
            // number would stay false.
            got.take(QStringLiteral("state")).toLongLong(&number);
            QVERIFY(number);
        }
        // Compares the whole map, so a surplus parameter fails as well as a missing or wrong one.
        QCOMPARE(got, params);
        QVERIFY(screen()->busy()->isRunning());
        QVERIFY(!screen()->reloadButton()->isVisible());
        QVERIFY(!screen()->playButton()->isVisible());
    }

    // Each row reaches the redirect page with a needed value missing: VK wants access_token and
    // user_id, MR wants access_token and x_mailru_vid, OK wants code. Half a result must not close
    // the web view.
    void keepsWatchingUntilEveryValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("VK token without user id")
            << "VK" << root("/vk-oauth/blank.html#access_token=abc&expires_in=0");
        QTest::newRow("VK user id without token")
            << "VK" << root("/vk-oauth/blank.html#user_id=42");
        QTest::newRow("MR token without vid")
            << "MR" << root("/mr-connect/oauth/success.html#access_token=abc");
        QTest::newRow("MR vid without token")
            << "MR" << root("/mr-connect/oauth/success.html#x_mailru_vid=99");
        // A refusal by the user is not treated as an end: the screen keeps the page open and goes
        // on watching.
        QTest::newRow("OK error instead of code")
            << "OK" << root("/mr-connect/oauth/success.html?error=access_denied");
    }
    void keepsWatchingUntilEveryValue()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        open(name);
        page()->navigate(QUrl(address));
        QVERIFY(screen()->webView());
        QVERIFY(screen()->busy()->isRunning());
        // Nothing is expected to arrive, so there is no condition to poll for. The short wait
        // gives a wrongly sent request time to reach the site before the count.
        QTest::qWait(50);
        QCOMPARE(site->requests().size(), 0);
    }

    // From the redirect address to the stored record, through each network's requests.
    void signsIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Replies>("replies");
        QTest::addColumn<Requests>("requests");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("city");

        // The picture address points to port 1 and not to the fake site, so the picture plays no
        // part in the recorded requests. VK nests the city as an object with a title.
        const QJsonObject vkUser{{"id", 42},
                                 {"first_name", "Ольга"},
                                 {"last_name", "Петрова"},
                                 {"sex", 1},
                                 {"photo_big", "http://127.0.0.1:1/o.jpg"},
                                 {"city", QJsonObject{{"id", 2}, {"title", "Томск"}}}};
        // The user is asked for by the id from the fragment, 42; the token has to be present but
        // is not sent. The reply wraps the user in a "response" array. ID becomes the network's
        // two letters plus the id: "VK42".
        QTest::newRow("VK, values in the fragment")
            << "VK" << root("/vk-oauth/blank.html#access_token=t0k&expires_in=86400&user_id=42")
            << Replies{{"/vk-api/method/users.get",
                        json(QJsonObject{{"response", QJsonArray{vkUser}}})}}
            << Requests{"GET /vk-api/method/users.get?user_ids=42&fields=city,photo_big,sex&v=5.10"}
            << "VK42"
            << "20f30ad0c58a63de013435ad8d244616"
            << "Ольга"
            << "Томск";

        const QJsonObject fbUser{{"id", "123"}, {"first_name", "Ivan"}, {"gender", "male"}};
        // The token holds a dot, a dash, an underscore and a slash, all allowed by getValue, and
        // must reach the query unescaped. The ampersand before expires_in ends it.
        QTest::newRow("FB, token exactly as found")
            << "FB" << root("/fb/connect/login_success.html#access_token=AbC.1-2_3/4&expires_in=0")
            << Replies{{"/fb-graph/me", json(fbUser)}}
            << Requests{"GET /fb-graph/me?access_token=AbC.1-2_3/4"} << "FB123"
            << "ffc3265972a13ac5d45595bf566ef953"
            << "Ivan" << QString();

        // The uid differs on purpose from the x_mailru_vid in the address, 8812345, so the row
        // shows which of the two ends up in the record. The city is an object two levels down,
        // with its text under "name".
        const QJsonObject mrUser{
            {"uid", "8800"},
            {"first_name", "Мария"},
            {"sex", 1},
            {"pic_big", "http://127.0.0.1:1/m.jpg"},
            {"location", QJsonObject{{"city", QJsonObject{{"id", 3}, {"name", "Омск"}}}}}};
        QTest::newRow("MR, the uid of the reply, not the vid")
            << "MR"
            << root("/mr-connect/oauth/success.html#access_token=tok3n&x_mailru_vid=8812345")
            << Replies{{"/mr-api/platform/api", json(QJsonArray{mrUser})}}
            << Requests{"GET /mr-api/platform/api?app_id=700100&method=users.getInfo"
                        "&session_key=tok3n&uids=8812345&sig=42e789ad24dec9dfefdf157ca319158b"}
            << "MR8800"
            << "7e953c9844e9f7c865fdcb6d834e607d"
            << "Мария"
            << "Омск";

        // Unlike VK and MR, the city here is plain text inside location.
        const QJsonObject okUser{{"uid", "5550001"},
                                 {"first_name", "Pavel"},
                                 {"gender", "male"},
                                 {"pic_2", "http://127.0.0.1:1/p.jpg"},
                                 {"location", QJsonObject{{"city", "Tula"}}}};
        // Two requests in turn: the code is posted for the token okTok, then that token goes into
        // the signed query for the details. The reply is a bare object, where MR sends an array.
        QTest::newRow("OK, code, token, signed details")
            << "OK" << root("/mr-connect/oauth/success.html?code=C0de-1")
            << Replies{{"/ok-api/oauth/token.do", json(QJsonObject{{"access_token", "okTok"}})},
                       {"/ok-api/fb.do", json(okUser)}}
            << Requests{"POST /ok-api/oauth/token.do",
                        "GET /ok-api/fb.do?application_key=CBADEVLOCALTARVOL&format=JSON"
                        "&method=users.getCurrentUser&access_token=okTok"
                        "&sig=fd73c675f4eeaf099b5270b64baccd5a"}
            << "OK5550001"
            << "f7babe141cd0bae17a91d98ade4200c3"
            << "Pavel"
            << "Tula";
    }
    void signsIn()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(Replies, replies);
        QFETCH(Requests, requests);
        QFETCH(QString, id);
        QFETCH(QString, auth);
        QFETCH(QString, first);
        QFETCH(QString, city);
        // The replies must be in place before the address changes, because the requests start as
        // soon as the values are found.
        for (auto it = replies.begin(); it != replies.end(); ++it)
            site->setReply(it.key(), it.value());
        open(name);
        // A notice on the way that does not carry the values changes nothing.
        page()->changeAddress(QUrl(root("/elsewhere")));
        QVERIFY(screen()->webView());
        page()->navigate(QUrl(address));
        // Checked without waiting: the web view has to be closed by the time the address notice
        // returns.
        QVERIFY(!screen()->webView());
        // The play button appears only once a usable record is stored, so it marks the end of the
        // whole chain. Ten seconds is just the upper limit.
        QTRY_VERIFY_WITH_TIMEOUT(screen()->playButton()->isVisible(), 10000);
        // Compares texts, number and order, so a repeated or additional request fails too.
        QCOMPARE(apiRequests(), requests);
        const QJsonObject record = stored(name);
        QCOMPARE(record.value("ID").toString(), id);
        QCOMPARE(record.value("AUTH").toString(), auth);
        QCOMPARE(record.value("FIRST").toString(), first);
        // A network that gives no city must leave the key out altogether; an empty CITY would pass
        // the next comparison but not this one.
        QCOMPARE(record.contains("CITY"), !city.isNull());
        QCOMPARE(record.value("CITY").toString(), city);
        // Signing in also sets the program-wide ID and AUTH, not just the stored record.
        QCOMPARE(Tarvola::ID, id);
        QCOMPARE(Tarvola::AUTH, auth);
        QVERIFY(!screen()->busy()->isRunning());
        QVERIFY(screen()->reloadButton()->isVisible());
        QCOMPARE(FakeWebEngine::made(), 1);
        if (name == QLatin1String("OK")) {
            // The first request is the exchange of the code. Its fields are not in the address, so
            // the list compared above cannot show them. The redirect_uri has to equal the one sent
            // with the authorization, as OAuth requires.
            const SiteRequest token = site->requests().first();
            QCOMPARE(token.field("code"), QStringLiteral("C0de-1"));
            QCOMPARE(token.field("redirect_uri"), root("/mr-connect/oauth/success.html"));
            QCOMPARE(token.field("grant_type"), QStringLiteral("authorization_code"));
            QCOMPARE(token.field("client_id"), QStringLiteral("5001001"));
            QCOMPARE(token.field("client_secret"), OK_SECRET);
        }
    }

    // Calls the functions that build queries directly, with no screen or request involved, so a
    // wrong signature can be told apart from a wrong flow.
    void signatures_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("MR") << views::MR::detailsQuery("tok3n", "8812345", "700100", MR_KEY)
                            << "app_id=700100&method=users.getInfo&session_key=tok3n"
                               "&uids=8812345&sig=42e789ad24dec9dfefdf157ca319158b";
        // Differs from the row above only in tok3n becoming tok3N; session_key and the whole
        // signature change with it.
        QTest::newRow("MR, one character of the token changed")
            << views::MR::detailsQuery("tok3N", "8812345", "700100", MR_KEY)
            << "app_id=700100&method=users.getInfo&session_key=tok3N"
               "&uids=8812345&sig=ab69490cc45823c653f6ba2a13b1e4a7";
        // The text to sign is the vid, then the same parameters in the same order but without
        // ampersands, then the private key. The query itself keeps the ampersands and leaves the
        // key out.
        QTest::newRow("MR signed text")
            << views::MR::signedText("tok3n", "8812345", "700100", MR_KEY)
            << "8812345app_id=700100method=users.getInfosession_key=tok3nuids=8812345" + MR_KEY;
        // access_token is not among the signed parameters although the query carries it. The text
        // ends in 32 hexadecimal digits and not in the secret itself.
        QTest::newRow("OK signed text")
            << views::OK::signedText("okTok", OK_PUBLIC, OK_SECRET)
            << "application_key=CBADEVLOCALTARVOLformat=JSONmethod=users.getCurrentUser"
               "9124e0c68ac203edd68c2873ba695e55";
        QTest::newRow("OK") << views::OK::detailsQuery("okTok", OK_PUBLIC, OK_SECRET)
                            << "application_key=CBADEVLOCALTARVOL&format=JSON"
                               "&method=users.getCurrentUser&access_token=okTok"
                               "&sig=fd73c675f4eeaf099b5270b64baccd5a";
        // The VK query carries no signature and no token.
        QTest::newRow("VK") << views::VK::detailsQuery("42")
                            << "user_ids=42&fields=city,photo_big,sex&v=5.10";
    }
    void signatures()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        QCOMPARE(query, expected);
    }

    // Each network's recordOf on small replies. The rule for FEMALE differs by network, and in all
    // four a reply that says nothing gives true.
    void records_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("city"); // null: absent
        QTest::addColumn<QString>("avatar");
        // For VK only 2 gives a man; 0, 1 and a missing sex all give FEMALE true.
        QTest::newRow("VK sex 2 is a man")
            << "VK" << QByteArray(R"({"id":1,"sex":2})") << false << QString() << "";
        QTest::newRow("VK sex 1") << "VK" << QByteArray(R"({"id":1,"sex":1})") << true << QString()
                                  << "";
        QTest::newRow("VK sex 0") << "VK" << QByteArray(R"({"id":1,"sex":0})") << true << QString()
                                  << "";
        QTest::newRow("VK no sex, city")
            << "VK" << QByteArray(R"({"id":1,"city":{"title":"Уфа"},"photo_big":"p"})") << true
            << "Уфа"
            << "p";
        // FB and OK send a word instead of a number, and only "male" gives false. The avatar
        // address is built from the id: 42 becomes /fb-graph/42/picture?type=large.
        QTest::newRow("FB male") << "FB" << QByteArray(R"({"id":"42","gender":"male"})") << false
                                 << QString() << root("/fb-graph/42/picture?type=large");
        QTest::newRow("FB female, location, picture field unused")
            << "FB"
            << QByteArray(
                   R"({"id":"42","gender":"female","location":{"name":"Riga"},"picture":"x"})")
            << true << "Riga" << root("/fb-graph/42/picture?type=large");
        QTest::newRow("FB no gender") << "FB" << QByteArray(R"({"id":"42"})") << true << QString()
                                      << root("/fb-graph/42/picture?type=large");
        // MR counts differently from VK: here 0 is the man. A missing sex must therefore be told
        // apart from 0, which the row without sex checks.
        QTest::newRow("MR sex 0 is a man")
            << "MR" << QByteArray(R"({"uid":"1","sex":0})") << false << QString() << "";
        QTest::newRow("MR sex 1") << "MR" << QByteArray(R"({"uid":"1","sex":1})") << true
                                  << QString() << "";
        // A location alone is not enough: with no city inside it, CITY is left out.
        QTest::newRow("MR no sex, location without city")
            << "MR" << QByteArray(R"({"uid":"1","location":{"country":{"name":"RU"}}})") << true
            << QString() << "";
        QTest::newRow("OK male") << "OK" << QByteArray(R"({"uid":"1","gender":"male"})") << false
                                 << QString() << "";
        QTest::newRow("OK female, city text")
            << "OK"
            << QByteArray(R"({"uid":"1","gender":"female","location":{"city":"Орёл"},"pic_2":"q"})")
            << true << "Орёл"
            << "q";
        QTest::newRow("OK no gender")
            << "OK" << QByteArray(R"({"uid":"1"})") << true << QString() << "";
    }
    void records()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, user);
        QFETCH(bool, female);
        QFETCH(QString, city);
        QFETCH(QString, avatar);
        app::Deployment::instance().set(QStringLiteral("facebook/graph"), root("/fb-graph"));
        const QJsonObject u = QJsonDocument::fromJson(user).object();
        QJsonObject r;
        if (name == QLatin1String("VK"))
            r = views::VK::recordOf(u);
        else if (name == QLatin1String("FB"))
            r = views::FB::recordOf(u);
        else if (name == QLatin1String("MR"))
            r = views::MR::recordOf(u);
        else
            r = views::OK::recordOf(u);
        QCOMPARE(r.value("FEMALE").toBool(), female);
        QCOMPARE(r.contains("CITY"), !city.isNull());
        QCOMPARE(r.value("CITY").toString(), city);
        QCOMPARE(r.value("AVATAR").toString(), avatar);
        // The record's ID starts with the two letters of its network; the next check makes sure
        // that an actual id follows them.
        QCOMPARE(r.value("ID").toString().left(2), name);
        QVERIFY(r.value("ID").toString().size() > 2);
    }

    // An error reply of Facebook is an object: it is stored, and refused.
    void errorReplyStoredButRefused()
    {
        // The reply comes with status 400, and its body is still read and handled like any other
        // object.
        site->setReply(QStringLiteral("/fb-graph/me"),
                       R"({"error":{"message":"Invalid OAuth access token.","code":190}})", 400);
        open(QStringLiteral("FB"));
        page()->navigate(QUrl(root("/fb/connect/login_success.html#access_token=bad")));
        QTRY_VERIFY_WITH_TIMEOUT(Tarvola::SO().contains(QStringLiteral("FB")), 10000);
        // The error object has no id, so only the prefix is left. That is the record CHECK_INFO
        // refuses on the next line.
        QCOMPARE(stored("FB").value("ID").toString(), QStringLiteral("FB"));
        QVERIFY(!Tarvola::CHECK_INFO(stored("FB")));
        expectStopped();
        QCOMPARE(FakeWebEngine::made(), 1);
        // Entering the screen again signs in anew.
        nav->pop();
        // The refused record is still stored, yet it must not count as signed in: the screen opens
        // a web view again instead of offering play.
        open(QStringLiteral("FB"));
        QVERIFY(screen()->webView());
    }

    // Replies with no user to be found in them. VK needs a filled "response" array and MR an array
    // at the top, so their error objects are dropped, whereas FB takes any object as a user, see
    // errorReplyStoredButRefused.
    void unusableReplyStoresNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("VK error object")
            << "VK" << root("/vk-oauth/blank.html#access_token=a&user_id=1")
            << "/vk-api/method/users.get"
            << QByteArray(R"({"error":{"error_code":5,"error_msg":"User authorization failed"}})");
        QTest::newRow("VK empty response")
            << "VK" << root("/vk-oauth/blank.html#access_token=a&user_id=1")
            << "/vk-api/method/users.get" << QByteArray(R"({"response":[]})");
        QTest::newRow("MR error object, not an array")
            << "MR" << root("/mr-connect/oauth/success.html#access_token=a&x_mailru_vid=1")
            << "/mr-api/platform/api" << QByteArray(R"({"error":{"error_code":104}})");
        QTest::newRow("FB not JSON")
            << "FB" << root("/fb/connect/login_success.html#access_token=a") << "/fb-graph/me"
            << QByteArray("<html>gateway</html>");
    }
    void unusableReplyStoresNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        site->setReply(path, reply);
        open(name);
        page()->navigate(QUrl(address));
        QTRY_VERIFY_WITH_TIMEOUT(!screen()->busy()->isRunning(), 10000);
        // Without this, a screen that stopped without ever asking would pass as well.
        QVERIFY(site->requests().size() >= 1);
        QVERIFY(!Tarvola::SO().contains(name));
        expectStopped();
    }

    // The exchange succeeds as a request but its reply holds no access_token, so the second
    // request for the details must not follow.
    void tokenReplyWithoutTokenStops()
    {
        site->setReply(QStringLiteral("/ok-api/oauth/token.do"), R"({"error":"invalid_grant"})");
        open(QStringLiteral("OK"));
        page()->navigate(QUrl(root("/mr-connect/oauth/success.html?code=x1")));
        // Exchanging the code: web view closed, nothing spinning, reload offered.
        expectStopped();
        QTRY_COMPARE_WITH_TIMEOUT(site->requests().size(), 1, 10000);
        // Leaves time for a wrongly sent details request to arrive before the list is compared.
        QTest::qWait(100);
        QCOMPARE(apiRequests(), Requests{"POST /ok-api/oauth/token.do"});
        expectStopped();
        QVERIFY(!Tarvola::SO().contains(QStringLiteral("OK")));
    }

    // The requests must outlive the screen that started them. In the OK row even the second
    // request has to be sent after the screen is gone.
    void replyAfterLeavingIsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Replies>("replies");
        QTest::addColumn<QString>("id");
        QTest::newRow("VK") << "VK" << root("/vk-oauth/blank.html#access_token=a&user_id=7")
                            << Replies{{"/vk-api/method/users.get",
                                        R"({"response":[{"id":7,"first_name":"Ann"}]})"}}
                            << "VK7";
        QTest::newRow("OK, left while the code was exchanged")
            << "OK" << root("/mr-connect/oauth/success.html?code=z")
            << Replies{{"/ok-api/oauth/token.do", R"({"access_token":"t"})"},
                       {"/ok-api/fb.do", R"({"uid":"9","first_name":"Oleg"})"}}
            << "OK9";
    }
    void replyAfterLeavingIsStored()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(Replies, replies);
        QFETCH(QString, id);
        for (auto it = replies.begin(); it != replies.end(); ++it)
            site->setReply(it.key(), it.value());
        // Holds the replies back for 300 ms, so that the pop below happens before the first one
        // arrives.
        site->setDelay(300);
        open(name);
        page()->navigate(QUrl(address));
        nav->pop();
        QVERIFY(!screen());
        // An absent record reads as an empty object, which is not accepted, so this polls until a
        // complete one is stored. ID alone would not show that the record is usable.
        QTRY_VERIFY_WITH_TIMEOUT(Tarvola::CHECK_INFO(stored(name)), 10000);
        QCOMPARE(stored(name).value("ID").toString(), id);
        QCOMPARE(Tarvola::ID, id);
    }

    void webViewCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("input/output error") << "io";
        QTest::newRow("other error") << "other";
        QTest::newRow("back button") << "back";
        QTest::newRow("covered by another screen") << "covered";
    }
    void webViewCloses()
    {
        QFETCH(QString, how);
        open(QStringLiteral("MR"));
        // A QPointer turns null when the widget is deleted, so the test can watch for the deletion
        // without keeping a dangling pointer.
        QPointer<QWidget> widget = screen()->webView()->widget();
        if (how == QLatin1String("io"))
            page()->failIo();
        else if (how == QLatin1String("other"))
            page()->failOther();
        else if (how == QLatin1String("back"))
            nav->handleBack();
        else
            nav->pushNamed(QStringLiteral("Avatar"));
        // The Avatar stub on top makes screen() null, so the covered case has no buttons to look
        // at and relies on the two checks below.
        if (screen())
            expectStopped();
        // Polled, as the engine and its widget may be deleted only when the event loop runs.
        QTRY_VERIFY(!FakeWebEngine::current());
        QTRY_VERIFY(!widget);
        QCOMPARE(site->requests().size(), 0);
    }

    void reloadSignsInAgain()
    {
        // A record that passes as signed in: AUTH is the hash of the id without its network
        // prefix, "5" for "VK5".
        const QJsonObject record{
            {"ID", "VK5"},     {"AUTH", Tarvola::GENERATE_HASH(QStringLiteral("5"))},
            {"FIRST", "Lev"},  {"LAST", ""},
            {"FEMALE", false}, {"AVATAR", ""}};
        Tarvola::SO().setValue(QStringLiteral("VK"), record);
        open(QStringLiteral("VK"));
        QVERIFY(!screen()->webView());
        QVERIFY(screen()->playButton()->isVisible());
        // With a usable record the screen must not even create a web view, let alone load a page.
        QCOMPARE(FakeWebEngine::made(), 0);
        QTest::mouseClick(screen()->reloadButton(), Qt::LeftButton);
        QVERIFY(screen()->webView());
        // The old record goes as soon as reload is pressed, not when the new sign-in succeeds;
        // leaving halfway means being signed out.
        QVERIFY(!Tarvola::SO().contains(QStringLiteral("VK")));
        QVERIFY(!screen()->playButton()->isVisible());
        QVERIFY(screen()->busy()->isRunning());
    }

    // Sizes are in the navigator's units, and scale turns them into device pixels. The second size
    // is the first one turned on its side.
    void coversTheContentArea_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("turned");
        QTest::newRow("160 dpi phone") << 1.0 << QSize(320, 480) << QSize(480, 320);
        QTest::newRow("240 dpi phone") << 1.5 << QSize(320, 533) << QSize(533, 320);
        QTest::newRow("320 dpi tablet") << 2.0 << QSize(800, 1280) << QSize(1280, 800);
    }
    void coversTheContentArea()
    {
        QFETCH(double, scale);
        QFETCH(QSize, first);
        QFETCH(QSize, turned);
        // Set before the screen opens, so that the web view is created under the scale of the row.
        Tarvola::SCALE = scale;
        nav->resize(first);
        open(QStringLiteral("OK"));
        for (const QSize &size : {first, turned}) {
            nav->resize(size);
            // The screen's rectangle in the navigator's coordinates, which is what contentRect()
            // is compared with.
            const QRect content(screen()->mapTo(nav.get(), QPoint(0, 0)), screen()->size());
            QCOMPARE(content, nav->contentRect());
            QTRY_COMPARE(screen()->webView()->widget()->geometry(), content);
            const QRect device = screen()->webView()->viewport();
            // QRect::right() is left plus width minus 1, hence the added 1 to get the edge. For
            // the 240 dpi row the bottom edge is 533 * 1.5 = 799.5, rounded to 800, and the right
            // edge is 320 * 1.5 = 480.
            QCOMPARE(device.right() + 1, qRound(size.width() * scale));
            QCOMPARE(device.bottom() + 1, qRound(size.height() * scale));
        }
    }

    // With no address for the authorization page the screen must come to rest at once, with reload
    // offered, and not spin over an empty web view.
    void missingSettingsStop()
    {
        app::Deployment::instance().set(QStringLiteral("vk/oauth"), QString());
        open(QStringLiteral("VK"));
        QCOMPARE(FakeWebEngine::made(), 0);
        expectStopped();
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it, and its name must follow the name of this source file.
QTEST_MAIN(tst_NetworkSignIn)
#include "tst_NetworkSignIn.moc"
