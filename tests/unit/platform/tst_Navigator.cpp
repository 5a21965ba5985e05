// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/Device.h"
#include "platform/ActionBar.h"
#include "platform/Confirm.h"
#include "platform/DropDownButton.h"
#include "platform/Navigator.h"
#include "platform/Screen.h"
#include "platform/ScreenRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tarvola::platform;

namespace {
/** A screen that records its life and keeps a counter in its data object. */
class CountingScreen : public Screen
{
public:
    // Shared by all instances, because a covered screen is destroyed and its history must outlast
    // it. The test that compares the log clears it first.
    static inline QStringList log;
    int value = 0;

    CountingScreen() { setTitle(QStringLiteral("Counting")); }
    // Runs before activate() when the navigator builds a screen, so value is already set when
    // activation is logged.
    void setData(const QVariant &data) override
    {
        Screen::setData(data);
        value = data.toInt();
        log << QStringLiteral("made %1").arg(value);
    }
    // Hands out the current counter, not the value first passed in; a rebuilt screen starts from
    // this.
    QVariant data() const override { return value; }
    void activate() override { log << QStringLiteral("activate %1").arg(value); }
    void deactivate() override { log << QStringLiteral("deactivate %1").arg(value); }
};
} // namespace

/** A screen with a button in the action bar. */
class ActionScreen : public Screen
{
public:
    // Starts as a child of the screen; while the screen is on top, the action bar is its parent.
    QPushButton *button = new QPushButton(QStringLiteral("act"), this);
    QList<QWidget *> actionContent() override { return {button}; }
};

/** A screen with two buttons of its own, one of them disabled. */
class FormScreen : public Screen
{
public:
    // Both buttons exist by now although they are declared below: member initialisers run before
    // the constructor body.
    FormScreen()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(play);
        layout->addWidget(off);
        off->setEnabled(false);
    }
    QPushButton *play = new QPushButton(QStringLiteral("play"), this);
    QPushButton *off = new QPushButton(QStringLiteral("off"), this);
};

// Exercises the navigator's history, its action bar, and the pop-ups and drop-down panels shown
// over its window. Each slot builds its own 320 by 480 Navigator. Screens are pushed as factories,
// not objects, so one can be made again when it is uncovered. A pointer taken from top() therefore
// holds only until the next push or pop.
class tst_Navigator : public QObject
{
    Q_OBJECT
    tarvola::testing::TestEnvironment env;

private Q_SLOTS:
    void coveredScreenIsRebuiltFromItsData()
    {
        Navigator nav;
        nav.resize(320, 480);
        nav.show();
        CountingScreen::log.clear();
        nav.push([] { return new CountingScreen; }, 1);
        auto *first = static_cast<CountingScreen *>(nav.top());
        first->value = 7; // the screen changed its own data while on top
        QPointer<Screen> firstGuard = first;
        nav.push([] { return new CountingScreen; }, 2);
        QCOMPARE(nav.depth(), 2);
        // Delivers pending deferred deletions at once; without a running event loop, an object
        // released with deleteLater() would still exist here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!firstGuard); // only the top screen exists
        QVERIFY(nav.actionBar()->backButton()->isVisibleTo(&nav));
        QVERIFY(nav.pop());
        auto *again = static_cast<CountingScreen *>(nav.top());
        QCOMPARE(again->value, 7);
        // The order matters: the first screen is deactivated with its changed value 7 before the
        // second is made, and the rebuilt one receives 7 through setData() before it is activated.
        QCOMPARE(CountingScreen::log,
                 (QStringList{QStringLiteral("made 1"), QStringLiteral("activate 1"),
                              QStringLiteral("deactivate 7"), QStringLiteral("made 2"),
                              QStringLiteral("activate 2"), QStringLiteral("deactivate 2"),
                              QStringLiteral("made 7"), QStringLiteral("activate 7")}));
        QVERIFY(!nav.pop()); // the root stays
        QVERIFY(!nav.actionBar()->backButton()->isVisibleTo(&nav));
    }

    void namedScreensAndReplace()
    {
        Navigator nav;
        nav.resize(320, 480);
        nav.show();
        ScreenRegistry::add(QStringLiteral("Counting"), [] { return new CountingScreen; });
        QVERIFY(!nav.pushNamed(QStringLiteral("Absent")));
        QCOMPARE(nav.depth(), 0);
        QVERIFY(nav.pushNamed(QStringLiteral("Counting"), 3));
        QVERIFY(nav.replaceNamed(QStringLiteral("Counting"), 4));
        QCOMPARE(nav.depth(), 1); // the replaced screen left the history
        QVERIFY(nav.isAnimating());
        // The final geometry is compared only once the transition has ended.
        QTRY_VERIFY(!nav.isAnimating());
        QCOMPARE(nav.top()->geometry(), nav.contentRect());
        QCOMPARE(static_cast<CountingScreen *>(nav.top())->value, 4);
        QCOMPARE(nav.actionBar()->title(), QStringLiteral("Counting"));
    }

    void backKeyPopsAndCancelsPopUps()
    {
        Navigator nav;
        nav.resize(320, 480);
        nav.show();
        nav.push([] { return new CountingScreen; }, 1);
        nav.push([] { return new CountingScreen; }, 2);
        Confirm *c = Confirm::open(nav.top(), QStringLiteral("Sure?"), QStringLiteral("Yes"),
                                   QStringLiteral("No"));
        QSignalSpy closed(c, &Confirm::closed);
        // Opened from the top screen, yet it covers the whole window, action bar included.
        QCOMPARE(c->geometry(), nav.rect());
        QTest::keyClick(&nav, Qt::Key_Escape);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toBool(), false);
        QCOMPARE(nav.depth(), 2); // the key went to the pop-up only
        // With the pop-up gone, the same key now reaches the navigator and pops a screen.
        QTest::keyClick(&nav, Qt::Key_Escape);
        QCOMPARE(nav.depth(), 1);

        Confirm *yes = Confirm::open(nav.top(), QStringLiteral("Quit?"), QStringLiteral("Yes"),
                                     QStringLiteral("No"));
        QSignalSpy confirmed(yes, &Confirm::closed);
        QCOMPARE(yes->confirmButton()->accessibleName(), QStringLiteral("Yes"));
        QTest::mouseClick(yes->confirmButton(), Qt::LeftButton);
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.at(0).at(0).toBool(), true);
        QVERIFY(!Confirm::current());
    }

    void popUpHoldsTheKeyboard()
    {
        Navigator nav;
        nav.resize(320, 480);
        nav.show();
        // Focus is checked below, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.push([] { return new FormScreen; });
        auto *form = static_cast<FormScreen *>(nav.top());
        QSignalSpy played(form->play, &QPushButton::clicked);
        // Focus starts on the screen, so finding it on the confirm button later shows that the
        // pop-up took it.
        form->play->setFocus();
        Confirm *c = Confirm::open(form, QStringLiteral("Sure?"), QStringLiteral("Yes"),
                                   QStringLiteral("No"));
        QSignalSpy closed(c, &Confirm::closed);
        QCOMPARE(QApplication::focusWidget(), c->confirmButton());
        // Tab goes round the pop-up's two buttons, never to what lies behind it.
        for (int i = 0; i < 5; ++i) {
            // Five presses on a ring of two buttons pass its end at least twice, enough to catch
            // focus leaking out at the wrap.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus == c->confirmButton() || focus == c->cancelButton(),
                     qPrintable(focus ? focus->objectName() + focus->metaObject()->className()
                                      : QStringLiteral("none")));
        }
        // A key for the button behind does nothing while the pop-up is open.
        QVERIFY(!form->play->isEnabled());
        // Space would click an enabled button; it is sent straight to the covered one, whatever
        // holds the focus.
        QTest::keyClick(form->play, Qt::Key_Space);
        QCOMPARE(played.size(), 0);
        QCOMPARE(closed.size(), 0);
        // Escape cancels; the screen takes input again, its own disabled button stays so.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toBool(), false);
        QVERIFY(form->play->isEnabled());
        // This button was disabled before the pop-up opened, so closing must restore earlier
        // states rather than enable everything.
        QVERIFY(!form->off->isEnabled());
        QVERIFY(nav.actionBar()->isEnabled());
        QTest::keyClick(form->play, Qt::Key_Space);
        QCOMPARE(played.size(), 1);
    }

    void actionWidgetsDieWithTheirScreen()
    {
        Navigator nav;
        nav.resize(320, 480);
        nav.show();
        nav.push([] { return new ActionScreen; });
        QPointer<QPushButton> button = static_cast<ActionScreen *>(nav.top())->button;
        QVERIFY(button->isVisible());
        QCOMPARE(button->parentWidget(), static_cast<QWidget *>(nav.actionBar()));
        nav.push([] { return new CountingScreen; }, 1);
        // The button's parent is the bar, not the screen, so deleting the screen alone would leave
        // it there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!button); // covered screens keep nothing behind in the bar
        nav.pop();
        // Popping builds a new screen with a new button; the earlier one is gone for good.
        QVERIFY(static_cast<ActionScreen *>(nav.top())->button->isVisible());
    }

    void dropDownOpensInsideTheWindow()
    {
        Navigator nav;
        nav.resize(320, 480);
        nav.show();
        auto *button = new DropDownButton(&nav);
        // Sits at the right edge: a 120 px panel opened rightwards from x = 280 would reach 400,
        // beyond the window's 320.
        button->setGeometry(280, 0, 40, 40);
        button->show();
        auto *content = new QLabel(QStringLiteral("panel"));
        content->setFixedSize(120, 90);
        button->setContent(content);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isOpen());
        // Maps the content into window coordinates, since its own position is relative to whatever
        // parent it was given.
        const QRect panel(content->mapTo(&nav, QPoint(0, 0)), content->size());
        QVERIFY(nav.rect().contains(panel));
        button->closePanel();
        QVERIFY(!button->isOpen());
    }
};

QTEST_MAIN(tst_Navigator)
#include "tst_Navigator.moc"
