// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "renderers/Result.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "platform/FilteredCollection.h"
#include "platform/Theme.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QTest>

using tarvola::app::Tarvola;
using tarvola::platform::FilteredCollection;
using tarvola::renderers::PixmapRow;
using tarvola::renderers::Result;

/** The finished-deal row: its texts and colours, incomplete rows, layout and the row cache. */
class tst_Result : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cells_data();
    void cells();
    void namesTakeTheProviderColour_data();
    void namesTakeTheProviderColour();
    void incompleteRowsShowOnlyTheNumber_data();
    void incompleteRowsShowOnlyTheNumber();
    void layout();
    void rowsAreDrawnOnceAndRedrawnWhenChanged();

private:
    tarvola::testing::TestEnvironment _env;
};

namespace {

// Builds a full three-seat record. The arguments go to seat 0 only, while seats 1 and 2 keep fixed
// values, so a test that varies one cell reads it back at index 0. Each list has three entries,
// one per seat. Tests that need a broken record start from this one and change a single key.
QVariantMap deal(const QVariant &trix, const QVariant &money,
                 const QString &bid = QStringLiteral("Пас"))
{
    return {{"rid", 48213},
            {"id", QStringList{"VK1", "DE2", "OK3"}},
            {"name", QStringList{"Анна", "Борис", "Вера"}},
            {"bid", QVariantList{bid, "Пас", "Вист"}},
            {"trix", QVariantList{trix, 0, 0}},
            {"money", QVariantList{money, 0, 0}}};
}

} // namespace

void tst_Result::initTestCase()
{
    // Fonts and metrics are application-wide and are set once for the whole class. A density of
    // 160 goes with a scale factor of 1, so 320 x 533 counts as both device and logical pixels
    // here.
    Tarvola::loadFonts();
    Tarvola::applyMetrics(Tarvola::computeMetrics(160, QSize(320, 533)));
}

void tst_Result::cleanup()
{
    // The stage size is static and outlives a test. Qt Test calls this after each test and each
    // data row, so the size set by rowsAreDrawnOnceAndRedrawnWhenChanged() does not leak into
    // another one.
    PixmapRow::setStageSize(QSize());
}

void tst_Result::cells_data()
{
    // Tricks and money travel as QVariant because the rows mix integers, a fraction and texts in
    // the same column.
    QTest::addColumn<QVariant>("trix");
    QTest::addColumn<QVariant>("money");
    QTest::addColumn<QString>("bid");
    QTest::addColumn<QString>("trixText");
    QTest::addColumn<QString>("moneyText");
    QTest::addColumn<QColor>("moneyColor");
    QTest::addColumn<QColor>("bidColor");

    // A colour built from a plain number like these is opaque, whatever its top byte holds, so the
    // comparisons below come down to red, green and blue.
    const QColor won(0x006600), lost(0xFF0000), other(0x0000FF), black(0, 0, 0);
    QTest::newRow("tricks 5 in brackets, money 12 won") << QVariant(5) << QVariant(12) << "Пас"
                                                        << "[5]"
                                                        << "12$" << won << black;
    QTest::newRow("money -3 lost in red") << QVariant(0) << QVariant(-3) << "Пас"
                                          << "[0]"
                                          << "-3$" << lost << black;
    // Zero belongs to the winning side: the sign test turns red only below 0, so 0 gives "0$" in
    // the won colour.
    QTest::newRow("money 0 counts as won") << QVariant(1) << QVariant(0) << "Пас"
                                           << "[1]"
                                           << "0$" << won << black;
    // Numbers that arrive as texts get the same brackets, dollar sign and sign colour as real
    // numbers: "-15" becomes "-15$" in red.
    QTest::newRow("numeric texts read as numbers") << QVariant("7") << QVariant("-15") << "Пас"
                                                   << "[7]"
                                                   << "-15$" << lost << black;
    QTest::newRow("fractional money") << QVariant(2) << QVariant(2.5) << "Пас"
                                      << "[2]"
                                      << "2.5$" << won << black;
    // A text that is no number is passed through without brackets or a dollar sign, and money then
    // takes the third colour, neither won nor lost.
    QTest::newRow("text entries unchanged, money text in blue")
        << QVariant("—") << QVariant("н/д") << "Пас"
        << "—"
        << "н/д" << other << black;
    // A heart in the bid gives the same red as lost money. The next two rows show that a spade and
    // a bid without a suit sign stay black.
    QTest::newRow("red bid") << QVariant(6) << QVariant(40) << "7♥"
                             << "[6]"
                             << "40$" << won << lost;
    QTest::newRow("black bid") << QVariant(6) << QVariant(40) << "8♠"
                               << "[6]"
                               << "40$" << won << black;
    QTest::newRow("misère is black") << QVariant(0) << QVariant(100) << "Мизер"
                                     << "[0]"
                                     << "100$" << won << black;
}

void tst_Result::cells()
{
    QFETCH(QVariant, trix);
    QFETCH(QVariant, money);
    QFETCH(QString, bid);
    QFETCH(QString, trixText);
    QFETCH(QString, moneyText);
    QFETCH(QColor, moneyColor);
    QFETCH(QColor, bidColor);

    Result::Row row;
    row.setData(deal(trix, money, bid));
    QVERIFY(row.complete());
    QCOMPARE(row.number(), QStringLiteral("#48213"));
    QCOMPARE(row.trix(0).text, trixText);
    QCOMPARE(row.money(0).text, moneyText);
    QCOMPARE(row.money(0).color, moneyColor);
    QCOMPARE(row.bid(0).text, bid);
    QCOMPARE(row.bid(0).color, bidColor);
    // Seat 1 is read as well, to show that the index selects the entry within the list.
    QCOMPARE(row.name(1).text, QStringLiteral("Борис"));
}

void tst_Result::namesTakeTheProviderColour_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QColor>("color");
    QTest::newRow("VK") << "VK100" << QColor(0x336699);
    QTest::newRow("site account") << "DE100" << QColor(0x333333);
    QTest::newRow("Odnoklassniki") << "OK100" << QColor(0xBB6600);
    // The colour follows the letters in front of the id's digits. A prefix without a colour of its
    // own falls back to the theme's text colour instead of failing.
    QTest::newRow("unknown code: default text colour") << "ZZ100" << tarvola::platform::Theme::TEXT;
}

void tst_Result::namesTakeTheProviderColour()
{
    QFETCH(QString, id);
    QFETCH(QColor, color);
    QVariantMap d = deal(1, 1);
    // Only the first id changes, but the list must still hold three. A list of another length
    // makes the row incomplete, as the "four ids" case shows, and the names would then be empty.
    d.insert("id", QStringList{id, "DE2", "OK3"});
    Result::Row row;
    row.setData(d);
    QCOMPARE(row.name(0).color, color);
}

void tst_Result::incompleteRowsShowOnlyTheNumber_data()
{
    QTest::addColumn<QVariant>("record");
    QTest::addColumn<QString>("number");

    QVariantMap two = deal(1, 1);
    two.insert("money", QVariantList{1, 2});
    QVariantMap missing = deal(1, 1);
    missing.remove("trix");
    QVariantMap notList = deal(1, 1);
    // Replaces the list with a single text. QVariant can turn such a text into a list of one
    // entry, so a conversion that succeeds does not yet prove that three names are there.
    notList.insert("name", "Анна");
    QVariantMap four = deal(1, 1);
    // Too many entries are refused just as too few are.
    four.insert("id", QStringList{"VK1", "DE2", "OK3", "MR4"});
    QTest::newRow("money of two entries") << QVariant(two) << "#48213";
    QTest::newRow("no tricks") << QVariant(missing) << "#48213";
    QTest::newRow("names not a list") << QVariant(notList) << "#48213";
    QTest::newRow("four ids") << QVariant(four) << "#48213";
    QTest::newRow("text deal number, nothing else")
        << QVariant(QVariantMap{{"rid", "A-7"}}) << "#A-7";
}

void tst_Result::incompleteRowsShowOnlyTheNumber()
{
    QFETCH(QVariant, record);
    QFETCH(QString, number);
    Result::Row row;
    row.setData(deal(5, 5)); // recycled from a complete row
    row.setData(record);
    QCOMPARE(row.number(), number);
    QVERIFY(!row.complete());
    // A value left over from the complete record could survive in any seat, so the loop looks at
    // the three of them.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(row.name(i).text.isEmpty());
        QVERIFY(row.money(i).text.isEmpty());
    }
}

void tst_Result::layout()
{
    const Result::Layout l = Result::layout(QSize(1280, 256));
    // Three columns and two gaps of 4 share what is left beside the first 75 pixels: (1280 - 75 -
    // 8) / 3 = 399, and 3 * 399 + 8 = 1205 = 1280 - 75.
    QCOMPARE(l.cw, (1280 - 75 - 8) / 3);
    QCOMPARE(l.ch, 248);
    for (int i = 0; i < 3; ++i) {
        // Columns repeat every 399 + 4 = 403 pixels from TW on.
        const int x = Result::TW + i * (l.cw + 4);
        QCOMPARE(l.names[i].x(), x);
        QCOMPARE(l.names[i].width(), l.cw);
        QCOMPARE(l.names[i].height(), l.ch / 4);
        // The distances are written as differences of integer quotients, so they round the way the
        // line positions do. With a height of 248, both this step (124 - 62) and the one from bids
        // to tricks (186 - 124) come to 62.
        QCOMPARE(l.bids[i].top() - l.names[i].top(), l.ch / 2 - l.ch / 4);
        QCOMPARE(l.trix[i].x(), x);
        // Tricks and money share the third line. Money takes the right half, starting 399 / 2 =
        // 199 pixels into the column.
        QCOMPARE(l.money[i].x(), x + l.cw / 2);
        QCOMPARE(l.money[i].width(), l.cw / 2);
        QCOMPARE(l.trix[i].top(), l.money[i].top());
        QCOMPARE(l.trix[i].top() - l.bids[i].top(), 3 * l.ch / 4 - l.ch / 2);
    }
    // The three lines sit in the middle of the row.
    QVERIFY(qAbs(l.names[0].top() - (256 - l.trix[0].bottom() - 1)) <= 2);
}

void tst_Result::rowsAreDrawnOnceAndRedrawnWhenChanged()
{
    PixmapRow::setStageSize(QSize(320, 533));
    FilteredCollection deals;
    deals.resetSource({deal(1, 10), deal(2, 20), deal(3, -30)});
    QListView list;
    list.setModel(&deals);
    Result *delegate = Result::attach(&list);
    list.resize(320, 533);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // grab() paints at once, so the count can be read right after it without waiting for a paint
    // event. Three rows of 106 pixels take 318 of the 533, so each of them is visible and is
    // drawn.
    list.viewport()->grab();
    QCOMPARE(delegate->renderCount(), 3);
    QCOMPARE(list.visualRect(deals.index(0)).height(), 106);
    // Painting an unchanged list again must come from the cache, which leaves the count at 3.
    list.viewport()->grab();
    QCOMPARE(delegate->renderCount(), 3);
    // Only the third record differs (-30 becomes -31), so a single row is drawn anew and the count
    // goes from 3 to 4. A count of 6 would mean that the change had emptied the whole cache.
    deals.replaceSource(2, deal(3, -31));
    list.viewport()->grab();
    QCOMPARE(delegate->renderCount(), 4);
}

QTEST_MAIN(tst_Result)
#include "tst_Result.moc"
