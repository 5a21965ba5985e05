// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/UserDirectory.h"
#include "views/PracticeSettlement.h"

#include <QJsonObject>
#include <QtTest>

using namespace tarvola;

/** The settlement lines of a finished practice game, from the seat records as they come. */
class tst_PracticeSettlement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Registers one player, so the seat test meets both cases: VK3000001 is shown by its name
    // "Бот", while DEpractice and FB3000002 have no record here and are shown by their bare ids.
    void initTestCase()
    {
        table::DirectoryRecord bot;
        bot.id = QStringLiteral("VK3000001");
        bot.name = QStringLiteral("Бот");
        table::UserDirectory::INIT_LOCAL({bot});
    }

    void money_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("won") << qint64(12) << "+12";
        // The minus is the sign U+2212, not the ASCII hyphen, so a text of "-5" would fail here.
        // Zero in the next row carries no sign at all.
        QTest::newRow("lost") << qint64(-5) << QStringLiteral("\u22125");
        QTest::newRow("even") << qint64(0) << "0";
    }
    void money()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, text);
        QCOMPARE(views::PracticeSettlement::money(amount), text);
    }

    void seatsInTheirOrder_data()
    {
        QTest::addColumn<QJsonArray>("users");
        QTest::addColumn<QString>("text");
        const QJsonObject me{{"pos", 0}, {"id", "DEpractice"}, {"money", 7}};
        const QJsonObject left{{"pos", 1}, {"id", "VK3000001"}, {"money", -3}};
        const QJsonObject right{{"pos", 2}, {"id", "FB3000002"}, {"money", -4}};
        // The array holds positions 2, 0 and 1, and the expected lines run 0, 1, 2, so the text
        // has to follow "pos" and not the order of arrival.
        QTest::newRow("three seats, sent out of order")
            << QJsonArray{right, me, left}
            << QStringLiteral("DEpractice: +7\nБот: \u22123\nFB3000002: \u22124");
        QTest::newRow("a seat beyond the table is left out")
            << QJsonArray{me, QJsonObject{{"pos", 3}, {"id", "X"}, {"money", 1}}}
            << "DEpractice: +7";
        // The seat keeps its line although its money is a text: the amount falls back to 0, which
        // prints without a sign.
        QTest::newRow("money that is no number counts as nothing")
            << QJsonArray{QJsonObject{{"pos", 0}, {"id", "DEpractice"}, {"money", "lots"}}}
            << "DEpractice: 0";
        QTest::newRow("no seats") << QJsonArray{} << "";
    }
    void seatsInTheirOrder()
    {
        QFETCH(QJsonArray, users);
        QFETCH(QString, text);
        QCOMPARE(views::PracticeSettlement::text(users), text);
    }
};

// The include below is needed because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(tst_PracticeSettlement)
#include "tst_PracticeSettlement.moc"
