// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/Bubble.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "app/Util.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using tarvola::app::Tarvola;
using tarvola::table::Bubble;

/** The speech bubble: its mark-up, its three-second countdown, taps, size and shadow. */
class tst_Bubble : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsHidden();
    void markUp_data();
    void markUp();
    void showsTheTextAsWritten_data();
    void showsTheTextAsWritten();
    void onlyTheFirstRedCardIsRed();
    void hidesAfterThreeTicksOfOneSecond();
    void aNewTextRestartsTheCountdown();
    void hideBubbleStopsTheCountdown();
    void aTapHidesIt();
    void aTapOnTheShadowPassesThrough();
    void keepsItsCentreAndGrowsWithTheText();
    void breaksLinesOnlyAtLineBreaks();
    void castsTheSharedShadow();
    void staysOnTheTable_data();
    void staysOnTheTable();
    void isAGraphicsItemOfItsOwnType();

private:
    tarvola::testing::TestEnvironment _env;
};

void tst_Bubble::initTestCase()
{
    // The box is sized from its text, so the fonts are loaded once before any bubble is measured.
    Tarvola::loadFonts();
}

void tst_Bubble::startsHidden()
{
    Bubble b;
    QVERIFY(!b.isVisible());
    QVERIFY(!b.timer()->isActive());
    // Before the first text there is nothing to measure, so the box has its starting width.
    QCOMPARE(b.boxRect().width(), qreal(Bubble::START_WIDTH));
}

// The expected mark-up is compared letter by letter, so the order of the escapes and the exact
// form of the font tag both count.
void tst_Bubble::markUp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    QTest::newRow("plain text unchanged") << "hello"
                                          << "hello";
    // Each sign is replaced, not just the first one. The same holds for the ampersands in the next
    // row.
    QTest::newRow("two less-than signs both escaped") << "a<b<c"
                                                      << "a&lt;b&lt;c";
    QTest::newRow("two ampersands both escaped") << "R&&D"
                                                 << "R&amp;&amp;D";
    QTest::newRow("greater-than escaped") << "<b>hi</b>"
                                          << "&lt;b&gt;hi&lt;/b&gt;";
    // The ampersand has to be escaped before the other signs. Done later, it would also hit the
    // ampersands of fresh escapes, and a typed "<" would end up as "&amp;lt;".
    QTest::newRow("an escape typed by a player stays text") << "&lt;"
                                                            << "&amp;lt;";
    QTest::newRow("red card wrapped") << "7♥"
                                      << "<font color=\"#FF0000\">7♥</font>";
    // The rank may be two characters long, so the tag opens before the 1 and not before the 0.
    QTest::newRow("ten of diamonds with its 1") << "x 10♦ y"
                                                << "x <font color=\"#FF0000\">10♦</font> y";
    QTest::newRow("black card not wrapped") << "Т♣"
                                            << "Т♣";
    QTest::newRow("two red cards: only the first") << "6♦ and 8♥"
                                                   << "<font color=\"#FF0000\">6♦</font> and 8♥";
    // Escaping moves the card: it starts at index 7 in the typed text and at index 13 in the
    // escaped one. The tag has to go in by the second position, or it would land inside the name.
    QTest::newRow("red card after an escape") << "<name> 9♥"
                                              << "&lt;name&gt; <font color=\"#FF0000\">9♥</font>";
    // A suit sign counts as a card only with a rank in front of it.
    QTest::newRow("lone suit sign is not a card") << "♥"
                                                  << "♥";
}

void tst_Bubble::markUp()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    // The static function and the bubble must agree. The bubble hands out the marked-up form
    // through html() and still returns the text as typed through text().
    QCOMPARE(Bubble::markUp(text), html);
    Bubble b;
    b.setText(text);
    QCOMPARE(b.html(), html);
    QCOMPARE(b.text(), text);
}

void tst_Bubble::showsTheTextAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two less-than signs") << "<<";
    QTest::newRow("two ampersands") << "&&";
    QTest::newRow("a tag") << "<b>not bold</b>";
    QTest::newRow("an entity") << "&amp; &lt;";
    QTest::newRow("spaces kept") << "a   b";
}

void tst_Bubble::showsTheTextAsWritten()
{
    // What the player reads is exactly what was typed: the mark-up parses back to the text.
    QFETCH(QString, text);
    QTextDocument doc;
    // Without white-space:pre, HTML would fold the three spaces of "a   b" into one, and the
    // comparison would fail for a reason that has nothing to do with the escapes.
    doc.setHtml(QStringLiteral("<div style=\"white-space:pre\">") + Bubble::markUp(text) +
                QStringLiteral("</div>"));
    QCOMPARE(doc.toPlainText(), text);
}

void tst_Bubble::onlyTheFirstRedCardIsRed()
{
    QTextDocument doc;
    doc.setHtml(Bubble::markUp(QStringLiteral("7♥ then 8♦")));
    const QString plain = doc.toPlainText();
    QCOMPARE(plain, QStringLiteral("7♥ then 8♦"));
    // Finds the run of equally formatted text that covers a position and returns its colour. Only
    // the first block is walked, which is enough for a text without line breaks. A position
    // outside it gives an invalid colour.
    auto colourAt = [&](int pos) {
        for (QTextBlock::iterator it = doc.begin().begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (pos >= f.position() && pos < f.position() + f.length())
                return f.charFormat().foreground().color();
        }
        return QColor();
    };
    // Positions 0 and 1 are the rank and the suit sign of the first card, so the whole card is red
    // and not just its sign.
    QCOMPARE(colourAt(0), QColor(0xFF0000));
    QCOMPARE(colourAt(1), QColor(0xFF0000));
    // The second card starts at index 8 and must have kept the ordinary colour.
    QVERIFY(colourAt(plain.indexOf(QStringLiteral("8♦"))) != QColor(0xFF0000));
}

// The ticks are called by hand and the event loop does not run in between. The test therefore
// takes no three seconds, and the real timer cannot add a tick of its own.
void tst_Bubble::hidesAfterThreeTicksOfOneSecond()
{
    Bubble b;
    // The spy is connected before the text is set, so it would also count a signal sent too early.
    QSignalSpy hidden(&b, &Bubble::bubbleHidden);
    b.setText(QStringLiteral("hello"));
    QVERIFY(b.isVisible());
    QVERIFY(b.timer()->isActive());
    QCOMPARE(b.timer()->interval(), 1000);
    QCOMPARE(b.ticksLeft(), 3);
    b.handleTick();
    b.handleTick();
    QVERIFY(b.isVisible());
    b.handleTick();
    QVERIFY(!b.isVisible());
    QVERIFY(!b.timer()->isActive());
    // One signal for the whole countdown, not one per tick.
    QCOMPARE(hidden.count(), 1);
}

void tst_Bubble::aNewTextRestartsTheCountdown()
{
    Bubble b;
    b.setText(QStringLiteral("first"));
    b.handleTick();
    b.handleTick(); // two seconds in
    b.setText(QStringLiteral("second"));
    // The count had dropped from 3 to 1 and is full again. Without the restart, the next tick
    // would hide the second text after one second.
    QCOMPARE(b.ticksLeft(), 3);
    QVERIFY(b.timer()->isActive());
    b.handleTick();
    b.handleTick();
    QVERIFY2(b.isVisible(), "four seconds after the first text, two after the second");
    b.handleTick();
    QVERIFY(!b.isVisible());
}

void tst_Bubble::hideBubbleStopsTheCountdown()
{
    Bubble b;
    b.setText(QStringLiteral("x"));
    b.hideBubble();
    QVERIFY(!b.isVisible());
    QVERIFY(!b.timer()->isActive());
    // Hiding by hand also clears the count, so no remainder of the old countdown is left.
    QCOMPARE(b.ticksLeft(), 0);
}

namespace {
// A bubble on a real scene and view, for tests that need mouse events to find their way through
// Qt. The scene owns the bubble once it is added. The view is declared after the scene, so it is
// destroyed first and does not outlive what it shows.
struct Stage
{
    QGraphicsScene scene{0, 0, 400, 300};
    QGraphicsView view{&scene};
    Bubble *bubble = new Bubble;

    Stage()
    {
        scene.addItem(bubble);
        bubble->setPos(100, 100);
        view.setFixedSize(400, 300);
        // Scroll bars would take room from the viewport and could shift the scene, so they are
        // off.
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
    }
    // Turns a point in the bubble's own coordinates into a viewport pixel, passing through the
    // scene. The click helpers need that form.
    QPoint at(QPointF local) const { return view.mapFromScene(bubble->mapToScene(local)); }
};
} // namespace

void tst_Bubble::aTapHidesIt()
{
    Stage s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.view));
    s.bubble->setText(QStringLiteral("tap me"));
    // The click goes to the viewport, so it also covers the bubble's hit area and its accepting of
    // the press, which a direct call would skip.
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, s.at(s.bubble->boxRect().center()));
    QVERIFY(!s.bubble->isVisible());
    QVERIFY(!s.bubble->timer()->isActive());
}

void tst_Bubble::aTapOnTheShadowPassesThrough()
{
    Stage s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.view));
    s.bubble->setText(QStringLiteral("tap me"));
    const QRectF box = s.bubble->boxRect();
    // Nothing lies below the bubble in this scene, so nobody takes the press.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not accepted")));
    // Six units right of the box is inside the shadow but outside the box. The warning expected
    // above is part of the check: Qt Test fails the test if it does not appear, so the press
    // really went unaccepted.
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {},
                      s.at(QPointF(box.right() + 6, box.center().y())));
    QVERIFY(s.bubble->isVisible());
}

void tst_Bubble::keepsItsCentreAndGrowsWithTheText()
{
    Bubble b;
    b.setText(QStringLiteral("ok"));
    const QRectF shortBox = b.boxRect();
    b.setText(QStringLiteral("a considerably longer line of chat"));
    const QRectF longBox = b.boxRect();
    QCOMPARE(shortBox.center().x(), qreal(Bubble::CENTER_X));
    // The longer text widens the box to both sides equally. Its top stays at 0, so it grows
    // downwards only.
    QCOMPARE(longBox.center().x(), qreal(Bubble::CENTER_X));
    QVERIFY(longBox.width() > shortBox.width());
    QCOMPARE(longBox.top(), 0.0);
}

void tst_Bubble::breaksLinesOnlyAtLineBreaks()
{
    Bubble b;
    b.setText(QStringLiteral("one line"));
    const qreal one = b.boxRect().height();
    // No bounds are set here, unlike in staysOnTheTable(), so even 300 letters followed by spaces
    // stay on one line and give the same height as the short text.
    b.setText(QString(300, QLatin1Char('w')) + QStringLiteral(" and more words without a break"));
    QCOMPARE(b.boxRect().height(), one);
    b.setText(QStringLiteral("first\nsecond"));
    // Two lines must clearly exceed one. The factor is 1.6 and not 2, which leaves room for a part
    // of the height that does not double with the lines.
    QVERIFY(b.boxRect().height() > 1.6 * one);
}

void tst_Bubble::castsTheSharedShadow()
{
    Bubble b;
    b.setText(QStringLiteral("shadow"));
    const QRectF bounds = b.boundingRect();
    QVERIFY(bounds.contains(b.boxRect()));
    // The picture is as large as the bounding rectangle, shadow included. The painter is shifted
    // by its top left corner, because that corner need not be at 0, 0 in the bubble's coordinates.
    QImage img(bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
        // The painter lives in its own block, so drawing has ended before the pixels are read.
        QPainter p(&img);
        p.translate(-bounds.topLeft());
        b.paint(&p, nullptr, nullptr);
    }
    const QRectF box = b.boxRect().translated(-bounds.topLeft());
    const int y = int(box.center().y());
    // SHADOW falls to the right: darker right of the box than left of it.
    const QColor right = img.pixelColor(int(box.right()) + 4, y);
    // Both samples lie 4 pixels outside the box at the same height, so the difference between them
    // comes from the direction of the shadow. White has a lightness of 255, and the limit of 250
    // demands a visible trace.
    const QColor left = img.pixelColor(int(box.left()) - 4, y);
    QVERIFY2(right.lightness() < 250, "a shadow to the right of the box");
    QVERIFY(right.lightness() < left.lightness());
    // Two pixels below the top edge, the sample shows the fill before any text begins.
    QCOMPARE(img.pixelColor(int(box.center().x()), int(box.top()) + 2), QColor(0xCCFFFF));
}

void tst_Bubble::staysOnTheTable_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("centred");

    // These texts strain the limits in different ways: many places to break, none at all, and more
    // lines than the table can hold.
    const QString words = QStringLiteral("word ").repeated(200);  // 1,000 characters
    const QString one = QString(20000, QLatin1Char('w'));         // no place to break
    const QString lines = QStringLiteral("line\n").repeated(200); // taller than the table
    const QPointF left(40, 60), right(640, 60), bottom(320, 400);
    QTest::newRow("short line, left seat") << left << QStringLiteral("ok") << true;
    QTest::newRow("short line, bottom seat") << bottom << QStringLiteral("ok") << true;
    QTest::newRow("1,000 characters, left seat") << left << words << false;
    QTest::newRow("1,000 characters, right seat") << right << words << false;
    QTest::newRow("1,000 characters, bottom seat") << bottom << words << false;
    QTest::newRow("20,000 characters without a space") << bottom << one << false;
    // The lines are short, so only the height has to give way and the box stays centred, even at
    // the left seat.
    QTest::newRow("200 lines") << left << lines << true;
}

void tst_Bubble::staysOnTheTable()
{
    QFETCH(QPointF, pos);
    QFETCH(QString, text);
    QFETCH(bool, centred);
    const QRectF table(0, 0, 800, 480);
    Bubble b;
    b.setPos(pos);
    // The bounds are in the coordinates of the bubble's parent, the same ones as its position. The
    // box is therefore moved by that position before it is compared with the table.
    b.setBounds(table);
    b.setText(text);
    const QRectF box = b.boxRect().translated(pos);
    QVERIFY2(table.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                 .arg(box.x())
                                                 .arg(box.y())
                                                 .arg(box.width())
                                                 .arg(box.height())));
    // The comparison is exact on purpose: a box that fits sits precisely on CENTER_X, and one that
    // was pushed back onto the table does not.
    QCOMPARE(b.boxRect().center().x() == Bubble::CENTER_X, centred);
    // What is drawn, shadow included, stays within reach of the table.
    const QRectF drawn = b.boundingRect();
    // The blur may reach out on both sides, hence twice its width. A very long text must not make
    // the painted area grow with it.
    QVERIFY(drawn.width() <= table.width() + 2 * tarvola::app::Util::SHADOW.blur);
    QVERIFY(drawn.height() <= table.height() + 2 * tarvola::app::Util::SHADOW.blur);
    // Moving the bubble keeps it on the table.
    b.setPos(pos + QPointF(50, 0));
    // The box is read again here, because the room to each side changes with the position and the
    // box has to be fitted anew.
    QVERIFY(table.contains(b.boxRect().translated(b.pos())));
}

void tst_Bubble::isAGraphicsItemOfItsOwnType()
{
    Bubble b;
    QCOMPARE(b.type(), int(Bubble::Type));
    // qgraphicsitem_cast() tells items apart by this number, and Qt keeps the values up to
    // UserType for itself.
    QVERIFY(b.type() > QGraphicsItem::UserType);
}

QTEST_MAIN(tst_Bubble)
#include "tst_Bubble.moc"
