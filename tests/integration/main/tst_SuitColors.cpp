// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeGameServer.h"
#include "MainFixture.h"
#include "app/ComfortOptions.h"
#include "app/SettingsStore.h"
#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "renderers/MultiLine.h"
#include "renderers/RedBlack.h"
#include "table/Bubble.h"
#include "table/CardPixmaps.h"
#include "table/User.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

using namespace tarvola;
using namespace tarvola::testing;
using app::ComfortOptions;
using app::SuitColors;
using app::Tarvola;

Q_DECLARE_METATYPE(SuitColors::Suit)

namespace {
const char *const SUIT_NAMES[] = {"spades", "clubs", "diamonds", "hearts"};
} // namespace

// Every place that draws a suit asks the one rule; each suit in each palette in each place.
class tst_SuitColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPlaceTakesTheSuitsColour_data()
    {
        QTest::addColumn<SuitColors::Suit>("suit");
        QTest::addColumn<bool>("four");
        QTest::addColumn<QColor>("onWhite"); // choices, seats, deal rows, bubbles, replay
        QTest::addColumn<QColor>("onTitle"); // the title on the dark bar
        QTest::addColumn<QColor>("cardInk"); // the pips of the card pictures
        QTest::addColumn<bool>("marked");    // a bubble or the panel marks it
        using S = SuitColors::Suit;
        QTest::newRow("two: spades") << S::Spades << false << QColor(Qt::black) << QColor(0xFFFFFF)
                                     << QColor(0x111111) << false;
        QTest::newRow("two: clubs") << S::Clubs << false << QColor(Qt::black) << QColor(0xFFFFFF)
                                    << QColor(0x111111) << false;
        QTest::newRow("two: diamonds") << S::Diamonds << false << QColor(0xFF0000)
                                       << QColor(0xFF9999) << QColor(0xD01010) << true;
        QTest::newRow("two: hearts") << S::Hearts << false << QColor(0xFF0000) << QColor(0xFF9999)
                                     << QColor(0xD01010) << true;
        QTest::newRow("four: spades") << S::Spades << true << QColor(Qt::black) << QColor(0xFFFFFF)
                                      << QColor(0x111111) << false;
        QTest::newRow("four: clubs")
            << S::Clubs << true << QColor(0x007A1E) << QColor(0x9BE3A6) << QColor(0x007A1E) << true;
        QTest::newRow("four: diamonds") << S::Diamonds << true << QColor(0x0047C8)
                                        << QColor(0x9DC3FF) << QColor(0x0047C8) << true;
        QTest::newRow("four: hearts") << S::Hearts << true << QColor(0xFF0000) << QColor(0xFF9999)
                                      << QColor(0xD01010) << true;
    }
    void everyPlaceTakesTheSuitsColour()
    {
        QFETCH(SuitColors::Suit, suit);
        QFETCH(bool, four);
        QFETCH(QColor, onWhite);
        QFETCH(QColor, onTitle);
        QFETCH(QColor, cardInk);
        QFETCH(bool, marked);
        FakeGameServer server;
        server.listen();
        MainFixture f({server.port()});
        server.waitForRequests(1);
        ComfortOptions::set(ComfortOptions::FOUR_COLOUR, four);

        const QString sign(SuitColors::sign(suit));
        const QString bid = QStringLiteral("7") + sign;
        const QString card = QStringLiteral("10") + sign;

        // The card picture: the middle-left pip of the seven, well inside its outline.
        const QString name = QString::fromLatin1(SUIT_NAMES[int(suit)]) + QStringLiteral("_7");
        const QImage picture = table::CardPixmaps::pixmap(name, QSize(200, 300)).toImage();
        QCOMPARE(picture.pixelColor(58, 150).rgb(), cardInk.rgb());

        // The choices and the seats' rows.
        QCOMPARE(renderers::RedBlack::colorOf(bid), onWhite);
        QCOMPARE(renderers::MultiLine::colorOf(QVariantMap{{QStringLiteral("label"), bid}}),
                 onWhite);

        // A seat's bid.
        table::User seat;
        seat.setData(QJsonObject{{"id", "VK1001"}, {"bid", bid}});
        QCOMPARE(seat.bidColor(), onWhite);

        // A bubble marks the card it names.
        const QString html = table::Bubble::markUp(QStringLiteral("хожу ") + card);
        const QString font = QStringLiteral("<font color=\"%1\">%2</font>");
        if (marked)
            QVERIFY2(html.contains(font.arg(four ? onWhite.name() : table::Bubble::RED_COLOR, card),
                                   Qt::CaseInsensitive),
                     qPrintable(html));
        else
            QVERIFY2(!html.contains(QStringLiteral("<font")), qPrintable(html));

        // The title on the dark bar, and the cards-left panel's row of that suit.
        f.main->update(
            QJsonDocument::fromJson(
                QStringLiteral(R"({"users":[{"pos":0,"id":"DE42"}],"bid":"%1","left":["%2"]})")
                    .arg(bid, card)
                    .toUtf8())
                .object());
        QCOMPARE(f.main->titleColor(), onTitle);
        const int row = QStringLiteral("♠♦♣♥").indexOf(sign);
        QLabel *left = nullptr; // the panel drops down from the bar, a window of its own
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == QStringLiteral("_left%1").arg(row))
                left = qobject_cast<QLabel *>(w);
        QVERIFY(left);
        QVERIFY(left->text().endsWith(QStringLiteral("10")));
        if (four)
            QCOMPARE(left->styleSheet(), QStringLiteral("color: %1;").arg(onWhite.name()));
        else
            QCOMPARE(left->styleSheet(), QString());
    }

    // Two colours mark a text by any red card in it; four by the first card it names.
    void aTextWithTwoCardsTakesTheRulesCard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("four");
        QTest::addColumn<QColor>("color");
        QTest::newRow("two: a red card after a black one") << "7♠ 8♥" << false << QColor(0xFF0000);
        QTest::newRow("four: the first card decides") << "7♣ 8♥" << true << QColor(0x007A1E);
        QTest::newRow("four: a spade first stays plain") << "7♠ 8♦" << true << QColor(Qt::black);
        QTest::newRow("four: no card") << "Пас" << true << QColor(Qt::black);
        QTest::newRow("four: a lone sign is no card") << "♦" << true << QColor(Qt::black);
    }
    void aTextWithTwoCardsTakesTheRulesCard()
    {
        QFETCH(QString, text);
        QFETCH(bool, four);
        QFETCH(QColor, color);
        TestEnvironment env;
        ComfortOptions::set(ComfortOptions::FOUR_COLOUR, four);
        QCOMPARE(SuitColors::textColor(text), color);
        QCOMPARE(renderers::RedBlack::colorOf(text), color);
    }
};

QTEST_MAIN(tst_SuitColors)
#include "tst_SuitColors.moc"
