// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "platform/TouchScroll.h"

#include "TestHelpers.h"
#include "platform/Navigator.h"
#include "platform/Screen.h"
#include "platform/Theme.h"

#include <QApplication>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

using tarvola::platform::Navigator;
using tarvola::platform::Screen;
using tarvola::platform::TouchScroll;

namespace {
/** A screen with a long list, as the lobby or the menu has. */
class ListScreen : public Screen
{
public:
    ListScreen()
    {
        auto *layout = new QVBoxLayout(this);
        list = new QListView(this);
        QStringList rows;
        for (int i = 0; i < 60; ++i)
            rows << QStringLiteral("row %1").arg(i);
        list->setModel(new QStringListModel(rows, list));
        layout->addWidget(list);
    }
    QListView *list = nullptr;
};
} // namespace

class tst_TouchScroll : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        _env = std::make_unique<tarvola::testing::TestEnvironment>();
        qApp->setStyleSheet(tarvola::platform::Theme::styleSheet());
        _nav = std::make_unique<Navigator>();
        _nav->resize(320, 480);
        _nav->push([] { return new ListScreen; });
        _nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(_nav.get()));
        _list = static_cast<ListScreen *>(_nav->top())->list;
    }
    void cleanup()
    {
        _nav.reset();
        qApp->setStyleSheet(QString());
        _env.reset();
    }

    void everyListScrollsByFinger()
    {
        // Nobody set the list up: the navigator's filter took it when it was first shown.
        QVERIFY(TouchScroll::enabled(_list));
        QVERIFY(QScroller::hasScroller(_list->viewport()));
        QVERIFY(QScroller::grabbedGesture(_list->viewport()) != Qt::CustomGesture);
        QCOMPARE(_list->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        // A thin indicator, not a desktop bar with arrow buttons.
        QVERIFY(_list->verticalScrollBar()->isVisible());
        QVERIFY2(_list->verticalScrollBar()->width() <= 6,
                 qPrintable(QString::number(_list->verticalScrollBar()->width())));
        // A scroll area made later is taken too.
        auto *area = new QScrollArea(_nav->top());
        area->show();
        QVERIFY(TouchScroll::enabled(area));
    }

    void wheelStillScrolls()
    {
        QScrollBar *bar = _list->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        const QPoint at = _list->viewport()->rect().center();
        QWheelEvent wheel(at, _list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(_list->viewport(), &wheel);
        QVERIFY(bar->value() > 0);
    }

    void dragIsNeverATap_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("tap");
        QTest::newRow("press and release in place: a tap") << 0 << true;
        QTest::newRow("a tremble below the drag distance: a tap")
            << QApplication::startDragDistance() - 1 << true;
        QTest::newRow("the drag distance: no tap") << QApplication::startDragDistance() << false;
        QTest::newRow("60 px inside the row: no tap") << 60 << false;
    }

    void dragIsNeverATap()
    {
        QFETCH(int, move);
        QFETCH(bool, tap);
        // Rows tall enough that the whole move stays inside the first one.
        _list->setStyleSheet(QStringLiteral("QListView::item { height: 100px; }"));
        QSignalSpy clicked(_list, &QListView::clicked);
        QWidget *vp = _list->viewport();
        const QPoint from(20, 10);
        const QPoint to = from + QPoint(move, 0);
        // Sideways, so the list itself does not move under the finger.
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        if (move > 0) {
            QMouseEvent step(QEvent::MouseMove, QPointF(to), vp->mapToGlobal(QPointF(to)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &step);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
        QCOMPARE(clicked.size(), tap ? 1 : 0);
        // The list is left ready for the next tap.
        QTest::mouseClick(vp, Qt::LeftButton, {}, from);
        QCOMPARE(clicked.size(), tap ? 2 : 1);
    }

private:
    std::unique_ptr<tarvola::testing::TestEnvironment> _env;
    std::unique_ptr<Navigator> _nav;
    QListView *_list = nullptr;
};

QTEST_MAIN(tst_TouchScroll)
#include "tst_TouchScroll.moc"
