// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "platform/FilteredCollection.h"

#include <QAbstractItemModelTester>
#include <QTest>

using tarvola::platform::FilteredCollection;

// Drives one FilteredCollection through a chain of source edits and compares the visible values as
// it goes. The steps depend on one another: an index passed later refers to the source list left
// by the edits before it. The model tester attached first checks the model's change notifications
// throughout.
class tst_FilteredCollection : public QObject
{
    Q_OBJECT

    static QList<int> shown(const FilteredCollection &c)
    {
        QList<int> out;
        for (int i = 0; i < c.count(); ++i)
            out << c.at(i).toInt();
        return out;
    }

private Q_SLOTS:
    void viewFollowsSingleChanges()
    {
        FilteredCollection c;
        QAbstractItemModelTester tester(&c, QAbstractItemModelTester::FailureReportingMode::QtTest);
        c.resetSource({1, 2, 3, 4, 5, 6});
        c.setFilter([](const QVariant &v) { return v.toInt() % 2 == 0; });
        QCOMPARE(shown(c), (QList<int>{2, 4, 6}));
        c.appendSource(8);
        c.appendSource(9);
        QCOMPARE(shown(c), (QList<int>{2, 4, 6, 8}));
        c.removeSource(0); // hidden entry: view rows keep their entries
        QCOMPARE(shown(c), (QList<int>{2, 4, 6, 8}));
        // The source is now {2, 3, 4, 5, 6, 8, 9}: the 2 keeps view row 0 while its source index
        // falls from 1 to 0.
        QCOMPARE(c.sourceIndex(0), 0);
        c.removeSource(2); // the 4
        QCOMPARE(shown(c), (QList<int>{2, 6, 8}));
        c.replaceSource(0, 3); // 2 becomes hidden
        QCOMPARE(shown(c), (QList<int>{6, 8}));
        c.replaceSource(1, 10); // hidden 3 becomes 10, shown in its place
        QCOMPARE(shown(c), (QList<int>{10, 6, 8}));
        c.insertSource(0, 12);
        QCOMPARE(shown(c), (QList<int>{12, 10, 6, 8}));
        QCOMPARE(c.viewRow(c.sourceCount() - 1), -1); // the 9
        c.setFilter(nullptr);
        QCOMPARE(c.count(), c.sourceCount());
        // Neither out-of-range index may put view and source out of step.
        c.removeSource(99);
        c.replaceSource(-1, 1);
        QCOMPARE(c.count(), c.sourceCount());
    }
};

QTEST_MAIN(tst_FilteredCollection)
#include "tst_FilteredCollection.moc"
