// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeSite.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/ReplyShapes.h"
#include "app/Util.h"
#include "platform/BusyIndicator.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/SiteReply.h"
#include "views/DataScreen.h"
#include "views/LoadScreen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace tarvola;
using testing::FakeSite;

namespace {

/** A statistics screen of two cells per chart point, as the chart screens read them. */
class ChartStub : public views::DataScreen
{
public:
    // Static, because the registry's factory builds the screen and a test reads these values after
    // the instance may have been popped or replaced. init() resets both, so counts never carry
    // over between tests.
    static inline int completed = 0;
    static inline QList<app::ReplyShapes::ChartPoint> points;

    ChartStub() { setTitle(QStringLiteral("Chart")); }
    // Ends at "id=" because the base class appends the screen's id: "VK12_34" gives the query
    // "title=game&id=VK12_34".
    QString address() const override
    {
        return app::Util::MAIN_SITE() + QStringLiteral("/stats-json.php?title=game&id=");
    }
    void handleComplete(const QJsonValue &reply) override
    {
        // Counted before the reply's shape is checked, so this tells how often a parsed reply was
        // delivered, not how often a chart was shown.
        ++completed;
        const auto read = app::ReplyShapes::chartPoints(reply, {0, 1});
        // A row without both cells makes the whole reading fail, while a reply without "rows"
        // reads as an empty list. The return is needed because there is no value to dereference
        // below.
        if (!read) {
            handleError();
            return;
        }
        points = *read;
        showContent();
    }
};

/** The list screen a loading screen hands over to; keeps what it was given. */
class ListStub : public platform::Screen
{
public:
    // Static for the same reason as in ChartStub: the test never holds the instance the loading
    // screen hands over to. An invalid variant means nothing was received.
    static inline QVariant received;
    void setData(const QVariant &data) override
    {
        Screen::setData(data);
        received = data;
    }
};

// A screen that loads nothing. It stands in for the menu at the bottom of the stack and covers
// other screens.
class Plain : public platform::Screen
{
};

// Gives a root address where connecting fails at once. Listening without naming a port lets the
// system pick a free one, and closing the server leaves that port with no listener. The port is
// read before close(), since a closed server reports 0.
QString closedRoot()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Turns handed-over data into text for comparing. The value is wrapped in an array because a JSON
// document holds only an array or object at its top, so the rows [{"n":1}] come out as
// [[{"n":1}]].
QString compact(const QVariant &value)
{
    const QJsonValue v = QJsonValue::fromVariant(value);
    // Tested before wrapping, since an undefined value inside an array would be written as null
    // and the two could not be told apart.
    if (v.isUndefined())
        return QStringLiteral("undefined");
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

} // namespace

class tst_DataScreen : public QObject
{
    Q_OBJECT

    testing::TestEnvironment env;
    // Created once and owned by this object as its QObject parent; one listening server serves all
    // tests.
    FakeSite *site = nullptr;
    std::unique_ptr<platform::Navigator> nav;

    // Null when the top screen is not a ChartStub. Ask again after each navigation instead of
    // keeping the pointer, as the screen may be gone.
    ChartStub *chart() const { return dynamic_cast<ChartStub *>(nav->top()); }
    // Compares the path alone, so requests that differ only in their query count together.
    int requests(const QString &path) const
    {
        int n = 0;
        for (const auto &r : site->requests())
            n += r.path == path;
        return n;
    }

private Q_SLOTS:
    // Qt Test runs this once, while init() and cleanup() run around every test and every data row.
    void initTestCase()
    {
        platform::ScreenRegistry::add(QStringLiteral("Chart"), [] { return new ChartStub; });
        platform::ScreenRegistry::add(QStringLiteral("List"), [] { return new ListStub; });
        platform::ScreenRegistry::add(QStringLiteral("Load"), [] {
            return new views::LoadScreen(QStringLiteral("/list-json.php"),
                                         QStringLiteral(":/icons/medal.svg"),
                                         QStringLiteral("List"));
        });
        site = new FakeSite(this);
        QVERIFY(site->listen());
    }

    void init()
    {
        env.restart();
        site->setDelay(0);
        site->clearRequests();
        ChartStub::completed = 0;
        ChartStub::points.clear();
        ListStub::received = QVariant();
        // Set for each test, because some tests point the root at a closed port or empty it.
        app::Deployment::instance().set(QStringLiteral("site/root"), site->root());
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        // The menu sits at depth 1, so a pushed screen makes the depth 2 and a failed one has
        // something to pop back to.
        nav->push([] { return new Plain; }, {}, QStringLiteral("Menu"));
    }

    // Ends the old navigator before the next init() changes the site settings and the static
    // results.
    void cleanup() { nav.reset(); }

    void requestCarriesTheIdUnchanged()
    {
        site->setReply(QStringLiteral("/stats-json.php"), R"({"rows":[]})");
        nav->pushNamed(QStringLiteral("Chart"), QStringLiteral("VK12_34"));
        QVERIFY(site->waitForRequests(1));
        const testing::SiteRequest r = site->requests().first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QStringLiteral("/stats-json.php"));
        QCOMPARE(r.query, QStringLiteral("title=game&id=VK12_34"));
        // No cookie goes out unless a screen passes one itself, as in cookieHeaderIsSentAsGiven().
        QVERIFY(r.header("cookie").isEmpty());
    }

    // Every way a reply can end: read and shown, or the screen popped without a message.
    void replyEnds_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("points");
        QTest::newRow("chart read")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"},{"v":1}]}]})") << 200 << false << true << 1;
        QTest::newRow("no rows member: empty chart, busy hidden")
            << QByteArray(R"({"cols":[]})") << 200 << false << true << 0;
        QTest::newRow("site unreachable pops") << QByteArray() << 200 << true << false << 0;
        QTest::newRow("not JSON pops")
            << QByteArray("<html>oops</html>") << 200 << false << false << 0;
        QTest::newRow("error page pops")
            << QByteArray("<html>502</html>") << 502 << false << false << 0;
        // Well-formed JSON with a "rows" member, so only its size can make it fail: the padding
        // alone fills the cap and the 20 bytes around it go over.
        QTest::newRow("reply past the cap pops")
            << QByteArray(R"({"rows":[],"pad":")") +
                   QByteArray(int(platform::SiteReply::capOf(platform::SiteReply::Kind::List)),
                              'x') +
                   QByteArray(R"("})")
            << 200 << false << false << 0;
        // The first row is good and the second has one cell; the reply is refused as a whole
        // instead of showing one point.
        QTest::newRow("chart row lacking cells pops")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"},{"v":1}]},{"c":[{"v":"b"}]}]})") << 200
            << false << false << 0;
    }
    void replyEnds()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, unreachable);
        QFETCH(bool, shown);
        QFETCH(int, points);
        // Must come before the push, because the address is built from the root when the screen
        // starts loading.
        if (unreachable)
            app::Deployment::instance().set(QStringLiteral("site/root"), closedRoot());
        site->setReply(QStringLiteral("/stats-json.php"), body, status);
        nav->pushNamed(QStringLiteral("Chart"), QStringLiteral("DE42"));
        QVERIFY(chart());
        // Checked before the event loop runs again, so the reply cannot have been handled yet.
        QVERIFY(chart()->busy()->isRunning());
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(!chart()->busy()->isRunning(), 5000);
            QVERIFY(chart()->busy()->isHidden());
            QCOMPARE(ChartStub::points.size(), points);
            QCOMPARE(nav->depth(), 2);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(nav->depth(), 1, 5000);
            QCOMPARE(nav->topName(), QStringLiteral("Menu"));
        }
    }

    void unusableIdSendsNothing_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::newRow("two characters") << QVariant(QStringLiteral("DE"));
        QTest::newRow("empty text") << QVariant(QString());
        // Refused for its type: five digits would be long enough as text.
        QTest::newRow("a number") << QVariant(12345);
        QTest::newRow("a record") << QVariant(QJsonObject{{"id", "DE42"}});
        QTest::newRow("nothing") << QVariant();
    }
    void unusableIdSendsNothing()
    {
        QFETCH(QVariant, data);
        site->setReply(QStringLiteral("/stats-json.php"), R"({"rows":[]})");
        nav->pushNamed(QStringLiteral("Chart"), data);
        QVERIFY(chart());
        QVERIFY(!chart()->isLoading());
        // A second screen that does send shows the site was there to be asked.
        nav->pushNamed(QStringLiteral("Chart"), QStringLiteral("DE42"));
        // Once the later request has arrived, an earlier one from the first screen can no longer
        // be merely late.
        QVERIFY(site->waitForRequests(1));
        QTRY_COMPARE(ChartStub::completed, 1);
        nav->pop();
        // Back on the first screen, which still waits with its busy sign; the count below shows
        // that returning to it sent nothing either.
        QVERIFY(chart()->busy()->isRunning());
        QCOMPARE(requests(QStringLiteral("/stats-json.php")), 1);
    }

    void replyAfterLeavingChangesNothing()
    {
        // The row lacks its second cell, so handling this late reply would raise the count and
        // also call handleError().
        site->setReply(QStringLiteral("/stats-json.php"), R"({"rows":[{"c":[{"v":"a"}]}]})");
        site->setDelay(300);
        nav->pushNamed(QStringLiteral("Chart"), QStringLiteral("DE42"));
        QVERIFY(site->waitForRequests(1));
        QVERIFY(chart()->isLoading());
        nav->pop(); // the back button while the request runs
        QCOMPARE(nav->topName(), QStringLiteral("Menu"));
        // Twice the site's delay, so the reply falls due within the wait.
        QTest::qWait(600);
        QCOMPARE(ChartStub::completed, 0);
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topName(), QStringLiteral("Menu"));
    }

    // A covered screen whose data object is an id is built anew and asks again.
    void comingBackFetchesAgain()
    {
        site->setReply(QStringLiteral("/stats-json.php"), R"({"rows":[]})");
        nav->pushNamed(QStringLiteral("Chart"), QStringLiteral("DE42"));
        // The first load must finish before the screen is covered, so that the second completion
        // can only come from coming back.
        QTRY_COMPARE(ChartStub::completed, 1);
        nav->push([] { return new Plain; });
        nav->pop();
        QTRY_COMPARE(ChartStub::completed, 2);
        QCOMPARE(requests(QStringLiteral("/stats-json.php")), 2);
    }

    void cookieHeaderIsSentAsGiven()
    {
        class CookieStub : public views::DataScreen
        {
        public:
            // Replaces the loading step to pass its own header, so address() is not needed here;
            // playerId() supplies the id from the pushed data.
            void startLoading() override
            {
                get(app::Util::MAIN_SITE() + QStringLiteral("/com-json.php?id=") + playerId(),
                    {{"Cookie", "tarv_id=DE1; tarv_auth=abc"}});
            }
            void handleComplete(const QJsonValue &) override { showContent(); }
        };
        site->setReply(QStringLiteral("/com-json.php"), R"({"data":[]})");
        nav->push([] { return new CookieStub; }, QStringLiteral("DE42"));
        QVERIFY(site->waitForRequests(1));
        QCOMPARE(site->requests().first().header("cookie"),
                 QByteArray("tarv_id=DE1; tarv_auth=abc"));
    }

    // The loading screen hands over "data", else "aaData" when "data" is absent or null.
    void loadingScreenHandsOverItsRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("rows");
        // "aaData" stands first in the text and still loses, so the choice goes by name and not by
        // position.
        QTest::newRow("data before aaData")
            << QByteArray(R"({"aaData":[{"n":2}],"data":[{"n":1}]})") << R"([[{"n":1}]])";
        QTest::newRow("aaData only") << QByteArray(R"({"aaData":[{"n":2}]})") << R"([[{"n":2}]])";
        // Lacking both members is no failure: the list screen still opens, with an undefined
        // value.
        QTest::newRow("neither member") << QByteArray(R"({"rows":[]})") << "undefined";
    }
    void loadingScreenHandsOverItsRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, rows);
        site->setReply(QStringLiteral("/list-json.php"), body);
        nav->pushNamed(QStringLiteral("Load"));
        QVERIFY(dynamic_cast<views::DataScreen *>(nav->top())->busy()->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("List"), 5000);
        QCOMPARE(nav->depth(), 2); // replaced, not pushed: back returns to the menu
        QCOMPARE(compact(ListStub::received), rows);
        QVERIFY(nav->pop());
        QCOMPARE(nav->topName(), QStringLiteral("Menu"));
    }

    void loadingScreenFailurePopsToTheMenu_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("not JSON") << QByteArray("Service unavailable") << false;
        QTest::newRow("request failure") << QByteArray() << true;
    }
    void loadingScreenFailurePopsToTheMenu()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, unreachable);
        if (unreachable)
            app::Deployment::instance().set(QStringLiteral("site/root"), closedRoot());
        site->setReply(QStringLiteral("/list-json.php"), body);
        nav->pushNamed(QStringLiteral("Load"));
        QTRY_COMPARE_WITH_TIMEOUT(nav->depth(), 1, 5000);
        QCOMPARE(nav->topName(), QStringLiteral("Menu"));
        // init() cleared this, so a null value shows that the list screen was never given data on
        // the way.
        QVERIFY(ListStub::received.isNull());
    }

    // Without a root no request can begin, and that is not treated as a failed one: the screen
    // stays with its busy sign running. The short wait gives a queued pop the chance to happen.
    void loadingScreenThatCannotStartStays()
    {
        app::Deployment::instance().set(QStringLiteral("site/root"), QString());
        nav->pushNamed(QStringLiteral("Load"));
        QTest::qWait(50);
        QCOMPARE(nav->topName(), QStringLiteral("Load"));
        QVERIFY(dynamic_cast<views::DataScreen *>(nav->top())->busy()->isRunning());
    }
};

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_DataScreen)
#include "tst_DataScreen.moc"
