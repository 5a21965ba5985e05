// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MainFixture.h"
#include "app/Tarvola.h"
#include "platform/FilteredCollection.h"
#include "protocol/TarvEvent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace tarvola;
using namespace tarvola::testing;
using app::Tarvola;
using views::Main;

namespace {
// Parses a literal into the object Main::update() takes. Text that is not valid JSON gives an
// empty object rather than an error, so a typo in a literal shows up only as an update that
// carries no keys.
QJsonObject msg(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Walks count() and at(), which cover just the rows the current filter lets through. Hidden tables
// are reached with sourceCount() and source() instead.
QStringList shownIds(const Main *m)
{
    QStringList ids;
    for (int i = 0; i < m->games()->count(); ++i)
        ids << m->games()->at(i).toMap().value(QStringLiteral("id")).toString();
    return ids;
}

// The cast is unchecked, so the name must belong to a QPushButton.
QString text(const MainFixture &f, const char *name)
{
    return static_cast<QPushButton *>(f.comp(name))->text();
}
} // namespace

// Feeds lobby messages straight to Main::update() and checks the player list, the filtered table
// list and the labels on the filter buttons. Each test builds its own fixture on refusingPort(),
// so no fake server takes part. The messages within a test build on one another, so their order
// matters.
class tst_MainLobby : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void players()
    {
        MainFixture f({refusingPort()});
        Main *m = f.main;
        m->update(msg(R"({"lobby":["A1","B2","A1"]})"));
        QCOMPARE(m->state(), Main::STATE_IN_LOBBY);
        QCOMPARE(m->lobbyUsers(), (QStringList{"A1", "B2", "A1"}));
        m->update(msg(R"({"lobby-":"A1"})"));
        QCOMPARE(m->lobbyUsers(), (QStringList{"A1", "B2"})); // the later one went
        // An addition skips ids already present: B2 changes nothing and the doubled C3 goes in
        // once. The full "lobby" list above kept its duplicate A1.
        m->update(msg(R"({"lobby+":"B2"})"));
        m->update(msg(R"({"lobby+":["C3","C3"]})"));
        QCOMPARE(m->lobbyUsers(), (QStringList{"A1", "B2", "C3"}));
        m->update(msg(R"({"lobby-":["A1"]})")); // a list is the wrong type for a removal
        m->update(msg(R"({"lobby+":7})"));
        QCOMPARE(m->lobbyUsers(), (QStringList{"A1", "B2", "C3"}));
        // Removing an id that is not in the list leaves it alone.
        m->update(msg(R"({"lobby-":"ZZ"})"));
        QCOMPARE(m->lobbyUsers().size(), 3);
    }

    void tables()
    {
        MainFixture f({refusingPort()});
        Main *m = f.main;
        // Table 4 has no players but is still a valid table, so the label counts three.
        m->update(msg(R"({"games":{"1":["A1"],"2":["A1","B2","C3"],"3":7,"4":[]}})"));
        QCOMPARE(shownIds(m), (QStringList{"1", "2", "4"})); // the number is skipped
        QCOMPARE(text(f, "_allBtn"), Tarvola::text("navbar.all") + " 3");
        // games+ does not overwrite: table 1 exists already and keeps its single player A1.
        m->update(msg(R"({"games+":{"1":["X9","Y8"]}})"));
        QCOMPARE(m->games()->at(0).toMap().value("players").toStringList(), QStringList{"A1"});
        m->update(msg(R"({"games*":{"9":["X9"]}})"));
        QCOMPARE(m->games()->sourceCount(), 3); // games* never adds
        m->update(msg(R"({"games+":{"5":["X9"]}})"));
        QCOMPARE(shownIds(m), (QStringList{"1", "2", "4", "5"}));

        // The vacant filter: a table filled to three leaves the rows, the counts move.
        static_cast<QPushButton *>(f.comp("_vacBtn"))->click();
        // Table 2 has three players and is therefore hidden; the empty table 4 counts as vacant.
        QCOMPARE(shownIds(m), (QStringList{"1", "4", "5"}));
        const QString vacantBefore = text(f, "_vacBtn");
        m->update(msg(R"({"games*":{"4":["A1","B2","C3"]}})"));
        QCOMPARE(shownIds(m), (QStringList{"1", "5"}));
        // Now 1 and 5 are vacant and 2 and 4 are full, so both labels end in 2.
        QVERIFY(text(f, "_vacBtn").endsWith(" 2"));
        QVERIFY(text(f, "_fullBtn").endsWith(" 2"));
        QVERIFY(vacantBefore.endsWith(" 3"));
        // The full filter: a hidden table that is replaced moves to the end of the list.
        static_cast<QPushButton *>(f.comp("_fullBtn"))->click();
        QCOMPARE(shownIds(m), (QStringList{"2", "4"}));
        m->update(msg(R"({"games*":{"1":["A1","B2"]}})"));
        QCOMPARE(m->games()->source().last().toMap().value("id").toString(), QStringLiteral("1"));
        // A removal of a hidden table still counts.
        m->update(msg(R"({"games-":"5"})"));
        QVERIFY(text(f, "_allBtn").endsWith(" 3"));
        QCOMPARE(shownIds(m), (QStringList{"2", "4"}));
        // A value of the wrong type under "games" empties the whole collection, hidden tables
        // included.
        m->update(msg(R"({"games":"text"})"));
        QCOMPARE(m->games()->sourceCount(), 0);
    }

    void labelsFollowTheOrientation()
    {
        MainFixture f({refusingPort()});
        // IS_TABLET is static and outlives a test, so it is set before the sizes that depend on
        // it.
        Tarvola::IS_TABLET = false;
        f.nav.resize(400, 700);
        f.main->update(msg(R"({"lobby":["A1","B2"],"x":1})"));
        f.main->update(msg(R"({"games":{"1":["A1"]}})"));
        QCOMPARE(f.main->title(), Tarvola::text("main.lobby") + ": 2");
        QCOMPARE(text(f, "_vacBtn"), Tarvola::text("navbar.vacant_short") + " 1");
        QVERIFY(static_cast<QLabel *>(f.comp("_radioLabel"))->text().isEmpty());
        f.nav.resize(700, 400);
        // Polled, because the label need not have changed yet when resize() returns.
        QTRY_COMPARE(text(f, "_vacBtn"), Tarvola::text("navbar.vacant_long") + " 1");
        QCOMPARE(text(f, "_fullBtn"), Tarvola::text("navbar.full_long") + " 0");
        QCOMPARE(static_cast<QLabel *>(f.comp("_radioLabel"))->text(),
                 Tarvola::text("navbar.tables"));
    }

    void joinRemembersThePosition()
    {
        MainFixture f({refusingPort()});
        Main *m = f.main;
        // Builds t00 to t39. QJsonObject iterates its keys in sorted order, so the two-digit
        // padding makes row 20 hold t20; without it, t10 would come before t2.
        QString games = "{\"games\":{";
        for (int i = 0; i < 40; ++i)
            games += QStringLiteral("%1\"t%2\":[\"A1\"]")
                         .arg(i ? "," : "")
                         .arg(i, 2, 10, QLatin1Char('0'));
        games += "}}";
        m->update(QJsonDocument::fromJson(games.toUtf8()).object());
        auto *list = static_cast<QListView *>(f.comp("_lobbyList"));
        list->setCurrentIndex(m->games()->index(20));
        protocol::TarvEvent join(protocol::TarvEvent::ACTION, protocol::TarvEvent::JOIN,
                                 QStringLiteral("t20"), true);
        protocol::TarvEvent::dispatch(list, join);
        QCOMPARE(Main::INDEX, 20);
        // Another message comes between the two lists, so the position has to survive in
        // Main::INDEX and not just in the view.
        m->update(msg(R"({"users":[]})"));
        m->update(QJsonDocument::fromJson(games.toUtf8()).object());
        // The value -1 means no position is remembered any more. The row must then be in view,
        // which the rectangle check below confirms.
        QTRY_COMPARE(Main::INDEX, -1);
        QVERIFY(list->visualRect(m->games()->index(20)).intersects(list->viewport()->rect()));
    }
};

QTEST_MAIN(tst_MainLobby)
#include "tst_MainLobby.moc"
