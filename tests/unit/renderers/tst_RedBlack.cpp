// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "renderers/RedBlack.h"

#include "ActionSpy.h"
#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "platform/FilteredCollection.h"
#include "protocol/TarvEvent.h"

#include <QJsonObject>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>

using tarvola::app::Tarvola;
using tarvola::platform::FilteredCollection;
using tarvola::protocol::TarvEvent;
using tarvola::renderers::RedBlack;

/** The choice row: its colour, its height and the action a tap dispatches. */
class tst_RedBlack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void colour_data();
    void colour();
    void isAtLeastARowTall();
    void tap_data();
    void tap();

private:
    tarvola::testing::TestEnvironment _env;
};

namespace {
// Leaves event and arg out when they are not given, so tap_data() can make a row without an event
// and one with an event but no argument.
QVariant choice(const QString &label, const QVariant &event = QVariant(),
                const QVariant &arg = QVariant())
{
    QVariantMap m{{QStringLiteral("label"), label}};
    if (event.isValid())
        m.insert(QStringLiteral("event"), event);
    if (arg.isValid())
        m.insert(QStringLiteral("arg"), arg);
    return m;
}
} // namespace

void tst_RedBlack::initTestCase()
{
    Tarvola::loadFonts();
    Tarvola::applyMetrics(Tarvola::computeMetrics(160, QSize(320, 533)));
}

void tst_RedBlack::colour_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("color");
    const QColor red(0xFF0000), black(0, 0, 0);
    QTest::newRow("six of hearts red") << "6♥" << red;
    QTest::newRow("ten of diamonds red") << "10♦" << red;
    QTest::newRow("six of spades black") << "6♠" << black;
    QTest::newRow("pass black") << "Пас" << black;
    QTest::newRow("misère black") << "Мизер" << black;
    // Red needs a rank in front of the red suit, as in "10♦"; the sign alone stays black.
    QTest::newRow("lone suit sign black") << "♦" << black;
}

void tst_RedBlack::colour()
{
    QFETCH(QString, label);
    QFETCH(QColor, color);
    QCOMPARE(RedBlack::colorOf(label), color);
}

void tst_RedBlack::isAtLeastARowTall()
{
    FilteredCollection args;
    args.resetSource({choice("6♠", "BID", "6♠")});
    QListView list;
    list.setModel(&args);
    RedBlack::attach(&list);
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.visualRect(args.index(0)).height() >= int(Tarvola::ROW_HEIGHT));
}

void tst_RedBlack::tap_data()
{
    // Holds a map, a QJsonObject or nothing at all, and goes into the list unconverted.
    QTest::addColumn<QVariant>("record");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QVariant>("arg"); // invalid: no argument

    QTest::newRow("bid from the turn sends its event and argument")
        << choice("6♣", "BID", "6♣") << true << "BID" << QVariant("6♣");
    QTest::newRow("aux entry sends its event without argument")
        << choice("Мизер", "MISERE") << true << "MISERE" << QVariant();
    QTest::newRow("row without event does nothing") << choice("Пас") << false << "" << QVariant();
    QTest::newRow("JSON record") << QVariant(QJsonObject{
                                        {"label", "7♥"}, {"event", "BID"}, {"arg", "7♥"}})
                                 << true << "BID" << QVariant("7♥");
    QTest::newRow("no record at all does nothing") << QVariant() << false << "" << QVariant();
}

void tst_RedBlack::tap()
{
    QFETCH(QVariant, record);
    QFETCH(bool, sent);
    QFETCH(QString, event);
    QFETCH(QVariant, arg);

    // Lives on the stack and is the parent of the layout and the list, so both are freed with it.
    tarvola::testing::ActionSpy screen;
    auto *layout = new QVBoxLayout(&screen);
    FilteredCollection args;
    // The record under test is row 1, behind a bid of 6♠. No tested record bids 6♠, so a tap that
    // landed on row 0 would show up as a wrong action.
    args.resetSource({choice("6♠", "BID", "6♠"), record});
    auto *list = new QListView(&screen);
    layout->addWidget(list);
    list->setModel(&args);
    RedBlack::attach(list);
    screen.watch(list);
    screen.resize(200, 300);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // visualRect() is in viewport coordinates and item views take mouse events on their viewport,
    // so the click goes there. The window is exposed first, so that the rows have their final
    // places.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(args.index(1)).center());
    QCOMPARE(screen.actions.size(), sent ? 1 : 0);
    // first() below needs a non-empty list, so records that send nothing stop here.
    if (!sent)
        return;
    const tarvola::testing::SeenAction &a = screen.actions.first();
    QCOMPARE(a.type, TarvEvent::ACTION);
    QCOMPARE(a.event, event);
    // Presence is compared before the value: for "MISERE" the argument must be missing, not merely
    // empty, and an empty optional must not be dereferenced.
    QCOMPARE(a.arg.has_value(), arg.isValid());
    if (arg.isValid())
        QCOMPARE(*a.arg, arg.toString());
    // The action has to set out from the list itself, not from its viewport.
    QCOMPARE(a.firstTarget, list);
}

QTEST_MAIN(tst_RedBlack)
#include "tst_RedBlack.moc"
