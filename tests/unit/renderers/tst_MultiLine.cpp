// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "renderers/MultiLine.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "platform/FilteredCollection.h"

#include <QJsonObject>
#include <QListView>
#include <QStringListModel>
#include <QTest>

using tarvola::app::Tarvola;
using tarvola::platform::FilteredCollection;
using tarvola::renderers::MultiLine;

/** The chat row: its colour in the lobby and at a table, its wrapping and its height. */
class tst_MultiLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this after each test function and after each data row, even when that row
    // failed.
    void cleanup();
    void colour_data();
    void colour();
    void drawsInItsColour();
    void isAtLeastARowTallAndWraps();
    void narrowerListsWrapMore();
    void showsTheDisplayTextWithoutARecord();

private:
    tarvola::testing::TestEnvironment _env;
};

namespace {
// Builds a chat record. Without an id argument the key is left out altogether, while "" is a valid
// QVariant and stores an empty id; colour_data() needs both cases.
QVariant line(const QString &label, const QVariant &id = QVariant())
{
    QVariantMap m{{QStringLiteral("label"), label}};
    if (id.isValid())
        m.insert(QStringLiteral("id"), id);
    return m;
}
} // namespace

void tst_MultiLine::initTestCase()
{
    Tarvola::loadFonts();
    // Applied once, before any row is measured, with the same 320x533 size that the height test
    // gives its list.
    Tarvola::applyMetrics(Tarvola::computeMetrics(160, QSize(320, 533)));
}

void tst_MultiLine::cleanup()
{
    // IN_LOBBY is static and shared, so a lobby row would otherwise pass its mode on to the next
    // test.
    MultiLine::IN_LOBBY = false;
}

void tst_MultiLine::colour_data()
{
    QTest::addColumn<bool>("inLobby");
    QTest::addColumn<QVariant>("record");
    QTest::addColumn<QColor>("color");

    const QColor red(0xFF0000), black(0, 0, 0);
    QTest::newRow("lobby: VK sender in VK's colour")
        << true << line("<Анна> 7♥", "VK100") << QColor(0x336699);
    QTest::newRow("lobby: no sender counts as DE")
        << true << line("server says hi") << QColor(0x333333);
    QTest::newRow("lobby: empty sender counts as DE") << true << line("hi", "") << QColor(0x333333);
    QTest::newRow("lobby: Mail.ru sender") << true << line("hi", "MR5") << QColor(0x006600);
    QTest::newRow("lobby: unknown code in the default colour")
        << true << line("hi", "ZZ5") << black;
    // The record of the first row with only the mode flipped: 0x336699 in the lobby becomes red
    // here, because the 7♥ decides and not the sender.
    QTest::newRow("table: the same VK line with a red card is red")
        << false << line("<Анна> 7♥", "VK100") << red;
    QTest::newRow("table: a line without a card is black")
        << false << line("hello", "VK100") << black;
    QTest::newRow("table: a red bid inside a longer line")
        << false << line("Ку-ку! 7♦", QVariant()) << red;
    QTest::newRow("table: ten of hearts") << false << line("10♥") << red;
    QTest::newRow("table: black card") << false << line("Т♣") << black;
    // A suit counts as a card only with a rank before it, so a red suit sign alone stays black.
    QTest::newRow("table: lone suit sign") << false << line("♥") << black;
    QTest::newRow("JSON record in the lobby")
        << true << QVariant(QJsonObject{{"label", "hi"}, {"id", "OK1"}}) << QColor(0xBB6600);
}

void tst_MultiLine::colour()
{
    QFETCH(bool, inLobby);
    QFETCH(QVariant, record);
    QFETCH(QColor, color);
    // colorOf() is given nothing but the record, so the mode has to be set first.
    MultiLine::IN_LOBBY = inLobby;
    QVariantMap map = record.typeId() == QMetaType::QJsonObject
                          ? record.toJsonObject().toVariantMap()
                          : record.toMap();
    QCOMPARE(MultiLine::colorOf(map), color);
}

void tst_MultiLine::drawsInItsColour()
{
    FilteredCollection lines;
    lines.resetSource({line("ВВВВВВВВ", "VK1")});
    QListView list;
    list.setModel(&lines);
    MultiLine::attach(&list);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Renders the viewport anew on each call and looks in row 0 for one pixel of exactly this
    // colour. Antialiased edges are blends and do not match, so a letter has to cover at least one
    // pixel fully.
    auto hasInk = [&](QColor ink) {
        const QImage img = list.viewport()->grab().toImage();
        const QRect r = list.visualRect(lines.index(0));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixelColor(x, y) == ink)
                    return true;
        return false;
    };
    MultiLine::IN_LOBBY = true;
    QVERIFY(hasInk(QColor(0x336699)));
    MultiLine::IN_LOBBY = false;
    // Changing the flag changes nothing in the model, so the view is not told and a repaint is
    // asked for by hand.
    list.viewport()->update();
    QVERIFY(!hasInk(QColor(0x336699)));
    // Without this check, a row that drew no text at all would pass the one above.
    QVERIFY(hasInk(QColor(0, 0, 0)));
}

void tst_MultiLine::isAtLeastARowTallAndWraps()
{
    FilteredCollection lines;
    // The second line starts as 40 blanks, each replaced by a five-letter word and a blank: 240
    // characters.
    lines.resetSource(
        {line("ok"),
         line(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("слово ")))});
    QListView list;
    list.setModel(&lines);
    MultiLine::attach(&list);
    list.resize(320, 533);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QRect shortRow = list.visualRect(lines.index(0));
    const QRect longRow = list.visualRect(lines.index(1));
    QVERIFY(shortRow.height() >= int(Tarvola::ROW_HEIGHT));
    QVERIFY2(longRow.height() > 3 * shortRow.height(), "a long line wraps over several lines");
    QCOMPARE(longRow.width(), list.viewport()->width());
}

void tst_MultiLine::narrowerListsWrapMore()
{
    FilteredCollection lines;
    lines.resetSource({line("Кто на пулю до 20? Садитесь за второй стол, там двое ждут")});
    QListView list;
    list.setModel(&lines);
    MultiLine::attach(&list);
    list.resize(600, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const int wide = list.visualRect(lines.index(0)).height();
    list.resize(200, 300);
    // The new layout may come only with later events, so the check is retried until the row is
    // taller than it was at width 600.
    QTRY_VERIFY(list.visualRect(lines.index(0)).height() > wide);
}

void tst_MultiLine::showsTheDisplayTextWithoutARecord()
{
    // A plain string model has display text but no record, so label() falls back to that text; a
    // row of FilteredCollection gives the label of its record.
    QStringListModel model({QStringLiteral("plain line")});
    QCOMPARE(MultiLine::label(model.index(0)), QStringLiteral("plain line"));
    FilteredCollection lines;
    lines.resetSource({line("from the record")});
    QCOMPARE(MultiLine::label(lines.index(0)), QStringLiteral("from the record"));
}

QTEST_MAIN(tst_MultiLine)
#include "tst_MultiLine.moc"
