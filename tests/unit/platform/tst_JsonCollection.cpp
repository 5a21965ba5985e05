// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "platform/JsonCollection.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using tarvola::platform::JsonCollection;

namespace {
// Five rows of mixed shape: three objects whose n has one, two and three letters, a bare number,
// and an object without n. Code reading them must cope with rows that are not objects.
QJsonArray rows()
{
    return QJsonDocument::fromJson(R"([{"n":"a"},{"n":"bb"},7,{"n":"ccc"},{"m":1}])").array();
}

// Reads the rows through data(), as a view would. A missing n shows as a dash and the bare 7 as
// the text 7, so no row goes unseen.
QStringList shown(const JsonCollection &c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i) {
        const QVariant v = c.data(c.index(i), Qt::UserRole);
        out << (v.userType() == QMetaType::QJsonObject
                    ? v.toJsonObject().value(QStringLiteral("n")).toString(QStringLiteral("-"))
                    : v.toString());
    }
    return out;
}
} // namespace

// Tests which source rows the model exposes, in what order, and when a change takes effect: a new
// source at once, a new filter only at refresh(). Each slot builds its own collection and loads it
// with the five rows above or a value that is no array.
class tst_JsonCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterShowsPassingRowsInOrder_data()
    {
        QTest::addColumn<int>("minLength");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("sources");
        QTest::newRow("no filter")
            << -1 << QStringList{"a", "bb", "7", "ccc", "-"} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("two letters or more") << 2 << QStringList{"bb", "ccc"} << QList<int>{1, 3};
        QTest::newRow("nothing passes") << 9 << QStringList{} << QList<int>{};
    }
    void filterShowsPassingRowsInOrder()
    {
        QFETCH(int, minLength);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, sources);
        JsonCollection c;
        QAbstractItemModelTester tester(&c, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The qualifier is needed because the fetched list named rows hides the function.
        c.setSource(::rows());
        // A minimum of -1 means no filter. With 2, the 7 and the object without n both read as an
        // empty string of length 0 and drop out, leaving sources 1 and 3.
        if (minLength >= 0) {
            c.setFilter([minLength](const QJsonValue &row) {
                return row.toObject().value(QStringLiteral("n")).toString().size() >= minLength;
            });
        }
        c.refresh();
        QCOMPARE(shown(c), rows);
        QList<int> at;
        for (int i = 0; i < c.count(); ++i)
            at << c.sourceIndex(i);
        QCOMPARE(at, sources);
        QCOMPARE(c.sourceIndex(c.count()), -1);
        QVERIFY(c.at(c.count()).isUndefined());
    }

    void filterWaitsForRefresh()
    {
        JsonCollection c;
        c.setSource(rows());
        c.setFilter([](const QJsonValue &) { return false; });
        QCOMPARE(c.count(), 5);
        c.refresh();
        QCOMPARE(c.count(), 0);
        // An empty function removes the filter, again only once refresh() runs.
        c.setFilter({});
        c.refresh();
        QCOMPARE(c.count(), 5);
    }

    void sourceThatIsNoArrayGivesNoRows_data()
    {
        QTest::addColumn<QJsonValue>("source");
        QTest::newRow("object") << QJsonValue(QJsonObject{{"data", QJsonArray{1}}});
        QTest::newRow("text") << QJsonValue(QStringLiteral("x"));
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined);
    }
    void sourceThatIsNoArrayGivesNoRows()
    {
        QFETCH(QJsonValue, source);
        JsonCollection c;
        c.setSource(rows());
        // Five rows are already loaded, so a count of 0 means the old ones were dropped too.
        c.setSource(source);
        QCOMPARE(c.count(), 0);
    }

    void labelAndRowsComeFromTheSource()
    {
        const QJsonArray reply = rows();
        JsonCollection c;
        c.setSource(reply);
        QCOMPARE(c.source(), reply);
        c.setLabel([](const QJsonValue &row) { return row.toObject().value("n").toString(); });
        QCOMPARE(c.data(c.index(1), Qt::DisplayRole).toString(), QStringLiteral("bb"));
        QCOMPARE(c.at(3).toObject().value("n").toString(), QStringLiteral("ccc"));
    }
};

QTEST_GUILESS_MAIN(tst_JsonCollection)
#include "tst_JsonCollection.moc"
