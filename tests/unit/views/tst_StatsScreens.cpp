// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeSite.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "platform/BusyIndicator.h"
#include "platform/FilteredCollection.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "views/ChartLegend.h"
#include "views/Comments.h"
#include "views/Game.h"
#include "views/Matches.h"
#include "views/Money.h"
#include "views/Registry.h"
#include "views/Rep.h"

#include <QAreaSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QListView>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using testing::FakeSite;

namespace {

/** Stands in for the profile: remembers the data it was opened with. */
class ProfileStub : public platform::Screen
{
public:
    // Static, because the registry's factory makes the stub and tests have no pointer to it.
    // init() resets it to an invalid value, so isValid() tells whether a profile was opened since.
    static inline QVariant opened;
    // The base class gets the data first, so the stub behaves as an ordinary screen and merely
    // keeps a copy.
    void setData(const QVariant &data) override
    {
        Screen::setData(data);
        opened = data;
    }
};

// The y values as text, in order: 5.0 becomes "5". A whole series can then be compared with a list
// of strings in one check.
QStringList values(const QList<QPointF> &points)
{
    QStringList out;
    for (const QPointF &p : points)
        out << QString::number(p.y());
    return out;
}

} // namespace

// Runs the statistics screens against a FakeSite in the same process. init() points the
// deployment's site root at it; a test sets a reply for a path, pushes a screen by name with a
// player id, waits for the outcome and looks at the chart, the labels or the request received.
// Navigator depth tells the result: 1 is the menu alone, 2 is the menu with the screen still open.
class tst_StatsScreens : public QObject
{
    Q_OBJECT

    testing::TestEnvironment env;
    // One server for all the tests, started in initTestCase(). It is a QObject child of the test
    // object, which therefore deletes it.
    FakeSite *site = nullptr;
    // Rebuilt for each test, so no screen is carried over from the one before.
    std::unique_ptr<platform::Navigator> nav;

    // Null when the top screen is of another type. Fetch it again after a push or pop, since the
    // top is then another screen.
    template <class T> T *top() const { return dynamic_cast<T *>(nav->top()); }
    /** Opens the screen with the reply and waits until it has shown it or has left. */
    void open(const QString &name, const QString &path, const QByteArray &body,
              const QString &id = QStringLiteral("DE42"))
    {
        // The reply must be in place before the push, because showing the screen is what starts
        // the request.
        site->setReply(path, body);
        QVERIFY(nav->pushNamed(name, id));
        auto *screen = dynamic_cast<views::DataScreen *>(nav->top());
        QVERIFY(screen);
        // Either outcome ends the wait. The depth is tested first on purpose: at depth 1 the
        // screen has left the stack, and the short circuit keeps the pointer to it from being
        // used.
        QTRY_VERIFY_WITH_TIMEOUT(nav->depth() == 1 || !screen->busy()->isRunning(), 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        views::registerScreens();
        // A tap on a comment's author opens "Profile" by name, so the stub is what those tests
        // find there.
        platform::ScreenRegistry::add(QStringLiteral("Profile"), [] { return new ProfileStub; });
        site = new FakeSite(this);
        // The server has to be listening before init() takes its root address.
        QVERIFY(site->listen());
    }

    void init()
    {
        env.restart();
        site->clearRequests();
        // These are static members of Tarvola, so a value set by one test would last into the
        // next. The cookie tests set the id and token, and the turning test sets the tablet flag.
        Tarvola::ID.clear();
        Tarvola::AUTH.clear();
        Tarvola::IS_TABLET = false;
        // Several tests compare English captions such as "Won" or "Good 2", so the language must
        // not depend on the machine.
        Tarvola::texts().setLocaleChain({QStringLiteral("en_US")});
        app::Device::instance().reset();
        ProfileStub::opened = QVariant();
        // Sends the screens' requests to the fake server instead of the real site.
        app::Deployment::instance().set(QStringLiteral("site/root"), site->root());
        nav = std::make_unique<platform::Navigator>();
        // Higher than wide: the tests that turn the device start from portrait and swap the two
        // numbers.
        nav->resize(320, 533);
        nav->show();
        // Gives the stack its bottom, so a screen that leaves after a bad reply drops the depth
        // from 2 to 1.
        nav->push([] { return new platform::Screen; }, {}, QStringLiteral("Menu"));
    }

    void cleanup()
    {
        // The screens are destroyed before the device is reset, so they close under the platform
        // the test chose.
        nav.reset();
        app::Device::instance().reset();
    }

    void requests_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // Game, Pass, Misere and Catch share one path and differ in the title parameter alone.
        QTest::newRow("Game") << "Game"
                              << "/stats-json.php"
                              << "title=game&id=VK1_2";
        QTest::newRow("Pass") << "Pass"
                              << "/stats-json.php"
                              << "title=pass&id=VK1_2";
        QTest::newRow("Misere") << "Misere"
                                << "/stats-json.php"
                                << "title=misere&id=VK1_2";
        QTest::newRow("Catch") << "Catch"
                               << "/stats-json.php"
                               << "title=catch&id=VK1_2";
        QTest::newRow("Rep") << "Rep"
                             << "/rep-json.php"
                             << "title=nice&id=VK1_2";
        QTest::newRow("Matches") << "Matches"
                                 << "/matches-json.php"
                                 << "id=VK1_2";
        QTest::newRow("Money") << "Money"
                               << "/money-json.php"
                               << "id=VK1_2";
        QTest::newRow("Comments") << "Comments"
                                  << "/com-json.php"
                                  << "id=VK1_2";
    }
    void requests()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, query);
        // Holds both list names used here, "rows" for the charts and "data" for the comments, so
        // one empty reply suits every row.
        site->setReply(path, R"({"rows":[],"data":[]})");
        QVERIFY(nav->pushNamed(screen, QStringLiteral("VK1_2")));
        QVERIFY(!nav->top()->title().isEmpty());
        QVERIFY(site->waitForRequests(1));
        QCOMPARE(site->requests().first().method, QByteArray("GET"));
        QCOMPARE(site->requests().first().path, path);
        QCOMPARE(site->requests().first().query, query);
        // init() has cleared the id and the token, so no request may carry a cookie, that of
        // Comments included.
        QVERIFY(site->requests().first().header("cookie").isEmpty());
    }

    void shortIdSendsNothing()
    {
        for (const char *screen : {"Game", "Rep", "Matches", "Comments"}) {
            QVERIFY(nav->pushNamed(QLatin1String(screen), QStringLiteral("DE")));
            auto *s = dynamic_cast<views::DataScreen *>(nav->top());
            // The busy sign runs although nothing is being loaded. A running indicator is
            // therefore no proof of a request; isLoading() is what tells.
            QVERIFY(s && !s->isLoading() && s->busy()->isRunning());
            // Back to the menu, so each of the four screens is pushed onto the same stack.
            nav->pop();
        }
        // Checked once for all four screens. No wait is needed, since isLoading() has already
        // shown that no request was under way.
        QVERIFY(site->requests().isEmpty());
    }

    void pie()
    {
        // In a row the first cell is the name and the second the count, so this gives the slices
        // won 12 and lost 3.
        open(QStringLiteral("Pass"), QStringLiteral("/stats-json.php"),
             R"({"rows":[{"c":[{"v":"won"},{"v":12}]},{"c":[{"v":"lost"},{"v":3}]}]})");
        auto *game = top<views::Game>();
        QVERIFY(game);
        // One Game class serves several screen names; the name it was opened by decides the
        // category.
        QCOMPARE(game->category(), views::Game::Category::Pass);
        QVERIFY(game->busy()->isHidden());
        const QList<QPieSlice *> slices = game->series()->slices();
        QCOMPARE(slices.size(), 2);
        QCOMPARE(slices[0]->value(), 12.0);
        QCOMPARE(slices[1]->value(), 3.0);
        QCOMPARE(slices[0]->label(), QStringLiteral("won"));
        QCOMPARE(slices[1]->label(), QStringLiteral("lost"));
        // Names and counts are listed under the pie.
        QCOMPARE(game->key()->names(), (QStringList{"won — 12", "lost — 3"}));
        QCOMPARE(game->points()[1].label, QStringLiteral("lost"));
    }

    // The cells each screen needs, on both sides: one short pops, the exact count and one more
    // are read.
    void rowCells_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("read");
        // Game and Rep need two cells in a row, a name and a count.
        QTest::newRow("Game, one cell") << "Game"
                                        << "/stats-json.php" << 1 << false;
        QTest::newRow("Game, two cells") << "Game"
                                         << "/stats-json.php" << 2 << true;
        QTest::newRow("Game, three cells") << "Game"
                                           << "/stats-json.php" << 3 << true;
        QTest::newRow("Rep, one cell") << "Rep"
                                       << "/rep-json.php" << 1 << false;
        QTest::newRow("Rep, two cells") << "Rep"
                                        << "/rep-json.php" << 2 << true;
        // Matches needs five cells: the period and four counts.
        QTest::newRow("Matches, four cells") << "Matches"
                                             << "/matches-json.php" << 4 << false;
        QTest::newRow("Matches, five cells") << "Matches"
                                             << "/matches-json.php" << 5 << true;
        QTest::newRow("Matches, six cells") << "Matches"
                                            << "/matches-json.php" << 6 << true;
        // Money needs four cells: the period and three amounts.
        QTest::newRow("Money, three cells") << "Money"
                                            << "/money-json.php" << 3 << false;
        QTest::newRow("Money, four cells") << "Money"
                                           << "/money-json.php" << 4 << true;
        QTest::newRow("Money, five cells") << "Money"
                                           << "/money-json.php" << 5 << true;
    }
    void rowCells()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(int, cells);
        QFETCH(bool, read);
        // Builds a row of the wanted length: the period is the first cell and the loop adds the
        // numbers 1 to cells - 1. With cells = 3 the row holds "2026-01", 1 and 2.
        QByteArray row = R"({"c":[{"v":"2026-01"})";
        for (int i = 1; i < cells; ++i)
            row += QByteArray(R"(,{"v":)") + QByteArray::number(i) + "}";
        row += "]}";
        // A good row first: what was read before the short row does not save the screen.
        const QByteArray good = R"({"c":[{"v":"x"},{"v":1},{"v":2},{"v":3},{"v":4},{"v":5}]})";
        // The good row has six cells, enough for all the screens tried, so the second row alone
        // decides the outcome.
        open(screen, path, "{\"rows\":[" + good + "," + row + "]}");
        // A screen that cannot read its reply leaves by itself, which takes the depth from 2 back
        // to 1.
        QCOMPARE(nav->depth(), read ? 2 : 1);
        // After a failure the menu is on top. It is no DataScreen, so the cast would give null.
        if (read)
            QVERIFY(dynamic_cast<views::DataScreen *>(nav->top())->busy()->isHidden());
    }

    void noRowsShowsAnEmptyChart_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::newRow("Catch") << "Catch"
                               << "/stats-json.php";
        QTest::newRow("Rep") << "Rep"
                             << "/rep-json.php";
        QTest::newRow("Matches") << "Matches"
                                 << "/matches-json.php";
        QTest::newRow("Money") << "Money"
                               << "/money-json.php";
    }
    void noRowsShowsAnEmptyChart()
    {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        // The reply has no "rows" at all. Unlike a row that is too short, this is no error: the
        // screen stays open and stops its busy sign.
        open(screen, path, R"({"cols":[{"id":"a"}]})");
        QCOMPARE(nav->depth(), 2);
        QVERIFY(dynamic_cast<views::DataScreen *>(nav->top())->busy()->isHidden());
    }

    void reputation_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("legend");
        QTest::newRow("Android: a legend") << "AND" << true;
        QTest::newRow("iOS: a legend") << "IOS" << true;
        QTest::newRow("BlackBerry tablet: no key at all") << "QNX" << false;
    }
    void reputation()
    {
        QFETCH(QString, platform);
        QFETCH(bool, legend);
        // Set before the screen opens, because the platform decides whether it gets a legend.
        app::Device::instance().setPlatformCode(platform);
        open(QStringLiteral("Rep"), QStringLiteral("/rep-json.php"),
             R"({"rows":[{"c":[{"v":"приятно"},{"v":40}]},{"c":[{"v":7},{"v":2}]}]})");
        auto *rep = top<views::Rep>();
        QVERIFY(rep);
        const QList<QPieSlice *> slices = rep->series()->slices();
        QCOMPARE(slices.size(), 2);
        QCOMPARE(slices[0]->label(), QStringLiteral("Общаться приятно"));
        QCOMPARE(slices[0]->value(), 40.0);
        // The label is a fixed word and the text of the first cell; a number there is turned into
        // text, so 7 gives "7".
        QCOMPARE(slices[1]->label(), QStringLiteral("Общаться 7"));
        QCOMPARE(rep->legend() != nullptr, legend);
        // Without a legend the slices carry their own labels; with one they are hidden, so names
        // are not shown twice.
        QCOMPARE(slices[0]->isLabelVisible(), !legend);
        // The legend is null on the platform without one, so it is touched only in this branch.
        if (legend) {
            QVERIFY(rep->legend()->isVisible());
            QCOMPARE(rep->legend()->names(), (QStringList{QStringLiteral("Общаться приятно — 40"),
                                                          QStringLiteral("Общаться 7 — 2")}));
        }
        // Portrait from top to bottom, landscape from left to right with the legend beside.
        QVERIFY(rep->isPortrait());
        nav->resize(533, 320);
        // The new layout follows the resize through the event loop, so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(!rep->isPortrait());
        // In landscape the legend lies to the right of the chart, so its x is the greater.
        if (legend)
            QTRY_VERIFY(rep->legend()->x() > rep->chartView()->x());
    }

    void matches_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("legend");
        QTest::newRow("Android: the legend") << "AND" << true;
        QTest::newRow("BlackBerry tablet: the key row") << "QNX" << false;
    }
    void matches()
    {
        QFETCH(QString, platform);
        QFETCH(bool, legend);
        app::Device::instance().setPlatformCode(platform);
        // The cells are the period, then completed, interrupted, abandoned and won. The first row
        // has 5, 1, 2 and 3, the second 6, 0, 1 and 4.
        open(QStringLiteral("Matches"), QStringLiteral("/matches-json.php"),
             R"({"rows":[{"c":[{"v":"2026-01"},{"v":5},{"v":1},{"v":2},{"v":3}]},)"
             R"({"c":[{"v":"2026-02"},{"v":6},{"v":0},{"v":1},{"v":4}]}]})");
        auto *m = top<views::Matches>();
        QVERIFY(m);
        QCOMPARE(m->axis()->categoriesLabels(), (QStringList{"2026-01", "2026-02"}));
        QCOMPARE(values(m->completed()->upperSeries()->points()), (QStringList{"5", "6"}));
        // Stacked: each area's top adds its count to those below.
        QCOMPARE(values(m->interrupted()->upperSeries()->points()), (QStringList{"6", "6"}));
        // The first period gives 5 + 1 + 2 = 8, the second 6 + 0 + 1 = 7.
        QCOMPARE(values(m->quit()->upperSeries()->points()), (QStringList{"8", "7"}));
        // Both areas use the very same line as their border, so no gap can open between them and
        // the height of the upper one is its own count.
        QCOMPARE(m->interrupted()->lowerSeries(), m->completed()->upperSeries());
        // Won matches are not stacked: the line shows the plain counts 3 and 4.
        QCOMPARE(values(m->win()->points()), (QStringList{"3", "4"}));
        // Three stacked areas and the line of won matches.
        QCOMPARE(m->chart()->series().size(), 4);
        const QStringList names{"Completed", "Interrupted", "Abandoned", "Won"};
        QCOMPARE((QStringList{m->completed()->name(), m->interrupted()->name(), m->quit()->name(),
                              m->win()->name()}),
                 names);
        // The names are shown in one place at a time: in the legend where there is one, otherwise
        // in the key row.
        QCOMPARE(m->legend() != nullptr, legend);
        if (legend)
            QCOMPARE(m->legend()->names(), names);
        QCOMPARE(m->keyRow()->isVisible(), !legend);
        QStringList keys;
        // The key labels are filled in on both platforms, even where their row is hidden.
        for (QLabel *label : m->keyLabels())
            keys << label->text();
        QCOMPARE(keys, names);
    }

    void money()
    {
        // The second row tries two odd cells: a win given as the text "5" and a fifth cell, 999,
        // that no bar may show.
        open(QStringLiteral("Money"), QStringLiteral("/money-json.php"),
             R"({"rows":[{"c":[{"v":"2026-01"},{"v":90},{"v":30},{"v":12}]},)"
             R"({"c":[{"v":"2026-02"},{"v":80},{"v":"5"},{"v":0},{"v":999}]}]})");
        auto *m = top<views::Money>();
        QVERIFY(m);
        const auto bars = [](QBarSet *set) {
            QStringList out;
            for (int i = 0; i < set->count(); ++i)
                out << QString::number(set->at(i));
            return out;
        };
        QCOMPARE(bars(m->leader()), (QStringList{"90", "80"}));
        // The text "5" is read as a number and gives a bar of 5.
        QCOMPARE(bars(m->win()), (QStringList{"30", "5"}));
        QCOMPARE(bars(m->loss()), (QStringList{"12", "0"}));
        QCOMPARE((QStringList{m->leader()->label(), m->win()->label(), m->loss()->label()}),
                 (QStringList{"Leader", "Win", "Loss"}));
        QCOMPARE(m->axis()->categoriesLabels().size(), 2);
        // After the reset in init() the device has its default platform, where the key row is not
        // shown.
        QVERIFY(m->keyRow()->isHidden());
    }

    void aYearOfPeriodsIsLabelledSparsely()
    {
        QByteArray rows;
        // Makes 365 rows with the periods d0 to d364; the comma goes before every row but the
        // first, to keep the JSON valid.
        for (int i = 0; i < 365; ++i)
            rows += (i ? "," : "") + QByteArray("{\"c\":[{\"v\":\"d") + QByteArray::number(i) +
                    "\"},{\"v\":1},{\"v\":2},{\"v\":3}]}";
        open(QStringLiteral("Money"), QStringLiteral("/money-json.php"),
             "{\"rows\":[" + rows + "]}");
        auto *m = top<views::Money>();
        QVERIFY(m);
        // All the bars are kept; only the axis labels are thinned out.
        QCOMPARE(m->leader()->count(), 365);
        const QStringList labels = m->axis()->categoriesLabels();
        // The bounds leave the exact spacing open: from 2 to 19 labels, starting with the first
        // period.
        QVERIFY(labels.size() >= 2);
        QVERIFY(labels.size() < 20);
        QCOMPARE(labels.first(), QStringLiteral("d0"));
    }

    // The pair of cookies goes only when both halves are known.
    void commentsCookies_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QByteArray>("cookie");
        QTest::newRow("both known") << "DE1000101"
                                    << "0123456789abcdef0123456789abcdef"
                                    << QByteArray("tarv_id=DE1000101; "
                                                  "tarv_auth=0123456789abcdef0123456789abcdef");
        // Half a pair is worth nothing to the site, so the expected header is empty, the same as
        // with neither half.
        QTest::newRow("only the id") << "DE1000101"
                                     << "" << QByteArray();
        QTest::newRow("only the token") << ""
                                        << "0123456789abcdef0123456789abcdef" << QByteArray();
        QTest::newRow("neither (a restart with a stored record)") << ""
                                                                  << "" << QByteArray();
        // Both values are percent-encoded: the line break becomes %0D%0A, the colon %3A, the
        // semicolon %3B and the equals sign %3D. The header thus stays on one line and holds
        // exactly two cookies.
        QTest::newRow("a value cannot end the header or add a cookie")
            << "DE1\r\nX-Evil: 1"
            << "a; tarv_id=DE2"
            << QByteArray("tarv_id=DE1%0D%0AX-Evil%3A%201; tarv_auth=a%3B%20tarv_id%3DDE2");
    }
    void commentsCookies()
    {
        QFETCH(QString, id);
        QFETCH(QString, auth);
        QFETCH(QByteArray, cookie);
        // Both must be set before the push, which starts the request that carries them.
        Tarvola::ID = id;
        Tarvola::AUTH = auth;
        site->setReply(QStringLiteral("/com-json.php"), R"({"data":[]})");
        QVERIFY(nav->pushNamed(QStringLiteral("Comments"), QStringLiteral("DE1000102")));
        QVERIFY(site->waitForRequests(1));
        QCOMPARE(site->requests().first().header("cookie"), cookie);
        // The query names the player whose comments are read, while the cookie names the player
        // signed in, so the two ids differ here.
        QCOMPARE(site->requests().first().query, QStringLiteral("id=DE1000102"));
    }

    void commentsBoxes()
    {
        // Covers the forms "nice" can take: true and the text "1" count as good, false as bad and
        // null as neutral. Entry e, with the number 2, is in no count, so five entries give 2 + 1
        // + 1 = 4. The list comes under "aaData" here, where the other tests use "data".
        open(QStringLiteral("Comments"), QStringLiteral("/com-json.php"),
             R"({"aaData":[{"day":"a","about":"x","nice":true,"author":"DE1"},)"
             R"({"day":"b","about":"y","nice":false},{"day":"c","about":"z","nice":null},)"
             R"({"day":"d","about":"w","nice":"1"},{"day":"e","nice":2}]})");
        auto *c = top<views::Comments>();
        QVERIFY(c);
        QVERIFY(c->busy()->isHidden());
        const QStringList counts{"Good 2", "Bad 1", "Neutral 1"};
        const auto labels = [&] {
            return QStringList{c->good()->text(), c->bad()->text(), c->without()->text()};
        };
        QCOMPARE(labels(), counts);
        QCOMPARE(c->collection()->count(), 4);
        // All three boxes start checked, so this click hides the good comments and leaves b and c.
        c->good()->click();
        QCOMPARE(c->collection()->count(), 2);
        c->bad()->click();
        c->without()->click();
        QCOMPARE(c->collection()->count(), 0);
        // The captions count the whole list, not what is shown, so they stay the same with every
        // box unchecked.
        QCOMPARE(labels(), counts);
        // Checking a box again brings its comments back: b is the only bad one.
        c->bad()->click();
        QCOMPARE(c->collection()->count(), 1);
        QCOMPARE(c->collection()->at(0).toMap().value("day").toString(), QStringLiteral("b"));
        QCOMPARE(labels(), counts);
    }

    void commentsLabelsOnTurning_data()
    {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QStringList>("portrait");
        QTest::addColumn<QStringList>("landscape");
        const QStringList shortTexts{"Good 1", "Bad 0", "Neutral 1"};
        const QStringList longTexts{"Positive 1", "Negative 0", "Without rating 1"};
        // A phone has room for the long words in landscape alone; a tablet uses them both ways.
        QTest::newRow("phone") << false << shortTexts << longTexts;
        QTest::newRow("tablet") << true << longTexts << longTexts;
    }
    void commentsLabelsOnTurning()
    {
        QFETCH(bool, tablet);
        QFETCH(QStringList, portrait);
        QFETCH(QStringList, landscape);
        // Set before the screen opens, so that even its first captions take the tablet into
        // account.
        Tarvola::IS_TABLET = tablet;
        // Entry b has no "nice" at all and counts as neutral, like null. A group without comments
        // still shows its 0.
        open(QStringLiteral("Comments"), QStringLiteral("/com-json.php"),
             R"({"data":[{"day":"a","nice":true},{"day":"b"}]})");
        auto *c = top<views::Comments>();
        QVERIFY(c);
        const auto labels = [&] {
            return QStringList{c->good()->text(), c->bad()->text(), c->without()->text()};
        };
        QCOMPARE(labels(), portrait);
        nav->resize(533, 320);
        // The captions change once the resize has been handled, hence the retry.
        QTRY_COMPARE(labels(), landscape);
        // Turning back has to restore the first captions, so the choice is made on each turn and
        // not just once.
        nav->resize(320, 533);
        QTRY_COMPARE(labels(), portrait);
    }

    void commentsTap()
    {
        // Entry a has no author and entry b has one, which decides what a tap on them does.
        open(QStringLiteral("Comments"), QStringLiteral("/com-json.php"),
             R"({"data":[{"day":"a","about":"&lt;b&gt;hi&lt;/b&gt; &amp;","nice":true},)"
             R"({"day":"b","nice":true,"author":"DE1000103"}]})");
        auto *c = top<views::Comments>();
        QVERIFY(c);
        // Shown as it reads, tags and all: the list draws plain text.
        QCOMPARE(c->collection()->at(0).toMap().value("about").toString(),
                 QStringLiteral("<b>hi</b> &amp;"));
        // Nobody to show: the depth stays at 2, the menu and the comments, and no profile is
        // opened.
        c->handleChange(0);
        QCOMPARE(nav->depth(), 2);
        QVERIFY(!ProfileStub::opened.isValid());
        c->handleChange(1);
        // The menu, the comments and the profile, which gets the author's id as its data.
        QCOMPARE(nav->depth(), 3);
        QCOMPARE(nav->topName(), QStringLiteral("Profile"));
        QCOMPARE(ProfileStub::opened.toString(), QStringLiteral("DE1000103"));
        // Back from the author's profile the comments load again, boxes as at first.
        site->clearRequests();
        nav->pop();
        // The requests were cleared before the pop, so the one awaited here can only come from the
        // comments loading again.
        QVERIFY(site->waitForRequests(1));
        // The screen is fetched anew from the stack; the pointer from before the profile was
        // opened is not relied on.
        c = top<views::Comments>();
        QVERIFY(c && c->good()->isChecked() && c->bad()->isChecked() && c->without()->isChecked());
    }
};

// Charts and check boxes are widgets, so a full QApplication is needed.
QTEST_MAIN(tst_StatsScreens)
#include "tst_StatsScreens.moc"
