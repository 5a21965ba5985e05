// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The two lists of finished deals: the daily games (through their loading screen) and a
// player's card history with its three boxes.
#include "DealRows.h"
#include "FakeSite.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/BusyIndicator.h"
#include "platform/JsonCollection.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "views/Cards.h"
#include "views/Daily.h"
#include "views/LoadDaily.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using testing::FakeSite;
using views::Cards;

namespace {

// Drives the daily games list and the card history through a real Navigator, with FakeSite giving
// the answers. initTestCase registers the screens by name and starts the site once; init restarts
// the environment, clears the request log and lays a plain screen at the bottom of a new
// navigator. A test then sets the reply for a path, pushes a screen by name, waits for the loading
// to end and compares the rids in the collection. A chosen deal ends in ReplayStub, which keeps
// the data it was pushed with, because the registry makes that screen and the test holds no
// pointer to it.
class ReplayStub : public platform::Screen
{
public:
    // Static, so it can be read without the screen; init clears it, or a test could pass on the
    // row an earlier one left.
    static inline QVariant received;
    void setData(const QVariant &data) override
    {
        Screen::setData(data);
        received = data;
    }
};

// The bottom screen. With it a list stands at depth 2, and depth 1 means that the list has gone.
class Plain : public platform::Screen
{
};

// The member name is a parameter because the lists accept their rows under "data" as well as
// "aaData".
QByteArray reply(const char *member, const QJsonArray &rows)
{
    return QJsonDocument(QJsonObject{{QLatin1String(member), rows}}).toJson(QJsonDocument::Compact);
}

QJsonObject withBids(const QJsonValue &bids, int rid)
{
    // insert() replaces a bid the row may already have, so the kind depends on the given bids
    // alone.
    QJsonObject row = testing::contractRow(rid);
    row.insert("bid", bids);
    return row;
}

/** One deal of each kind, numbered by kind, and one that is none. */
QJsonArray history()
{
    // A deal needs exactly three bids to have a kind. Rows 5 and 6 have two and four, so neither
    // is listed, although row 6 holds a "Мизер": with every box ticked the list is 1, 2, 3, 4.
    return QJsonArray{
        withBids(QJsonArray{"Пас", "Мизер", "Пас"}, 1),
        withBids(QJsonArray{"Пас", "Пас", "Пас"}, 2),
        withBids(QJsonArray{"6♠", "Вист", "Пас"}, 3),
        withBids(QJsonArray{"7♥", "Пас", "Пас"}, 4),
        withBids(QJsonArray{"Пас", "Пас"}, 5),
        withBids(QJsonArray{"Мизер", "Пас", "Пас", "Пас"}, 6),
    };
}

QList<int> rids(platform::JsonCollection *c)
{
    QList<int> out;
    // Reads the rows as the collection shows them, in order, so a comparison covers the filter and
    // the order too. A row without a numeric rid would give 0.
    for (int i = 0; i < c->count(); ++i)
        out << c->at(i).toObject().value("rid").toInt();
    return out;
}

} // namespace

class tst_DealLists : public QObject
{
    Q_OBJECT

    testing::TestEnvironment env;
    // One server for the whole run, owned by this object through its parent. Null until
    // initTestCase has run.
    FakeSite *site = nullptr;
    std::unique_ptr<platform::Navigator> nav;

    // Null while another screen is on top, so a test waits for the name "Daily" before it uses
    // this.
    views::Daily *daily() const { return dynamic_cast<views::Daily *>(nav->top()); }
    Cards *cards() const { return dynamic_cast<Cards *>(nav->top()); }
    int requests(const QString &path) const
    {
        int n = 0;
        for (const auto &r : site->requests())
            n += r.path == path;
        return n;
    }
    Cards *openCards()
    {
        // The reply must be in place before the push, since the screen asks for its rows on its
        // own.
        site->setReply(QStringLiteral("/cards-json.php"), reply("data", history()));
        nav->pushNamed(QStringLiteral("Cards"), QStringLiteral("DE42"));
        // On failure the macro executes a bare return, which would not compile in a function that
        // returns a pointer; the lambda takes it instead. A timeout is still recorded as a
        // failure, but the function goes on to its return.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!cards()->busy()->isRunning(), 5000); }();
        return cards();
    }

private Q_SLOTS:
    void initTestCase()
    {
        platform::ScreenRegistry::add(QStringLiteral("LoadDaily"),
                                      [] { return new views::LoadDaily; });
        platform::ScreenRegistry::add(QStringLiteral("Daily"), [] { return new views::Daily; });
        platform::ScreenRegistry::add(QStringLiteral("Cards"), [] { return new Cards; });
        platform::ScreenRegistry::add(QStringLiteral("Replay"), [] { return new ReplayStub; });
        site = new FakeSite(this);
        QVERIFY(site->listen());
    }

    void init()
    {
        env.restart();
        site->clearRequests();
        ReplayStub::received = QVariant();
        // Points the program at the fake site before a screen can send a request.
        app::Deployment::instance().set(QStringLiteral("site/root"), site->root());
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        nav->push([] { return new Plain; }, {}, QStringLiteral("Menu"));
    }

    void cleanup() { nav.reset(); }

    void dailyListsTheReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("rows");
        const QJsonArray deals{testing::contractRow(1), testing::allPassRow(2)};
        QTest::newRow("under data") << reply("data", deals) << QList<int>{1, 2};
        QTest::newRow("under aaData") << reply("aaData", deals) << QList<int>{1, 2};
        // A reply with neither member is no error: the list still opens, with no rows.
        QTest::newRow("neither member") << QByteArray(R"({"rows":[]})") << QList<int>{};
    }
    void dailyListsTheReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, rows);
        site->setReply(QStringLiteral("/mis-json.php"), body);
        nav->pushNamed(QStringLiteral("LoadDaily"));
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("Daily"), 5000);
        // The plain screen and Daily: the loading screen has been replaced, so going back does not
        // lead to it.
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(rids(daily()->collection()), rows);
    }

    void dailyTapReplaysThatRowAndComesBackWithoutRequest()
    {
        const QJsonArray deals{testing::contractRow(1), testing::allPassRow(2),
                               testing::misereRow(3)};
        site->setReply(QStringLiteral("/mis-json.php"), reply("data", deals));
        nav->pushNamed(QStringLiteral("LoadDaily"));
        QTRY_COMPARE_WITH_TIMEOUT(nav->topName(), QStringLiteral("Daily"), 5000);
        QListView *list = daily()->games();
        // Item views take mouse events on their viewport, and visualRect() is in viewport
        // coordinates. Row 1 is the second deal, so a tap that took the first one regardless would
        // be noticed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(nav->topName(), QStringLiteral("Replay"));
        // The whole row is handed over, not just its rid.
        QCOMPARE(ReplayStub::received.toJsonObject(), deals[1].toObject());
        nav->pop();
        QCOMPARE(rids(daily()->collection()), (QList<int>{1, 2, 3}));
        // Gives an unwanted second request time to reach the site before the count; the one
        // expected is from the first loading.
        QTest::qWait(50);
        QCOMPARE(requests(QStringLiteral("/mis-json.php")), 1);
    }

    void kindOfDeal_data()
    {
        QTest::addColumn<QJsonValue>("bids");
        QTest::addColumn<Cards::Kind>("kind");
        QTest::newRow("a misère among passes")
            << QJsonValue(QJsonArray{"Пас", "Мизер", "Пас"}) << Cards::Kind::Misere;
        QTest::newRow("three passes")
            << QJsonValue(QJsonArray{"Пас", "Пас", "Пас"}) << Cards::Kind::Pass;
        QTest::newRow("a contract with passes")
            << QJsonValue(QJsonArray{"6♠", "Пас", "Пас"}) << Cards::Kind::Usual;
        QTest::newRow("a contract whisted")
            << QJsonValue(QJsonArray{"8♦", "Вист", "Вист"}) << Cards::Kind::Usual;
        // The word is matched exactly. In lower case it is neither a misère nor a pass, and three
        // entries of another sort make a usual deal.
        QTest::newRow("a misère written otherwise")
            << QJsonValue(QJsonArray{"Пас", "мизер", "Пас"}) << Cards::Kind::Usual;
        QTest::newRow("two entries") << QJsonValue(QJsonArray{"Пас", "Пас"}) << Cards::Kind::None;
        // A string is not taken for a list of one bid.
        QTest::newRow("not a list") << QJsonValue("Пас") << Cards::Kind::None;
    }
    void kindOfDeal()
    {
        QFETCH(QJsonValue, bids);
        QFETCH(Cards::Kind, kind);
        // kindOf() is static and needs no more of the row than its bid, so no screen is opened
        // here.
        QCOMPARE(Cards::kindOf(QJsonObject{{"bid", bids}}), kind);
    }

    void boxesShowTheirKinds_data()
    {
        QTest::addColumn<QList<bool>>("ticked"); // pass, misère, usual
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("all ticked") << QList{true, true, true} << QList<int>{1, 2, 3, 4};
        QTest::newRow("misère only") << QList{false, true, false} << QList<int>{1};
        QTest::newRow("all-pass only") << QList{true, false, false} << QList<int>{2};
        QTest::newRow("contracts only") << QList{false, false, true} << QList<int>{3, 4};
        QTest::newRow("none ticked") << QList{false, false, false} << QList<int>{};
    }
    void boxesShowTheirKinds()
    {
        QFETCH(QList<bool>, ticked);
        QFETCH(QList<int>, rows);
        Cards *c = openCards();
        // The boxes must start ticked, because the clicks below toggle: a click on a box that is
        // to stay ticked would hide its deals.
        QVERIFY(c->pass()->isChecked() && c->misere()->isChecked() && c->usual()->isChecked());
        // Same order as the "ticked" column. For {false, true, false} the first and third box are
        // clicked and row 1, the misère, remains.
        const QList<QCheckBox *> boxes{c->pass(), c->misere(), c->usual()};
        for (int i = 0; i < 3; ++i) {
            if (!ticked[i])
                QTest::mouseClick(boxes[i], Qt::LeftButton);
        }
        QCOMPARE(rids(c->collection()), rows);
    }

    // Ticking a box after all were cleared shows its deals at once, without asking again.
    void tickingShowsAtOnce()
    {
        Cards *c = openCards();
        for (QCheckBox *box : {c->pass(), c->misere(), c->usual()})
            box->setChecked(false);
        QCOMPARE(c->collection()->count(), 0);
        QTest::mouseClick(c->misere(), Qt::LeftButton);
        QCOMPARE(rids(c->collection()), QList<int>{1});
        // Still the one request from opening: the boxes filter rows already held.
        QCOMPARE(requests(QStringLiteral("/cards-json.php")), 1);
    }

    void historyRequestAndFetchAgainAfterReplay()
    {
        Cards *c = openCards();
        // The data given to the push, "DE42", becomes the id in the query.
        QCOMPARE(site->requests().first().query, QStringLiteral("id=DE42"));
        c->misere()->setChecked(false);
        // With misères hidden, index 0 is the deal with rid 2, not rid 1, so the index must be
        // read against the filtered list.
        c->handleChange(c->collection()->index(0));
        QCOMPARE(nav->topName(), QStringLiteral("Replay"));
        QCOMPARE(ReplayStub::received.toJsonObject().value("rid").toInt(), 2);
        nav->pop();
        // Unlike the daily games, the history is fetched anew on return, which makes two requests.
        QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("/cards-json.php")), 2, 5000);
        // cards() is called again rather than using c, so the checks look at the screen on top now
        // and not at a pointer from before the replay.
        QTRY_VERIFY(!cards()->busy()->isRunning());
        QVERIFY(cards()->misere()->isChecked()); // the boxes start afresh
        QCOMPARE(cards()->collection()->count(), 4);
    }

    void historyFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("popped");
        QTest::addColumn<int>("rows");
        QTest::newRow("not JSON pops") << QByteArray("<html>") << true << 0;
        QTest::newRow("no rows: empty list") << QByteArray(R"({"rows":[]})") << false << 0;
        QTest::newRow("rows under aaData") << reply("aaData", history()) << false << 4;
    }
    void historyFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, popped);
        QFETCH(int, rows);
        site->setReply(QStringLiteral("/cards-json.php"), body);
        nav->pushNamed(QStringLiteral("Cards"), QStringLiteral("DE42"));
        // After a pop the plain screen is on top and cards() is null, so the checks below cannot
        // run.
        if (popped) {
            QTRY_COMPARE_WITH_TIMEOUT(nav->depth(), 1, 5000);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!cards()->busy()->isRunning(), 5000);
        QCOMPARE(cards()->collection()->count(), rows);
    }

    void labelsByOrientationAndTablet_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("longForms");
        // Long forms need a tablet or a screen wider than high. A phone at 533x320 gets them, one
        // at 320x533 does not, and a tablet has them upright as well.
        QTest::newRow("phone portrait") << QSize(320, 533) << false << false;
        QTest::newRow("phone landscape") << QSize(533, 320) << false << true;
        QTest::newRow("tablet portrait") << QSize(800, 1280) << true << true;
        QTest::newRow("tablet landscape") << QSize(1280, 800) << true << true;
    }
    void labelsByOrientationAndTablet()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tablet);
        QFETCH(bool, longForms);
        const bool wasTablet = Tarvola::IS_TABLET;
        // Flag and size are set before the push, so the screen finds both when it is made.
        Tarvola::IS_TABLET = tablet;
        nav->resize(size);
        site->setReply(QStringLiteral("/cards-json.php"), reply("data", history()));
        nav->pushNamed(QStringLiteral("Cards"), QStringLiteral("DE42"));
        Cards *c = cards();
        const QString form = longForms ? QStringLiteral("_long") : QStringLiteral("_short");
        // Waits for the first label only; the others are compared at once and so must have changed
        // with it.
        QTRY_COMPARE(c->pass()->text(), Tarvola::text("cards.pass" + form));
        QCOMPARE(c->misere()->text(), Tarvola::text("cards.misere" + form));
        QCOMPARE(c->usual()->text(), Tarvola::text("cards.game" + form));
        // The short form has no room for this label, which is then empty.
        QCOMPARE(c->showLabel()->text(),
                 longForms ? Tarvola::text(QStringLiteral("cards.show")) : QString());
        Tarvola::IS_TABLET = wasTablet;
    }
};

QTEST_MAIN(tst_DealLists)
#include "tst_DealLists.moc"
