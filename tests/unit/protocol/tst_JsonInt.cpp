// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "protocol/JsonInt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <limits>

using tarvola::protocol::JsonInt;

// Checks how JSON values from a message become an int: numbers and numeric texts are cut to whole
// numbers and held within the range of int, while other values count as no number. Each row is
// checked through both read(), which may return nothing, and toInt(), which returns a fallback.
class tst_JsonInt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        // Each value as the only entry of a list, as it comes in a message.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("number");
        QTest::addColumn<int>("value");
        constexpr int max = std::numeric_limits<int>::max();
        constexpr int min = std::numeric_limits<int>::min();
        QTest::newRow("largest int") << QByteArray("2147483647") << true << max;
        QTest::newRow("one above the largest int") << QByteArray("2147483648") << true << max;
        QTest::newRow("smallest int") << QByteArray("-2147483648") << true << min;
        QTest::newRow("one below the smallest int") << QByteArray("-2147483649") << true << min;
        // Converting a double this large straight to int is undefined in C++, so the value has to
        // be limited first.
        QTest::newRow("1e300") << QByteArray("1e300") << true << max;
        QTest::newRow("-1e300") << QByteArray("-1e300") << true << min;
        QTest::newRow("fraction cut") << QByteArray("2.9") << true << 2;
        // Cut towards zero, not rounded down, which would give -3.
        QTest::newRow("negative fraction cut") << QByteArray("-2.9") << true << -2;
        QTest::newRow("numeric text") << QByteArray("\"30\"") << true << 30;
        QTest::newRow("huge numeric text") << QByteArray("\"1e300\"") << true << max;
        QTest::newRow("text that is no number") << QByteArray("\"ten\"") << false << 0;
        QTest::newRow("empty text") << QByteArray("\"\"") << false << 0;
        QTest::newRow("true") << QByteArray("true") << false << 0;
        QTest::newRow("null") << QByteArray("null") << false << 0;
        QTest::newRow("list") << QByteArray("[1]") << false << 0;
    }

    void read()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, number);
        QFETCH(int, value);
        // The brackets are needed because a QJsonDocument holds a list or an object, not a bare
        // value.
        const QJsonValue v = QJsonDocument::fromJson('[' + json + ']').array().at(0);
        QCOMPARE(JsonInt::read(v).has_value(), number);
        // No row expects -7, so the fallback cannot be mistaken for a value that was read.
        QCOMPARE(JsonInt::toInt(v, -7), number ? value : -7);
    }
};

QTEST_MAIN(tst_JsonInt)
#include "tst_JsonInt.moc"
