// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "protocol/TarvEvent.h"

#include <QTest>
#include <QWidget>

using tarvola::protocol::TarvEvent;

namespace {
// Checks the event that carries user actions up the widget tree: its values, its copy and its
// bubbling. The listener sits at the top of a small tree, notes the text of each such event and
// accepts it, while the plain widgets below it do not handle the type. An event dispatched on the
// lowest widget therefore reaches the listener only if it bubbles.
class Listener : public QWidget
{
public:
    using QWidget::QWidget;
    QStringList seen;
    bool event(QEvent *e) override
    {
        if (e->type() == TarvEvent::qtType()) {
            seen << static_cast<TarvEvent *>(e)->toString();
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};
} // namespace

class tst_TarvEvent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesAndClone()
    {
        TarvEvent e(TarvEvent::ACTION, TarvEvent::JOIN, QStringLiteral("17"), true);
        QCOMPARE(e.toString(), QStringLiteral("type: action, event: JOIN"));
        // The caller owns the clone, so the scoped pointer deletes it.
        QScopedPointer<TarvEvent> copy(e.clone());
        QCOMPARE(copy->event(), QStringLiteral("JOIN"));
        QCOMPARE(copy->arg(), std::optional<QString>(QStringLiteral("17")));
        QVERIFY(copy->bubbles());
        QVERIFY(!copy->cancelable());
        QCOMPARE(TarvEvent(TarvEvent::ACTION, TarvEvent::LEAVE).arg(), std::nullopt);
        QCOMPARE(TarvEvent::MISERE2, QStringLiteral("MISERE2"));
    }

    void bubbling()
    {
        Listener top;
        auto *middle = new QWidget(&top);
        auto *leaf = new QWidget(middle);
        TarvEvent up(TarvEvent::ACTION, TarvEvent::PLAY, QStringLiteral("7♥"), true);
        QVERIFY(TarvEvent::dispatch(leaf, up));
        QCOMPARE(top.seen, QStringList{QStringLiteral("type: action, event: PLAY")});
        TarvEvent stays(TarvEvent::ACTION, TarvEvent::PLAY, QStringLiteral("7♥"), false);
        // Without bubbling only the leaf is asked, and as it does not accept the event, dispatch()
        // returns false.
        QVERIFY(!TarvEvent::dispatch(leaf, stays));
        QCOMPARE(top.seen.size(), 1);
    }
};

QTEST_MAIN(tst_TarvEvent)
#include "tst_TarvEvent.moc"
