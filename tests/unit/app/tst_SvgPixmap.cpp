// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/SvgPixmap.h"

#include <QImage>
#include <QPixmapCache>
#include <QTest>

using tarvola::app::SvgPixmap;

namespace {
const QString FACE = QStringLiteral(":/avatars/female_happy.svg");
} // namespace

/** The one cached way from an SVG of the assets to a pixmap of a size. */
class tst_SvgPixmap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QPixmapCache::clear(); }

    void drawnOncePerSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("avatar at 1x") << QSize(80, 60) << 1.0;
        QTest::newRow("avatar at 2x") << QSize(80, 60) << 2.0;
        QTest::newRow("square at 1.5x") << QSize(48, 48) << 1.5;
        QTest::newRow("one pixel") << QSize(1, 1) << 1.0;
    }

    void drawnOncePerSize()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, dpr);
        const qint64 before = SvgPixmap::renders();
        const QPixmap first = SvgPixmap::get(FACE, size, dpr);
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), (QSizeF(size) * dpr).toSize());
        QCOMPARE(first.devicePixelRatio(), dpr);
        for (int paint = 0; paint < 5; ++paint)
            QCOMPARE(SvgPixmap::get(FACE, size, dpr).cacheKey(), first.cacheKey());
        QCOMPARE(SvgPixmap::renders() - before, 1);
        // Another size or ratio is a picture of its own.
        SvgPixmap::get(FACE, size + QSize(1, 1), dpr);
        SvgPixmap::get(FACE, size, dpr * 2);
        QCOMPARE(SvgPixmap::renders() - before, 3);
        // The cache is bounded: what it let go is drawn again, the same.
        QPixmapCache::clear();
        QCOMPARE(SvgPixmap::get(FACE, size, dpr).toImage(), first.toImage());
        QCOMPARE(SvgPixmap::renders() - before, 4);
    }

    void keepsTheAspectRatioCentred()
    {
        // The face is about square: in a wide pixmap it sits in the middle, clear at the sides.
        const QImage img = SvgPixmap::get(FACE, QSize(300, 100)).toImage();
        QCOMPARE(img.pixelColor(5, 50).alpha(), 0);
        QCOMPARE(img.pixelColor(294, 50).alpha(), 0);
        QVERIFY(img.pixelColor(150, 50).alpha() > 0);
    }

    void nothingToDraw_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty size") << FACE << QSize(0, 10);
        QTest::newRow("no such file") << QStringLiteral(":/avatars/none.svg") << QSize(10, 10);
        QTest::newRow("absurdly large") << FACE << QSize(100000, 10);
    }

    void nothingToDraw()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QVERIFY(SvgPixmap::get(path, size).isNull());
    }
};

QTEST_MAIN(tst_SvgPixmap)
#include "tst_SvgPixmap.moc"
