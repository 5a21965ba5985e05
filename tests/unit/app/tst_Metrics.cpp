// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/Device.h"
#include "app/Tarvola.h"

#include <QTest>

using tarvola::app::Device;
using tarvola::app::Tarvola;

// Checks how screen density and pixel size become layout measures: scale, font size, row height,
// avatar size and the tablet flag. tiers() calls computeMetrics() directly with the values of a
// table. deviceOptionsDriveTheMetrics() takes the longer way: options go into the shared Device,
// Tarvola::init() works out the measures, and the static fields of Tarvola are read. The order
// configure, init, read therefore matters. The Device is reset before use so that earlier state
// does not leak in.
class tst_Metrics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Pixels are first scaled to 160 per inch. The shorter side then picks the tier, and
    // separately a diagonal above 6.0 inches makes a tablet.
    void tiers_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<unsigned>("font");
        QTest::addColumn<unsigned>("rows");
        QTest::addColumn<unsigned>("avatarW");
        QTest::addColumn<unsigned>("avatarH");
        QTest::addColumn<bool>("tablet");
        // 480 * 160 / 240 = 320 and 800 * 160 / 240 = 533.3, cut to 533; 320 falls in the second
        // tier.
        QTest::newRow("480x800 at 240 is a 320x533 phone")
            << 240 << QSize(480, 800) << 20u << 24u << 80u << 60u << false;
        QTest::newRow("800x1280 at 160 is a tablet")
            << 160 << QSize(800, 1280) << 24u << 36u << 160u << 120u << true;
        QTest::newRow("shorter side 239 is the first tier")
            << 160 << QSize(239, 400) << 8u << 12u << 60u << 40u << false;
        QTest::newRow("shorter side 240 is the second tier")
            << 160 << QSize(240, 400) << 20u << 24u << 80u << 60u << false;
        // The shorter side is the height here, so the tier must not be taken from the width.
        QTest::newRow("shorter side 479 stays second")
            << 160 << QSize(800, 479) << 20u << 24u << 80u << 60u << false;
        QTest::newRow("shorter side 480 is the third tier")
            << 160 << QSize(480, 640) << 22u << 24u << 100u << 75u << false;
        QTest::newRow("shorter side 900 is the fifth tier")
            << 160 << QSize(900, 1600) << 36u << 40u << 200u << 160u << true;
        QTest::newRow("shorter side 1199 stays fifth")
            << 160 << QSize(1199, 1600) << 36u << 40u << 200u << 160u << true;
        QTest::newRow("shorter side 1200 is the last tier")
            << 160 << QSize(1200, 1920) << 48u << 60u << 320u << 240u << true;
        // 576 / 160 = 3.6 and 768 / 160 = 4.8, whose diagonal is exactly 6.0. The limit itself
        // still counts as a phone; one pixel more in the next row tips it over.
        QTest::newRow("diagonal exactly 6.0 is a phone")
            << 160 << QSize(576, 768) << 22u << 24u << 100u << 75u << false;
        QTest::newRow("just over 6.0 is a tablet")
            << 160 << QSize(577, 768) << 22u << 24u << 100u << 75u << true;
        QTest::newRow("turning changes nothing")
            << 160 << QSize(768, 576) << 22u << 24u << 100u << 75u << false;
        // 1440 x 2560 at 640 is 360 x 640, about 4.6 inches across: second tier, despite the many
        // pixels.
        QTest::newRow("density 640 scales down")
            << 640 << QSize(1440, 2560) << 20u << 24u << 80u << 60u << false;
    }

    void tiers()
    {
        QFETCH(int, density);
        QFETCH(QSize, pixels);
        const auto m = Tarvola::computeMetrics(density, pixels);
        QCOMPARE(m.scale, density / 160.0);
        // QTEST looks up the expected value by column name, so these columns need no QFETCH.
        QTEST(m.fontSize, "font");
        QTEST(m.rowHeight, "rows");
        QTEST(m.avatarWidth, "avatarW");
        QTEST(m.avatarHeight, "avatarH");
        QTEST(m.isTablet, "tablet");
    }

    void deviceOptionsDriveTheMetrics()
    {
        Device &d = Device::instance();
        d.reset();
        // configure() returns an empty text when it accepts the options and a message when it does
        // not, as the three refusals further down show.
        QCOMPARE(d.configure({QStringLiteral("--platform"), QStringLiteral("AND"),
                              QStringLiteral("--maker"), QStringLiteral("Samsung"),
                              QStringLiteral("--density"), QStringLiteral("240"),
                              QStringLiteral("--screen"), QStringLiteral("480x800")}),
                 QString());
        QVERIFY(d.isAndroid());
        QVERIFY(d.isSamsung());
        QVERIFY(d.platform().startsWith(QLatin1String("AND ")));
        QCOMPARE(d.logicalSize(), QSize(320, 533));
        QVERIFY(d.canVibrate());
        Tarvola::init();
        QCOMPARE(Tarvola::SCALE, 1.5);
        QCOMPARE(Tarvola::FONT_SIZE, 20u);
        QVERIFY(!Tarvola::IS_TABLET);
        QVERIFY(!d.configure({QStringLiteral("--density"), QStringLiteral("200")}).isEmpty());
        QVERIFY(!d.configure({QStringLiteral("--screen"), QStringLiteral("big")}).isEmpty());
        QVERIFY(!d.configure({QStringLiteral("--platform"), QStringLiteral("WIN")}).isEmpty());
        d.reset();
        // After the reset the device no longer vibrates, and the call below must leave the counter
        // at 0.
        QVERIFY(!d.canVibrate());
        d.vibrate();
        QCOMPARE(d.vibrations(), 0);
    }
};

QTEST_MAIN(tst_Metrics)
#include "tst_Metrics.moc"
