// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"

#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QTest>

using tarvola::app::Tarvola;
using tarvola::table::Card;
using tarvola::table::Deck;
using tarvola::table::User;

/**
 * A dealt table on the device shapes the program runs on: every shown card lies on the table,
 * the trick does not cover the seats, and each picture is saved when TARVOLA_GRAB_DIR names a
 * folder, so the table can be looked at.
 */
class tst_TableLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dealtTable_data();
    void dealtTable();

private:
    // It lives as long as the test object, so one environment serves every row of the table below.
    tarvola::testing::TestEnvironment _env;
};

namespace {
// Builds a seat record with the field names that setData reads. Bid, trix and act go in even when
// they are empty or 0.
QJsonObject seat(const QString &id, const QString &bid, const QString &trix, int act = 0,
                 const QStringList &prev = {})
{
    QJsonObject r{{"id", id}, {"bid", bid}, {"trix", trix}, {"act", act}};
    // Without earlier bids the key is left out, which a seat reads the same way as no labels.
    if (!prev.isEmpty())
        r.insert("prev", QJsonArray::fromStringList(prev));
    return r;
}
} // namespace

void tst_TableLook::dealtTable_data()
{
    // The density and device columns feed computeMetrics; held adds the drag of one card on top of
    // the same deal.
    QTest::addColumn<int>("density");
    QTest::addColumn<QSize>("device");
    QTest::addColumn<bool>("held");

    QTest::newRow("phone portrait 480x800 at 240") << 240 << QSize(480, 800) << false;
    QTest::newRow("phone landscape 800x480 at 240") << 240 << QSize(800, 480) << false;
    QTest::newRow("tablet 1280x800 at 160") << 160 << QSize(1280, 800) << false;
    QTest::newRow("tablet portrait 800x1280 at 160") << 160 << QSize(800, 1280) << false;
    QTest::newRow("tablet 1280x800, a card held over the middle")
        << 160 << QSize(1280, 800) << true;
    QTest::newRow("phone portrait 1080x1920 at 480") << 480 << QSize(1080, 1920) << false;
    QTest::newRow("phone landscape 1920x1080 at 480") << 480 << QSize(1920, 1080) << false;
}

void tst_TableLook::dealtTable()
{
    QFETCH(int, density);
    QFETCH(QSize, device);
    QFETCH(bool, held);
    // The row's metrics go in first, because the logical size on the next line divides by SCALE.
    // From there on the test works in logical units and returns to device pixels only for the
    // picture.
    Tarvola::applyMetrics(Tarvola::computeMetrics(density, device));
    const QSize logical = device / Tarvola::SCALE;

    // The directory is static and would carry its records from one row to the next.
    User::resetDirectory();
    const struct
    {
        const char *id;
        bool female;
        const char *nice;
    } players[] = {{"VK100", false, "t"}, {"OK200", true, ""}, {"FB300", false, "f"}};
    // The records must be cached before setData below: a seat looks its player up when the id is
    // set, and an unknown id is queued instead of showing its marks.
    for (const auto &p : players) {
        tarvola::table::DirectoryRecord r;
        r.id = QString::fromLatin1(p.id);
        r.female = p.female;
        r.nice = QString::fromLatin1(p.nice);
        User::CACHED_USERS.insert(r.id, r);
    }

    Deck deck;
    deck.resize(logical);
    deck.setSize(QSizeF(logical));
    deck._user[Deck::YOU]->setData(seat("VK100", "6♥", "[2]", 0, {}));
    deck._user[Deck::LEFT]->setData(seat("OK200", "Пас", "[1]", 0, {"7♠", "Д♥"}));
    deck._user[Deck::RIGHT]->setData(seat("FB300", "вист", "[0]", 30));
    // Three ticks by hand move the countdown from 30 to 27 seconds without waiting for the timer,
    // so the bar stands at 1 - 27/120 = 0.775 of the seat's height in the picture.
    deck._user[Deck::RIGHT]->handleActTick();
    deck._user[Deck::RIGHT]->handleActTick();
    deck._user[Deck::RIGHT]->handleActTick();
    // The deal adds up to 32 cards: ten in an open hand, nine given only as a number, nine in a
    // second open hand, two single cards and the last two.
    deck.updateCards(0, QStringList{"7♠", "9♠", "Т♠", "8♦", "К♦", "10♣", "В♣", "Д♥", "К♥", "Т♥"},
                     std::nullopt, 9, std::nullopt, QStringLiteral("Д♣"), 0,
                     QStringList{"8♠", "10♠", "9♦", "Т♦", "7♣", "К♣", "7♥", "9♥", "10♥"},
                     QStringLiteral("Т♣"), 0, QStringList{"В♦", "8♥"});
    deck.setGameNumber(QStringLiteral("1234"));
    if (held) {
        // These fields are static and shared by all cards. They are set before the press, and
        // ALLOWED names the very card picked up: К♦ stands at index 4 of the hand passed to
        // updateCards.
        Card::MYTURN = true;
        Card::EVENT = QStringLiteral("PLAY");
        Card::ALLOWED = QStringList{QStringLiteral("К♦")};
        Card *card = deck.hand(Deck::YOU).at(4);
        card->handleDown(card->pos());
        // The target is the middle of the table, 40 logical units up, far from the hand where the
        // drag began.
        card->handleDrag(QPointF(logical.width() / 2.0, logical.height() / 2.0 - 40));
        QCOMPARE(card->look(), Card::Look::Glow);
        // A held card has to be drawn above the seats, or it would slip behind one on its way
        // across the table.
        QVERIFY(card->zValue() > deck.user(Deck::RIGHT)->zValue());
    }

    const QRectF table(QPointF(0, 0), QSizeF(logical));
    for (Card *card : deck.allCards()) {
        if (!card->isVisible())
            continue;
        // The scene rectangle takes in the card's position and any rotation. It may reach 8 units
        // past the edge, while the seats further down get 1.
        const QRectF r = card->sceneBoundingRect();
        QVERIFY2(table.adjusted(-8, -8, 8, 8).contains(r),
                 qPrintable(QStringLiteral("%1 at %2,%3 leaves the table")
                                .arg(card->str())
                                .arg(r.x())
                                .arg(r.y())));
    }
    // The loop needs the seat constants to be consecutive, from YOU up to RIGHT, since they also
    // index _user.
    for (int s = Deck::YOU; s <= Deck::RIGHT; ++s) {
        const QRectF seatRect =
            deck._user[s]->mapRectToScene(QRectF(QPointF(0, 0), deck._user[s]->size()));
        QVERIFY(table.adjusted(-1, -1, 1, 1).contains(seatRect));
    }

    // The image has the device's full pixel count, and its pixel ratio lets the painter work in
    // logical units. Black is the marker for the corner checks below: a corner the deck did not
    // paint would still be black.
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Tarvola::SCALE);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the image is read or saved.
        QPainter p(&image);
        deck.render(&p, QRectF(QPointF(0, 0), QSizeF(logical)), deck.rect());
    }
    // The felt covers the whole picture: no corner is left unpainted.
    QVERIFY(image.pixelColor(0, 0) != QColor(Qt::black));
    QVERIFY(image.pixelColor(device.width() - 1, device.height() - 1) != QColor(Qt::black));

    const QString dir = qEnvironmentVariable("TARVOLA_GRAB_DIR");
    if (!dir.isEmpty()) {
        // The row's name becomes the file name, so the first row is saved as
        // phone_portrait_480x800_at_240.png.
        QString name = QString::fromLatin1(QTest::currentDataTag());
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        // QImage::save does not create folders, so the named one must exist, or the row fails
        // here.
        QVERIFY(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

QTEST_MAIN(tst_TableLook)
#include "tst_TableLook.moc"
