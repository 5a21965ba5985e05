// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/PracticeOptions.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"

#include <QtTest>

using namespace tarvola;
using app::PracticeOptions;
using app::Tarvola;

// Puts raw values into the settings store and checks which practice choice comes back, so that
// unusable ones turn into the normal pace or a pool of 16. Two further tests use the setters
// across a restart and compare the bot delays of the paces. The stored values live in the one
// store behind Tarvola::SO(), which init() clears of the three practice keys. The metatype
// declaration lets a Pace travel through the data tables.
Q_DECLARE_METATYPE(PracticeOptions::Pace)

/** The practice settings as the store keeps them: every stored value, sound or not. */
class tst_PracticeOptions : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so a value
    // stored by one row cannot reach the next.
    void init()
    {
        for (const QString &key :
             {PracticeOptions::PACE, PracticeOptions::POOL, PracticeOptions::TAKE_BACK})
            Tarvola::SO().remove(key);
    }

    void storedPace_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<PracticeOptions::Pace>("pace");
        QTest::newRow("absent: normal") << QJsonValue() << PracticeOptions::Pace::Normal;
        QTest::newRow("slow") << QJsonValue(QStringLiteral("slow")) << PracticeOptions::Pace::Slow;
        QTest::newRow("fast") << QJsonValue(QStringLiteral("fast")) << PracticeOptions::Pace::Fast;
        // Only the capital letter differs from the row above: the stored word is compared with its
        // case.
        QTest::newRow("another word: normal")
            << QJsonValue(QStringLiteral("Fast")) << PracticeOptions::Pace::Normal;
        // A number is not taken as an index into Pace.
        QTest::newRow("a number: normal") << QJsonValue(2) << PracticeOptions::Pace::Normal;
    }
    void storedPace()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(PracticeOptions::Pace, pace);
        if (!stored.isUndefined())
            Tarvola::SO().setValue(PracticeOptions::PACE, stored);
        QCOMPARE(PracticeOptions::pace(), pace);
    }

    void storedPool_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("pool");
        QTest::newRow("absent: 16") << QJsonValue() << 16;
        QTest::newRow("10") << QJsonValue(10) << 10;
        QTest::newRow("20") << QJsonValue(20) << 20;
        QTest::newRow("30") << QJsonValue(30) << 30;
        QTest::newRow("not a choice: 16") << QJsonValue(17) << 16;
        // 10.5 is not rounded or cut to the valid 10.
        QTest::newRow("a fraction: 16") << QJsonValue(10.5) << 16;
        QTest::newRow("negative: 16") << QJsonValue(-10) << 16;
        // The text "10" is not converted, though the number 10 is a valid choice.
        QTest::newRow("as text: 16") << QJsonValue(QStringLiteral("10")) << 16;
    }
    void storedPool()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(int, pool);
        if (!stored.isUndefined())
            Tarvola::SO().setValue(PracticeOptions::POOL, stored);
        QCOMPARE(PracticeOptions::pool(), pool);
    }

    void choicesOutliveARestart()
    {
        PracticeOptions::setPace(PracticeOptions::Pace::Fast);
        PracticeOptions::setPool(30);
        PracticeOptions::setPool(25); // not a choice: the 30 stays
        PracticeOptions::setTakeBack(true);
        // Writes the choices to disk before the restart, so that what follows is read back from
        // there.
        Tarvola::SO().flush();
        env.restart();
        QCOMPARE(PracticeOptions::pace(), PracticeOptions::Pace::Fast);
        // Getting 30 and not 16 shows that setPool() dropped the 25 rather than storing it for
        // pool() to turn down.
        QCOMPARE(PracticeOptions::pool(), 30);
        QVERIFY(PracticeOptions::takeBack());
    }

    // Only the order of the delays and a fast delay above zero are fixed, so the milliseconds may
    // be tuned freely within that.
    void paceOrdersTheBots()
    {
        QVERIFY(PracticeOptions::botDelayMs(PracticeOptions::Pace::Slow) >
                PracticeOptions::botDelayMs(PracticeOptions::Pace::Normal));
        QVERIFY(PracticeOptions::botDelayMs(PracticeOptions::Pace::Normal) >
                PracticeOptions::botDelayMs(PracticeOptions::Pace::Fast));
        QVERIFY(PracticeOptions::botDelayMs(PracticeOptions::Pace::Fast) > 0);
    }
};

QTEST_MAIN(tst_PracticeOptions)
#include "tst_PracticeOptions.moc"
