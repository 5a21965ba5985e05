// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// What a picture of the screen matrix shows, measured: on every device, every screen keeps its
// texts readable and whole and its controls big enough for a finger; the table keeps every
// item inside what is seen of it and never covers a card of the player's own hand.
#include "MatrixDevice.h"
#include "ScreenList.h"
#include "Shot.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "table/Bubble.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/User.h"
#include "views/Main.h"
#include "views/Registry.h"

#include <QAbstractButton>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

using namespace tarvola;
using namespace tarvola::screens;
using app::Tarvola;
using table::Deck;

namespace {

/** An item's own area in the table's coordinates, without shadows. */
QPolygonF area(const QGraphicsItem *item)
{
    // The two own types are asked first, because the fallback's bounding rectangle would also hold
    // whatever they paint beyond their box or seat. The result stays a polygon, so a turned card
    // keeps its slanted outline and checkTable can test overlaps against the real shape.
    if (const auto *bubble = qgraphicsitem_cast<const table::Bubble *>(item))
        return item->mapToScene(bubble->boxRect());
    if (const auto *seat = qgraphicsitem_cast<const table::User *>(item))
        return item->mapToScene(QRectF(QPointF(0, 0), seat->size()));
    return item->mapToScene(item->boundingRect());
}

// Names a widget for a fault message: its object name, or its class name if it has none, behind
// the nearest named ancestor. An unnamed QLabel somewhere inside "_bar" becomes "_bar/QLabel".
QString where(const QWidget *w)
{
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    // The walk ends at the window, whose own name is left out, and at the first named ancestor, so
    // the path has two parts at most.
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            path = p->objectName() + QLatin1Char('/') + path;
            break;
        }
    return path;
}

// Gives the text that checkWidgets measures. Widgets of other kinds give an empty string, which
// makes checkWidgets pass over the font and clipping checks for them.
QString shownText(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    // An empty field shows its placeholder, so that is the text which has to fit.
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().isEmpty() ? e->placeholderText() : e->text();
    return {};
}

} // namespace

// Each data row builds one screen on one device in one language and measures it. The checks add to
// a shared list of faults and never stop the test themselves, so a failing row reports everything
// wrong with its screen at once.
class tst_ScreenLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        app::Deployment::instance().load(qEnvironmentVariable("TARVOLA_CONFIG"));
        // Text widths depend on the font, so the fonts have to be there before a screen is
        // measured.
        Tarvola::loadFonts();
        views::registerScreens();
        // With an empty list screens_data would add no rows and nothing would be measured.
        QVERIFY(!ScreenList::entries().isEmpty());
    }

    // Rows carry only names; screens() looks the device and the entry up again. Screens that do
    // not exist on a device still get a row here, since their condition needs a Shot to answer.
    void screens_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("locale");
        // German has the longest texts, Russian the widest letters.
        for (const MatrixDevice &d : MatrixDevice::all())
            for (const ScreenEntry &e : ScreenList::entries())
                for (const char *locale : {"de_DE", "ru_RU"})
                    QTest::addRow("%s %s %s", qPrintable(d.name), qPrintable(e.name), locale)
                        << d.name << e.name << QString::fromLatin1(locale);
    }

    void screens()
    {
        QFETCH(QString, device);
        QFETCH(QString, screen);
        QFETCH(QString, locale);
        const MatrixDevice *d = MatrixDevice::find(device);
        QVERIFY(d);
        ScreenEntry entry;
        for (const ScreenEntry &e : ScreenList::entries())
            if (e.name == screen)
                entry = e;
        // The shot comes before the condition, which is asked about it. An entry without a
        // condition runs on every device.
        Shot shot(*d, locale);
        if (entry.when && !entry.when(shot))
            QSKIP("not on this device");
        entry.scene(shot);
        shot.settle();
        QStringList faults;
        checkWidgets(shot.nav(), faults);
        // Screens without a visible table get only the widget checks.
        if (shot.main() && shot.main()->deck()->isVisible())
            checkTable(shot.nav(), *shot.main()->deck(), faults);
        // The faults are joined one to a line, so the message reads as a list.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n    "))));
    }

private:
    static void checkWidgets(platform::Navigator &nav, QStringList &faults)
    {
        const QRect window = nav.rect();
        // Widgets that are hidden, or of which nothing can be seen, are passed over; so are those
        // lying wholly outside the window. One that is partly inside is still measured in full.
        for (QWidget *w : nav.findChildren<QWidget *>()) {
            if (!w->isVisibleTo(&nav) || w->visibleRegion().isEmpty())
                continue;
            const QRect inWindow(w->mapTo(&nav, QPoint(0, 0)), w->size());
            if (!window.intersects(inWindow))
                continue;
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w);
            if (control && w->height() < int(Tarvola::MIN_CONTROL))
                faults << QStringLiteral("%1 is %2 px high").arg(where(w)).arg(w->height());
            // A list paints its rows itself, so they are no child widgets and have to be asked
            // from the view.
            if (auto *list = qobject_cast<QListView *>(w))
                checkRows(list, faults);

            // Markup would be measured with its tags as if they were shown, so rich text skips the
            // size and clipping checks.
            const QString text = shownText(w);
            if (text.isEmpty() || Qt::mightBeRichText(text))
                continue;
            // QFontInfo tells the size of the font really in use, in pixels even where the font
            // was set in points; QFont's own pixelSize() would be -1 there.
            const QFontInfo info(w->font());
            if (info.pixelSize() < int(Tarvola::MIN_TEXT))
                faults << QStringLiteral("%1: \"%2\" at %3 px")
                              .arg(where(w), text)
                              .arg(info.pixelSize());
            checkClipping(w, text, faults);
        }
    }

    static void checkRows(QListView *list, QStringList &faults)
    {
        // Chat lines are read, not tapped: they may be as low as their text.
        if (list->objectName() == QLatin1String("_chatList"))
            return;
        const QAbstractItemModel *model = list->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            // A hidden row has no valid rectangle and does not count as too low.
            const QRect r = list->visualRect(model->index(row, 0));
            if (r.isValid() && r.height() < int(Tarvola::MIN_CONTROL)) {
                faults << QStringLiteral("%1: row %2 is %3 px high")
                              .arg(where(list))
                              .arg(row)
                              .arg(r.height());
                // One fault per list is enough; the rows after it are not measured.
                return;
            }
        }
    }

    // Compares a plain text with the room its widget leaves for it. One pixel over is allowed
    // against rounding: 101 px in 100 passes, 102 is a fault.
    static void checkClipping(QWidget *w, const QString &text, QStringList &faults)
    {
        const QFontMetrics fm(w->font());
        QRect room = w->contentsRect();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            // A label's margin lies inside its contents rectangle, so it is taken off on all four
            // sides.
            room = room.adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (l->wordWrap()) {
                // The label's own measure of the lines it breaks the text into.
                const int need = l->heightForWidth(l->width());
                // Both heights are of the whole label, margins included, so the reduced room is
                // not used here.
                if (need > l->height() + 1)
                    faults << QStringLiteral("%1: \"%2\" needs %3 px of %4 in height")
                                  .arg(where(w), text)
                                  .arg(need)
                                  .arg(l->height());
                return;
            }
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // An icon takes its width and a 4 px gap from the text: with a 24 px icon, 100 px
            // leave 72. A tool button set to text only draws no icon and keeps the full width.
            int icon = 0;
            if (!b->icon().isNull()) {
                auto *tb = qobject_cast<QToolButton *>(b);
                if (!tb || tb->toolButtonStyle() != Qt::ToolButtonTextOnly)
                    icon = b->iconSize().width() + 4;
            }
            room.setWidth(room.width() - icon);
        }
        const int width = fm.horizontalAdvance(text);
        if (width > room.width() + 1)
            faults << QStringLiteral("%1: \"%2\" is %3 px wide in %4")
                          .arg(where(w), text)
                          .arg(width)
                          .arg(room.width());
        // The text is taken as a single line here, as wrapped labels have already returned.
        if (fm.height() > room.height() + 1)
            faults << QStringLiteral("%1: \"%2\" is %3 px high in %4")
                          .arg(where(w), text)
                          .arg(fm.height())
                          .arg(room.height());
    }

    // Checks the view first, then that each item lies on the table, then that nothing lies over
    // the player's own cards.
    static void checkTable(platform::Navigator &nav, Deck &deck, QStringList &faults)
    {
        // This is the table's size in scene coordinates, the measure of the items' areas. The
        // widget's size in pixels has to be asked through QWidget explicitly, as below.
        const QRectF table(QPointF(0, 0), deck.size());
        // What is seen of the table: all of it, inside the window.
        const QRect seen(deck.mapTo(&nav, QPoint(0, 0)), deck.QWidget::size());
        if (!nav.rect().contains(seen))
            faults << QStringLiteral("the table (%1,%2 %3x%4) leaves the window")
                          .arg(seen.x())
                          .arg(seen.y())
                          .arg(seen.width())
                          .arg(seen.height());
        // Mapping the viewport back to the scene takes in the view's scale and scrolling, so a
        // table cut off or scaled too large shows up here.
        const QRectF inView = deck.mapToScene(deck.viewport()->rect()).boundingRect();
        if (!inView.adjusted(-1, -1, 1, 1).contains(table))
            faults << QStringLiteral("the view shows %1,%2 %3x%4 of the table")
                          .arg(inView.x())
                          .arg(inView.y())
                          .arg(inView.width())
                          .arg(inView.height());

        const QList<QGraphicsItem *> items = deck.tableScene()->items();
        for (const QGraphicsItem *item : items) {
            // Only top-level items are measured; children are passed over here and in the overlap
            // check.
            if (!item->isVisible() || item->parentItem() || item == deck.middle())
                continue;
            const QRectF r = area(item).boundingRect();
            if (r.width() >= table.width() && r.height() >= table.height())
                continue; // the felt
            // Half a unit is allowed for rounding: a left edge at -0.4 passes, one at -0.6 is a
            // fault.
            if (!table.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
                faults << QStringLiteral("%1 at (%2,%3 %4x%5) lies outside the table %6x%7")
                              .arg(describe(deck, item))
                              .arg(r.x(), 0, 'f', 1)
                              .arg(r.y(), 0, 'f', 1)
                              .arg(r.width(), 0, 'f', 1)
                              .arg(r.height(), 0, 'f', 1)
                              .arg(table.width())
                              .arg(table.height());
        }

        const QList<table::Card *> &own = deck.hand(Deck::YOU);
        for (const table::Card *card : own) {
            if (!card->isVisible())
                continue;
            const QPolygonF mine = area(card);
            for (const QGraphicsItem *item : items) {
                // Only an item with a higher z value counts as covering the card; an equal one is
                // passed over. Unlike above, the deck's middle is not exempt.
                if (!item->isVisible() || item->parentItem() || item->zValue() <= card->zValue())
                    continue;
                // The player's cards may overlap one another, so his own hand is left out.
                if (std::any_of(own.begin(), own.end(), [item](const table::Card *c) {
                        return static_cast<const QGraphicsItem *>(c) == item;
                    }))
                    continue;
                // The overlap must exceed one unit both ways: a strip of 0.8 by 60 is a mere
                // touch, 2 by 3 is a fault.
                const QRectF overlap = mine.intersected(area(item)).boundingRect();
                if (overlap.width() > 1 && overlap.height() > 1)
                    faults << QStringLiteral("%1 covers the player's %2 (%3 x %4 px)")
                                  .arg(describe(deck, item), card->str())
                                  .arg(overlap.width(), 0, 'f', 1)
                                  .arg(overlap.height(), 0, 'f', 1);
            }
        }
    }

    static QString describe(Deck &deck, const QGraphicsItem *item)
    {
        // Indexed by the deck's seat numbers, so the order here must follow theirs from YOU to
        // TABLE.
        static const char *SEATS[] = {"own", "left", "right", "table"};
        for (int seat = Deck::YOU; seat <= Deck::RIGHT; ++seat) {
            if (item == deck.user(seat))
                return QStringLiteral("the %1 seat").arg(QLatin1String(SEATS[seat]));
            if (item == deck.bubble(seat))
                return QStringLiteral("the %1 bubble").arg(QLatin1String(SEATS[seat]));
            if (item == deck.trickCard(seat))
                return QStringLiteral("the %1 trick card").arg(QLatin1String(SEATS[seat]));
        }
        // The table has a hand too, so this loop goes one place further than the one above. A card
        // with an empty str() is reported as closed.
        for (int seat = Deck::YOU; seat <= Deck::TABLE; ++seat)
            for (const table::Card *c : deck.hand(seat))
                if (item == c)
                    return QStringLiteral("the %1 hand's %2")
                        .arg(QLatin1String(SEATS[seat]),
                             c->str().isEmpty() ? QStringLiteral("closed card") : c->str());
        // dynamic_cast also finds subclasses that report a type() of their own, which
        // qgraphicsitem_cast would miss.
        if (const auto *text = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            return QStringLiteral("\"%1\"").arg(text->text());
        return QStringLiteral("an item");
    }
};

QTEST_MAIN(tst_ScreenLayout)
#include "tst_ScreenLayout.moc"
