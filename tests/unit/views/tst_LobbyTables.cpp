// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "platform/FilteredCollection.h"
#include "views/LobbyTables.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using tarvola::views::LobbyTables;

namespace {

// Puts LobbyTables through its changes without a screen. A table arrives as a JSON object with the
// id as its one key and the list of players as the value, which this helper builds; ids() reads
// the order back from the collection. One test walks through a fixed run of changes and follows
// the counts, the other makes calls that must be refused and leave the list as it was.
QJsonObject table(const QString &id, int seated)
{
    QJsonArray players;
    for (int i = 0; i < seated; ++i)
        players.append(QStringLiteral("DE%1%2").arg(id).arg(i));
    return {{id, players}};
}

// Reads source(), not the filtered view, so tables hidden by the filter are in the result too.
QStringList ids(const LobbyTables &tables)
{
    QStringList out;
    for (const QVariant &e : tables.collection()->source())
        out << e.toMap().value(QStringLiteral("id")).toString();
    return out;
}

} // namespace

/** The lobby's list: the order, the search by id and the vacant count after every change. */
class tst_LobbyTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changes_data()
    {
        QTest::addColumn<bool>("vacantFilter");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("vacant");
        // Start: 1 (one seated), 2 (full), 3 (two seated); then 4 (empty) joins, 2 loses a
        // player, 1 fills up and 3 leaves.
        QTest::newRow("all tables shown: changes in place")
            << false << QStringList{"1", "2", "4"} << 2;
        QTest::newRow("vacant shown: a hidden table that changes moves to the end")
            << true << QStringList{"1", "4", "2"} << 2;
    }
    void changes()
    {
        QFETCH(bool, vacantFilter);
        QFETCH(QStringList, order);
        QFETCH(int, vacant);
        LobbyTables tables;
        // Set before the rows arrive, so table 2, which is full, is hidden from the start.
        if (vacantFilter)
            tables.collection()->setFilter(&LobbyTables::vacantGame);
        QJsonObject all = table("1", 1);
        all.insert(QStringLiteral("2"), table("2", 3).value(QStringLiteral("2")));
        all.insert(QStringLiteral("3"), table("3", 2).value(QStringLiteral("3")));
        tables.reset(all);
        QCOMPARE(tables.total(), 3);
        // Vacant counts tables with room, not free seats: 1 and 3 have room, 2 is full with three
        // players.
        QCOMPARE(tables.vacant(), 2);
        QVERIFY(tables.add(table("4", 0)));
        QCOMPARE(tables.vacant(), 3);
        QVERIFY(tables.replace(table("2", 2)));
        // Now 1, 2, 3 and 4 have room. Filling 1 makes it three, and removing 3 leaves 2 and 4.
        QCOMPARE(tables.vacant(), 4);
        QVERIFY(tables.replace(table("1", 3)));
        QCOMPARE(tables.vacant(), 3);
        QVERIFY(tables.remove(QStringLiteral("3")));
        QCOMPARE(ids(tables), order);
        QCOMPARE(tables.vacant(), vacant);
        QCOMPARE(tables.full(), tables.total() - vacant);
        // find() gives the place in the unfiltered order, the same that ids() reads.
        for (int at = 0; at < order.size(); ++at)
            QCOMPARE(tables.find(order.at(at)), at);
    }

    void unknownOrMalformedChangesNothing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a table listed twice") << "add";
        QTest::newRow("removing a table not listed") << "remove";
        QTest::newRow("changing a table not listed") << "replace";
        QTest::newRow("players that are not a list") << "malformed";
    }
    void unknownOrMalformedChangesNothing()
    {
        QFETCH(QString, what);
        LobbyTables tables;
        tables.reset(table("7", 1));
        bool changed = true;
        if (what == QLatin1String("add"))
            changed = tables.add(table("7", 2));
        else if (what == QLatin1String("remove"))
            changed = tables.remove(QStringLiteral("8"));
        else if (what == QLatin1String("replace"))
            changed = tables.replace(table("8", 2));
        else
            changed = tables.add(QJsonObject{{QStringLiteral("9"), QStringLiteral("DE1")}});
        QVERIFY(!changed);
        QCOMPARE(ids(tables), QStringList{"7"});
        QCOMPARE(tables.vacant(), 1);
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_LobbyTables)
#include "tst_LobbyTables.moc"
