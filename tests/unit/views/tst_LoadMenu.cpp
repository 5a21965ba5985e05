// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "platform/ActionBar.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "views/LoadMenu.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace tarvola;
using views::LoadMenu;

namespace {
/** Stands in for the menu and counts how often it was made. */
class MenuStub : public platform::Screen
{
public:
    static inline int made = 0;
    MenuStub()
    {
        ++made;
        setTitle(QStringLiteral("Menu"));
    }
};
} // namespace

class tst_LoadMenu : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;

private Q_SLOTS:
    void initTestCase()
    {
        platform::ScreenRegistry::add(QStringLiteral("LoadMenu"), [] { return new LoadMenu; });
        platform::ScreenRegistry::add(QStringLiteral("Menu"), [] { return new MenuStub; });
    }

    void init() { MenuStub::made = 0; }

    void splashOnGreyWithoutActionBar()
    {
        platform::Navigator nav;
        nav.resize(320, 533);
        nav.show();
        QVERIFY(nav.pushNamed(QStringLiteral("LoadMenu")));
        QVERIFY(!nav.top()->hasActionBar());
        QVERIFY(!nav.actionBar()->isVisible());
        QCOMPARE(nav.top()->geometry(), nav.rect());
        const QImage picture = nav.top()->grab().toImage();
        QCOMPARE(QColor(picture.pixel(2, 2)), QColor(0xF0F0F0));
        QCOMPARE(QColor(picture.pixel(picture.width() - 3, picture.height() - 3)),
                 QColor(0xF0F0F0));
        // The splash is drawn in the middle.
        QVERIFY(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)) !=
                    QColor(0xF0F0F0) ||
                QColor(picture.pixel(picture.width() / 2, picture.height() * 3 / 5)) !=
                    QColor(0xF0F0F0));
    }

    void menuFollowsAfterFourSeconds()
    {
        platform::Navigator nav;
        nav.resize(320, 533);
        nav.show();
        nav.pushNamed(QStringLiteral("LoadMenu"));
        auto *splash = qobject_cast<LoadMenu *>(nav.top());
        QVERIFY(splash);
        QTimer *timer = splash->timer();
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 4 * 1000);
        QCOMPARE(MenuStub::made, 0);
        // Drive the clock: the timer fires now instead of in four seconds.
        timer->start(0);
        QTRY_COMPARE(nav.topName(), QStringLiteral("Menu"));
        QCOMPARE(nav.depth(), 1); // replaced: the back key never returns to the splash
        QCOMPARE(MenuStub::made, 1);
        QTRY_VERIFY(!nav.isAnimating());
    }

    void tapShowsTheMenuOnceAtOnce()
    {
        platform::Navigator nav;
        nav.resize(320, 533);
        nav.show();
        nav.pushNamed(QStringLiteral("LoadMenu"));
        QPointer<QTimer> timer = qobject_cast<LoadMenu *>(nav.top())->timer();
        QTest::qWait(100);
        QTest::mouseClick(nav.top(), Qt::LeftButton, {}, QPoint(160, 260));
        QCOMPARE(nav.topName(), QStringLiteral("Menu"));
        QCOMPARE(MenuStub::made, 1);
        QCOMPARE(nav.depth(), 1);
        // The leaving splash cancelled its timer, so the menu does not come a second time.
        QVERIFY(!timer || !timer->isActive());
        QVERIFY(nav.isAnimating()); // the downward slide
        QTRY_VERIFY(!nav.isAnimating());
        QTest::qWait(50);
        QCOMPARE(MenuStub::made, 1);
        QCOMPARE(nav.depth(), 1);
    }

    void secondTapDuringTheSlideChangesNothing()
    {
        platform::Navigator nav;
        nav.resize(320, 533);
        nav.show();
        nav.pushNamed(QStringLiteral("LoadMenu"));
        auto *splash = qobject_cast<LoadMenu *>(nav.top());
        QPointer<LoadMenu> guard = splash;
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10));
        if (guard) // not yet deleted: a late tap on it must not replace the menu
            QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(MenuStub::made, 1);
        QCOMPARE(nav.depth(), 1);
    }
};

QTEST_MAIN(tst_LoadMenu)
#include "tst_LoadMenu.moc"
