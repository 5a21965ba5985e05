// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/SvgPixmap.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/ActionBar.h"
#include "platform/Navigator.h"
#include "views/Avatar.h"
#include "views/AvatarImage.h"

#include <QTest>
#include <QToolButton>

using namespace tarvola;
using app::PlayerInfo;
using app::Tarvola;

// Checks the avatar picture by itself and on its screen. The arithmetic of pictureRect() is tested
// with plain numbers; the other tests hand a PlayerInfo, or something else, to the Avatar screen
// or a request to the AvatarImage widget and look at the resulting key, title or paint count. The
// key tells which picture was chosen without the picture having to be loaded.
class tst_Avatar : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;

private Q_SLOTS:
    void pictureNeverBlownUp_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<qreal>("upscale");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QSizeF>("drawn");
        const QSizeF small(120, 160);
        QTest::newRow("small picture, plain screen: its own size") << small << 1.0 << 1.0 << small;
        // The limit is picture size * upscale / dpr: 120 * 1 / 4 = 30 and 160 * 1 / 4 = 40.
        QTest::newRow("small picture, 4x screen: its own device pixels")
            << small << 1.0 << 4.0 << QSizeF(30, 40);
        // 120 * 2 / 2 = 120, so the allowed enlargement and the denser screen cancel out.
        QTest::newRow("small picture, twice allowed on a 2x screen")
            << small << 2.0 << 2.0 << small;
        // The area is 300 by 600. The width decides: 300 / 1200 = 0.25, and 1600 * 0.25 = 400.
        QTest::newRow("large picture: fitted into the area")
            << QSizeF(1200, 1600) << 1.0 << 4.0 << QSizeF(300, 400);
    }

    void pictureNeverBlownUp()
    {
        QFETCH(QSizeF, picture);
        QFETCH(qreal, upscale);
        QFETCH(qreal, dpr);
        QFETCH(QSizeF, drawn);
        const QRectF area(0, 0, 300, 600);
        const QRectF r = views::AvatarImage::pictureRect(picture, area, upscale, dpr);
        QCOMPARE(r.size(), drawn);
        // Whatever size comes out, the picture stays in the middle of the area.
        QCOMPARE(r.center(), area.center());
    }

    void showsTheZoom_data()
    {
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("key");
        QTest::newRow("no picture, woman") << "" << true << ":/avatars/female_happy.svg";
        QTest::newRow("no picture, man") << "" << false << ":/avatars/male_happy.svg";
        // The expected key is built from the same base address as the request, so the row holds
        // for whatever site is configured.
        QTest::newRow("site picture")
            << "photo_17.jpg" << false << app::Util::DE_AVATAR() + "photo_17.jpg";
    }

    void showsTheZoom()
    {
        QFETCH(QString, avatar);
        QFETCH(bool, female);
        QFETCH(QString, key);
        PlayerInfo info;
        info.record.insert(QStringLiteral("FIRST"), QStringLiteral("Anna"));
        info.zoom = Tarvola::avatarRequest(avatar, female);
        platform::Navigator nav;
        nav.resize(320, 533);
        nav.show();
        // A plain screen lies underneath, so the back button has somewhere to go and the depth
        // falls from 2 to 1.
        nav.push([] { return new platform::Screen; });
        nav.push([] { return new views::Avatar; }, QVariant::fromValue(info));
        auto *screen = qobject_cast<views::Avatar *>(nav.top());
        QVERIFY(screen);
        QCOMPARE(screen->image()->key(), key);
        QCOMPARE(nav.actionBar()->title(), QStringLiteral("Anna"));
        // The image fills the screen, less its margins.
        QVERIFY(screen->image()->width() > screen->width() / 2);
        QVERIFY(screen->image()->height() > screen->height() / 2);
        // Its only control is the back button.
        QVERIFY(nav.actionBar()->backButton()->isVisible());
        QTest::mouseClick(nav.actionBar()->backButton(), Qt::LeftButton);
        QCOMPARE(nav.depth(), 1);
    }

    void recordWithoutZoomShowsItsPicture()
    {
        // Neither zoom nor FIRST is set: the screen has to derive the picture from the record and
        // fall back to its general title.
        PlayerInfo info;
        info.record.insert(QStringLiteral("FEMALE"), true);
        views::Avatar screen;
        screen.setData(QVariant::fromValue(info));
        QCOMPARE(screen.image()->key(), QStringLiteral(":/avatars/female_happy.svg"));
        QCOMPARE(screen.title(), Tarvola::text(QStringLiteral("avatar.title")));
    }

    void defaultPictureDrawnOncePerSize()
    {
        // Repaints of a default picture reuse what was drawn; a new size draws it once more.
        views::AvatarImage image;
        image.setSource(Tarvola::avatarRequest(QString(), true));
        image.resize(97, 73);
        // The counter belongs to the class and keeps running, so the test compares differences and
        // not totals.
        const qint64 before = app::SvgPixmap::renders();
        QImage shown;
        for (int paint = 0; paint < 5; ++paint)
            shown = image.grab().toImage();
        QCOMPARE(app::SvgPixmap::renders() - before, 1);
        // An opaque or partly opaque middle pixel shows that the single drawing did reach the
        // screen; a count of one alone would not.
        QVERIFY(shown.pixelColor(shown.width() / 2, shown.height() / 2).alpha() > 0);
        image.resize(61, 45);
        image.grab();
        image.grab();
        // One drawing for 97 by 73 and one for 61 by 45; the second grab at the new size adds
        // none.
        QCOMPARE(app::SvgPixmap::renders() - before, 2);
    }

    void otherDataShowsNothing()
    {
        views::Avatar screen;
        // A string cannot be converted to PlayerInfo, and the screen must stay without a picture.
        screen.setData(QStringLiteral("nonsense"));
        QVERIFY(screen.image()->key().isEmpty());
        QVERIFY(!screen.image()->hasPicture());
        screen.resize(200, 200);
        screen.grab(); // paints without a picture
    }
};

QTEST_MAIN(tst_Avatar)
#include "tst_Avatar.moc"
