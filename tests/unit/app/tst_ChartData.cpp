// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/ChartData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using tarvola::app::ChartData;

namespace {

// Checks how chart replies in JSON become slices, periods and cell texts. The data tables hold
// each reply as text; this helper parses it into an object, and the tests compare the parts of the
// result with the expected lists. Two outcomes are kept apart throughout: a reply without rows is
// readable and gives an empty list, while a row with too few cells makes the whole reply
// unreadable and gives no value at all.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

class tst_ChartData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slices_data();
    void slices();
    void periods_data();
    void periods();
    void cellText_data();
    void cellText();
};

void tst_ChartData::slices_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("sizes");
    QTest::newRow("two slices in the order of the rows")
        << R"({"rows":[{"c":[{"v":"won"},{"v":12}]},{"c":[{"v":"lost"},{"v":3}]}]})"
        << "" << true << QStringList{"won", "lost"} << QList<double>{12, 3};
    // A missing "rows" is treated like an empty one: readable, with nothing to draw.
    QTest::newRow("no rows member") << R"({"cols":[]})"
                                    << "" << true << QStringList{} << QList<double>{};
    QTest::newRow("empty rows") << R"({"rows":[]})"
                                << "" << true << QStringList{} << QList<double>{};
    // The first row is good, yet nothing of it is kept: one short row spoils the reply.
    QTest::newRow("a row of one cell")
        << R"({"rows":[{"c":[{"v":"won"},{"v":12}]},{"c":[{"v":"x"}]}]})"
        << "" << false << QStringList{} << QList<double>{};
    QTest::newRow("a row without cells") << R"({"rows":[{"v":1}]})"
                                         << "" << false << QStringList{} << QList<double>{};
    QTest::newRow("a third cell is ignored")
        << R"({"rows":[{"c":[{"v":"won"},{"v":2},{"v":"x"}]}]})"
        << "" << true << QStringList{"won"} << QList<double>{2};
    QTest::newRow("reputation: the prefix and a text")
        << R"({"rows":[{"c":[{"v":"приятно"},{"v":40}]}]})"
        << "Общаться " << true << QStringList{"Общаться приятно"} << QList<double>{40};
    // The label cell need not be text. The number 5 becomes "5" and then takes the prefix, giving
    // "Общаться 5".
    QTest::newRow("reputation: a number turned into text")
        << R"({"rows":[{"c":[{"v":5},{"v":40}]}]})"
        << "Общаться " << true << QStringList{"Общаться 5"} << QList<double>{40};
    // A bad size costs only its own value, not the row: "7" is read as 7, while "many", -4 and
    // null each become 0. A null label becomes an empty text, so four rows still give four slices.
    QTest::newRow("sizes as texts, junk, negative and null")
        << R"({"rows":[{"c":[{"v":"a"},{"v":"7"}]},{"c":[{"v":"b"},{"v":"many"}]},)"
           R"({"c":[{"v":"c"},{"v":-4}]},{"c":[{"v":null},{"v":null}]}]})"
        << "" << true << QStringList{"a", "b", "c", ""} << QList<double>{7, 0, 0, 0};
}

void tst_ChartData::slices()
{
    QFETCH(QString, reply);
    QFETCH(QString, prefix);
    QFETCH(bool, readable);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, sizes);
    // The temporary byte array lives until the end of this statement, and json() has finished
    // parsing by then, so the pointer stays valid long enough.
    const auto slices = ChartData::slices(json(reply.toUtf8().constData()), prefix);
    // This comes before the early return, so a reply wrongly taken as unreadable fails here
    // instead of passing with its lists unchecked.
    QCOMPARE(slices.has_value(), readable);
    if (!slices)
        return;
    QStringList gotLabels;
    QList<double> gotSizes;
    for (const ChartData::Slice &s : *slices) {
        gotLabels << s.label;
        gotSizes << s.data;
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotSizes, sizes);
}

void tst_ChartData::periods_data()
{
    QTest::addColumn<QString>("reply");
    // The number of values wanted after the name, so a row needs count + 1 cells: four for a count
    // of 3, five for a count of 4.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QList<double>>>("values");
    // The same two replies serve both counts, which shows that the count decides whether a row is
    // long enough. The four-cell row is readable with 3 and unreadable with 4.
    const QString four = R"({"rows":[{"c":[{"v":"2026-01"},{"v":5},{"v":1},{"v":2}]}]})";
    const QString five = R"({"rows":[{"c":[{"v":"2026-01"},{"v":5},{"v":1},{"v":2},{"v":3}]}]})";
    QTest::newRow("money: a row of four cells")
        << four << 3 << true << QStringList{"2026-01"} << QList<QList<double>>{{5, 1, 2}};
    QTest::newRow("money: a row of five cells, the fifth ignored")
        << five << 3 << true << QStringList{"2026-01"} << QList<QList<double>>{{5, 1, 2}};
    QTest::newRow("money: a row of three cells")
        << R"({"rows":[{"c":[{"v":"2026-01"},{"v":5},{"v":1}]}]})" << 3 << false << QStringList{}
        << QList<QList<double>>{};
    QTest::newRow("matches: a row of five cells")
        << five << 4 << true << QStringList{"2026-01"} << QList<QList<double>>{{5, 1, 2, 3}};
    QTest::newRow("matches: a row of four cells")
        << four << 4 << false << QStringList{} << QList<QList<double>>{};
    // Unlike a slice size, a period value may be negative: -6 is kept. The text "5" is read as 5,
    // while true and an object become 0.
    QTest::newRow("matches: two periods")
        << R"({"rows":[{"c":[{"v":"a"},{"v":1},{"v":2},{"v":3},{"v":4}]},)"
           R"({"c":[{"v":"b"},{"v":"5"},{"v":-6},{"v":true},{"v":{}}]}]})"
        << 4 << true << QStringList{"a", "b"} << QList<QList<double>>{{1, 2, 3, 4}, {5, -6, 0, 0}};
    QTest::newRow("no rows") << "{}" << 4 << true << QStringList{} << QList<QList<double>>{};
}

void tst_ChartData::periods()
{
    QFETCH(QString, reply);
    QFETCH(int, count);
    QFETCH(bool, readable);
    QFETCH(QStringList, names);
    QFETCH(QList<QList<double>>, values);
    const auto periods = ChartData::periods(json(reply.toUtf8().constData()), count);
    QCOMPARE(periods.has_value(), readable);
    // An empty optional must not be dereferenced below, and the unreadable rows have no lists to
    // compare.
    if (!periods)
        return;
    QStringList gotNames;
    QList<QList<double>> gotValues;
    for (const ChartData::Period &p : *periods) {
        gotNames << p.yw;
        gotValues << p.values;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotValues, values);
}

void tst_ChartData::cellText_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QJsonValue("t") << "t";
    // A whole number is written without a decimal part, although JSON numbers are doubles.
    QTest::newRow("whole number") << QJsonValue(40) << "40";
    QTest::newRow("fraction") << QJsonValue(2.5) << "2.5";
    QTest::newRow("true") << QJsonValue(true) << "true";
    // Null and missing are different JSON values but share the empty text.
    QTest::newRow("null") << QJsonValue() << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
}

void tst_ChartData::cellText()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, text);
    QCOMPARE(ChartData::text(value), text);
}

// No application object is created, as these tests only handle values and need neither an event
// loop nor widgets.
QTEST_APPLESS_MAIN(tst_ChartData)
#include "tst_ChartData.moc"
