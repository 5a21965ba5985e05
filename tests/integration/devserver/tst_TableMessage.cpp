// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "EngineTestSupport.h"
#include "TableMessage.h"

#include <QJsonArray>
#include <QTest>

using namespace tarvola;
using namespace tarvola::engine;
using namespace enginetest;
using tarvola::devserver::TableMessage;

namespace {
// Plays the start of an all-pass hand on an engine table, then builds the message for seat 0 and
// checks where the two talon cards appear in it. Each data row gives the cards played after three
// passes, whether the last trick is still shown, and what the middle and "left" must then hold.
QStringList texts(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &e : v.toArray())
        out << e.toString();
    return out;
}

// Each word is applied for the seat whose turn it is at that moment, so a list must be in turn
// order. The first refused word ends the run with false; the words before it stay applied.
bool sayAll(Table &table, const QStringList &words)
{
    for (const QString &word : words)
        if (!table.apply(table.current().seat, word.toStdString()))
            return false;
    return true;
}
} // namespace

/** The messages the development server builds for a table. */
class tst_TableMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void allPassTalonCardsStayAccountedFor_data()
    {
        // The talon is Т♥ then Т♣; seat 0 sees its own hand, the middle and "left".
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("showLastTrick");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<bool>("secondTalonLeft");
        QTest::newRow("trick 1, first card")
            << QStringList{"8♥"} << false << QStringList{"Т♥"} << true;
        QTest::newRow("trick 1, third card, the trick still shown")
            << QStringList{"8♥", "9♥", "В♥"} << true << QStringList{"Т♥"} << true;
        // The moves are those of the row above and only the flag differs, so it alone swaps Т♥ for
        // Т♣ in the middle and takes Т♣ out of "left".
        QTest::newRow("trick 2 begun: the second talon card is up")
            << QStringList{"8♥", "9♥", "В♥"} << false << QStringList{"Т♣"} << false;
    }

    void allPassTalonCardsStayAccountedFor()
    {
        QFETCH(QStringList, moves);
        QFETCH(bool, showLastTrick);
        Table table = tableWith(makeDeal(LOW, MIDDLE, HIGH, QStringLiteral("Т♥ Т♣")));
        QVERIFY(sayAll(table, {"Пас", "Пас", "Пас"}));
        QCOMPARE(table.kind(), HandKind::AllPass);
        QVERIFY(sayAll(table, moves));
        TableMessage::Input input;
        input.table = &table;
        input.showLastTrick = showLastTrick;
        const QJsonObject m = TableMessage::build(input, 0, true, false);
        QTEST(texts(m.value(QStringLiteral("table"))), "table");
        const QStringList left = texts(m.value(QStringLiteral("left")));
        QTEST(left.contains(QStringLiteral("Т♣")), "secondTalonLeft");
        // A talon card shown in the middle is not also left.
        for (const QString &up : texts(m.value(QStringLiteral("table"))))
            QVERIFY(!left.contains(up));
    }
};

QTEST_MAIN(tst_TableMessage)
#include "tst_TableMessage.moc"
