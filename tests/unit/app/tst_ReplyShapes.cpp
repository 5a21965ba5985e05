// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/ReplyShapes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using tarvola::app::ReplyShapes;

namespace {
// Checks how reply bodies are read as JSON and how rows are picked out of them under the differing
// rules of list screens, loading screens, single records and charts. The tables hold raw bodies.
// json() parses one, giving Undefined when it cannot be read, a ReplyShapes function picks its
// part, and compact() turns the outcome into text to compare with the expected column. The tests
// keep three outcomes apart: a good result, an empty one and a failure. json() takes
// zero-terminated text, so a body with a zero byte inside would be cut there.
QJsonValue json(const char *text)
{
    const auto value = ReplyShapes::parse(QByteArray(text));
    return value ? *value : QJsonValue(QJsonValue::Undefined);
}

// Gives a value one readable form for comparing. QJsonDocument holds only an array or an object at
// its root, so those are written directly and other values take the branches below.
QString compact(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // Undefined and null get words of their own, so an expected text can tell a missing member
    // from a null one. A string "null" cannot be mixed up with them, as it comes out as ["null"].
    if (value.isUndefined())
        return QStringLiteral("undefined");
    if (value.isNull())
        return QStringLiteral("null");
    // A scalar is wrapped to make a valid document: 1 becomes [1] and "x" becomes ["x"]. Expected
    // texts must allow for these brackets.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
}
} // namespace

class tst_ReplyShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only a complete object or array counts as read. Text and numbers standing alone are turned
    // down although they are valid JSON.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("object") << QByteArray(R"({"data":[]})") << true;
        QTest::newRow("bare array") << QByteArray("[1,2]") << true;
        QTest::newRow("empty body") << QByteArray() << false;
        QTest::newRow("HTML error page") << QByteArray("<html>502</html>") << false;
        QTest::newRow("cut off") << QByteArray(R"({"data":[{"id":"DE1")") << false;
        // The object at the start is whole, but anything after it spoils the body.
        QTest::newRow("trailing garbage") << QByteArray(R"({"data":[]} x)") << false;
        QTest::newRow("bare text") << QByteArray(R"("data")") << false;
        QTest::newRow("bare number") << QByteArray("42") << false;
    }
    void parse()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        // Only success or failure is compared here; the content is covered by the row tests below.
        QCOMPARE(ReplyShapes::parse(body).has_value(), read);
    }

    // The list screens' rule: an array under "data" first, then under "aaData".
    void listRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("rows");
        // aaData is written first in the body, so this shows that the name decides and not the
        // position.
        QTest::newRow("data before aaData")
            << QByteArray(R"({"aaData":[{"n":2}],"data":[{"n":1}]})") << R"([{"n":1}])";
        QTest::newRow("aaData only") << QByteArray(R"({"aaData":[{"n":2}]})") << R"([{"n":2}])";
        QTest::newRow("data not an array falls to aaData")
            << QByteArray(R"({"data":{"n":1},"aaData":[{"n":2}]})") << R"([{"n":2}])";
        QTest::newRow("data null falls to aaData")
            << QByteArray(R"({"data":null,"aaData":[{"n":2}]})") << R"([{"n":2}])";
        // The fallback depends on the type, not on the number of rows: an empty array is still an
        // array, and the rows under aaData are ignored.
        QTest::newRow("empty data wins over aaData")
            << QByteArray(R"({"data":[],"aaData":[{"n":2}]})") << "[]";
        QTest::newRow("neither member") << QByteArray(R"({"rows":[{"n":1}]})") << "[]";
        QTest::newRow("neither an array") << QByteArray(R"({"data":"x","aaData":3})") << "[]";
        // An array has no members to look up, so the result is empty even though rows are there.
        QTest::newRow("bare array is no list reply") << QByteArray(R"([{"n":1}])") << "[]";
    }
    void listRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, rows);
        QCOMPARE(compact(ReplyShapes::listRows(json(body.constData()))), rows);
    }

    // The loading screens take "data" whatever it is, and "aaData" only when "data" is absent
    // or null.
    void loadingRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("value");
        QTest::newRow("data before aaData") << QByteArray(R"({"aaData":[2],"data":[1]})") << "[1]";
        QTest::newRow("aaData only") << QByteArray(R"({"aaData":[2]})") << "[2]";
        QTest::newRow("data null") << QByteArray(R"({"data":null,"aaData":[2]})") << "[2]";
        // The value taken is the string itself; the brackets in the expected text come from
        // compact(). listRows() would pass over the same string.
        QTest::newRow("data not an array is still taken")
            << QByteArray(R"({"data":"x","aaData":[2]})") << R"(["x"])";
        QTest::newRow("aaData not an array is taken")
            << QByteArray(R"({"aaData":{"a":1}})") << R"({"a":1})";
        // Undefined and not an empty array: unlike listRows(), this function lets its caller tell
        // missing rows from none.
        QTest::newRow("neither member") << QByteArray(R"({"rows":[]})") << "undefined";
        QTest::newRow("bare array") << QByteArray("[1]") << "undefined";
    }
    void loadingRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, value);
        QCOMPARE(compact(ReplyShapes::loadingRows(json(body.constData()))), value);
    }

    // A row is found only when the array holds exactly one element and that element is an object.
    // The array may stand under data or aaData.
    void singleRow_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("row");
        QTest::newRow("one row") << QByteArray(R"({"data":[{"id":"DE1"}]})") << R"({"id":"DE1"})";
        QTest::newRow("one row under aaData")
            << QByteArray(R"({"aaData":[{"id":"DE1"}]})") << R"({"id":"DE1"})";
        QTest::newRow("no row") << QByteArray(R"({"data":[]})") << "none";
        // With two rows the first is not picked; the reply counts as having no single row.
        QTest::newRow("two rows") << QByteArray(R"({"data":[{"id":"DE1"},{"id":"DE2"}]})")
                                  << "none";
        QTest::newRow("one row that is no object") << QByteArray(R"({"data":["DE1"]})") << "none";
        // A record standing directly at the root is not taken for a row.
        QTest::newRow("neither member") << QByteArray(R"({"id":"DE1"})") << "none";
    }
    void singleRow()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, row);
        const auto found = ReplyShapes::singleRow(json(body.constData()));
        // "none" cannot be confused with a found row, because an object's text starts with a
        // brace.
        QCOMPARE(found ? compact(*found) : QStringLiteral("none"), row);
    }

    // Cells are read by the positions a screen names; a row lacking one fails the whole reply.
    void chartPoints_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QString>("points"); // "fail" when the reply cannot be read

        const QList<int> firstTwo{0, 1};
        QTest::newRow("two rows, cells 0 and 1")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"},{"v":1}]},{"c":[{"v":"b"},{"v":2}]}]})")
            << firstTwo << R"([["a",1],["b",2]])";
        // Positions {2, 0} give cell 2 and then cell 0, so 9 comes before "a", and cell 1 is left
        // out.
        QTest::newRow("positions in the screen's order")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"},{"v":1},{"v":9}]}]})") << QList<int>{2, 0}
            << R"([[9,"a"]])";
        QTest::newRow("other members ignored")
            << QByteArray(
                   R"({"cols":[1],"rows":[{"p":0,"c":[{"v":"a","f":"A"},{"v":1}]}],"x":true})")
            << firstTwo << R"([["a",1]])";
        // A reply without rows is a chart with no points, while a malformed row further down is a
        // failure.
        QTest::newRow("no rows member: empty, not failed")
            << QByteArray(R"({"cols":[]})") << firstTwo << "[]";
        QTest::newRow("rows empty") << QByteArray(R"({"rows":[]})") << firstTwo << "[]";
        QTest::newRow("rows not an array: empty")
            << QByteArray(R"({"rows":{"c":[]}})") << firstTwo << "[]";
        // With two cells, position 1 is the last one allowed; the next row asks for it where there
        // is only one cell.
        QTest::newRow("last cell named is there")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"},{"v":1}]}]})") << QList<int>{1} << "[[1]]";
        QTest::newRow("one cell short fails")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"}]}]})") << firstTwo << "fail";
        // The good first point is not returned on its own: one short row fails the reply as a
        // whole.
        QTest::newRow("second row short fails after a good first")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"},{"v":1}]},{"c":[{"v":"b"}]}]})") << firstTwo
            << "fail";
        QTest::newRow("row without c fails")
            << QByteArray(R"({"rows":[{"v":[{"v":"a"},{"v":1}]}]})") << firstTwo << "fail";
        QTest::newRow("c not an array fails")
            << QByteArray(R"({"rows":[{"c":{"0":{"v":"a"}}}]})") << firstTwo << "fail";
        QTest::newRow("row not an object fails")
            << QByteArray(R"({"rows":[[{"v":"a"},{"v":1}]]})") << firstTwo << "fail";
        // A null cell still fills its place, so position 1 stays position 1 and the row is long
        // enough; only its value is undefined.
        QTest::newRow("null cell is present without a value")
            << QByteArray(R"({"rows":[{"c":[null,{"v":1}]}]})") << firstTwo << "[[undefined,1]]";
        QTest::newRow("cell without v") << QByteArray(R"({"rows":[{"c":[{"f":"a"},{"v":1}]}]})")
                                        << firstTwo << "[[undefined,1]]";
        // The row does have a cell 0, but a negative position fails and does not count from the
        // end.
        QTest::newRow("negative position fails")
            << QByteArray(R"({"rows":[{"c":[{"v":"a"}]}]})") << QList<int>{-1} << "fail";
        QTest::newRow("bare array is no chart")
            << QByteArray(R"([{"c":[{"v":"a"}]}])") << firstTwo << "[]";
    }
    void chartPoints()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, positions);
        QFETCH(QString, points);
        const auto read = ReplyShapes::chartPoints(json(body.constData()), positions);
        // A failed read holds no points to walk through, so it is compared by the word "fail" and
        // the test ends here.
        if (!read) {
            QCOMPARE(QStringLiteral("fail"), points);
            return;
        }
        QStringList shown;
        for (const auto &point : *read) {
            QStringList cells;
            for (const QJsonValue &cell : point) {
                // For cell 1 this gives "[1]", shown as 1. Undefined has no bracket and stays as
                // it is, and a cell that is really an array keeps its own brackets.
                const QString text = compact(cell);
                // compact() wraps scalars in an array; unwrap for reading.
                cells << (text.startsWith('[') && !cell.isArray() ? text.mid(1, text.size() - 2)
                                                                  : text);
            }
            shown << QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        QCOMPARE(QLatin1Char('[') + shown.join(QLatin1Char(',')) + QLatin1Char(']'), points);
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_ReplyShapes)
#include "tst_ReplyShapes.moc"
