// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Result.h"

#include "RowData.h"

#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/Theme.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPainter>

namespace tarvola::renderers {

using app::Tarvola;
using app::Util;

namespace {

// Turns a finished deal's record into coloured text cells and draws them as one row of three
// player columns. On a cache miss the base class calls render(), which fills a temporary Row
// through setData() and has it paint itself into the boxes that layout() computes. Between misses
// only recordKey() is evaluated, so whatever setData() reads from the record must also be part of
// that key.
const QString KEY_RID = QStringLiteral("rid");
const QString KEY_ID = QStringLiteral("id");
const QString KEY_NAME = QStringLiteral("name");
const QString KEY_BID = QStringLiteral("bid");
const QString KEY_TRIX = QStringLiteral("trix");
const QString KEY_MONEY = QStringLiteral("money");
const QColor LINE(0x666666);
const QColor WON(0x006600);
const QColor LOST(0xFF0000);
const QColor OTHER(0x0000FF);
const QColor BLACK(0, 0, 0);

/** Draws a single line in the box, shrinking it a little first and eliding what still spills. */
void drawCell(QPainter *p, const QRect &box, const Result::Cell &cell, int px, bool bold,
              Qt::Alignment align = Qt::AlignCenter)
{
    if (cell.text.isEmpty() || box.width() <= 0)
        return;
    QFont f = Tarvola::font(px, bold);
    const int room = box.width() - 2;
    qreal w = QFontMetricsF(f).horizontalAdvance(cell.text);
    if (w > room && w > 0) {
        // The font shrinks in proportion, but not below 60 percent of px or 8 pixels. With px 20
        // and room 60, a text 75 wide goes to 16; one 150 wide would need 8, stops at 12 and is
        // elided.
        f.setPixelSize(qMax(8, qMax(int(px * 0.6), int(px * room / w))));
        w = QFontMetricsF(f).horizontalAdvance(cell.text);
    }
    p->setFont(f);
    p->setPen(cell.color);
    const QString shown =
        w > room ? QFontMetrics(f).elidedText(cell.text, Qt::ElideRight, room) : cell.text;
    p->drawText(box, int(align) | Qt::TextSingleLine, shown);
}

} // namespace

Result::Layout Result::layout(QSize size)
{
    const int pad = int(Tarvola::PADDING);
    Layout l;
    // What is left after the number column and two gaps is split in three. A width of 400 with
    // PADDING 4 gives columns of 105, starting at 75, 184 and 293.
    l.cw = qMax(0, (size.width() - TW - 2 * pad) / 3);
    l.ch = qMax(0, size.height() - 2 * pad);
    const int quarter = l.ch / 4;
    // The three lines fill three quarters of the row; they sit in its middle, not at its foot.
    const int top = (size.height() - 3 * quarter) / 2 - quarter;
    l.number = QRect(0, 0, TW, size.height());
    for (int i = 0; i < 3; ++i) {
        const int x = TW + i * (l.cw + pad);
        l.names[size_t(i)] = QRect(x, top + quarter, l.cw, quarter);
        l.bids[size_t(i)] = QRect(x, top + l.ch / 2, l.cw, quarter);
        l.trix[size_t(i)] = QRect(x, top + 3 * l.ch / 4, l.cw / 2, quarter);
        l.money[size_t(i)] = QRect(x + l.cw / 2, top + 3 * l.ch / 4, l.cw / 2, quarter);
    }
    return l;
}

void Result::Row::setData(const QVariant &record)
{
    _data = record;
    _complete = false;
    // Cells are emptied first, so a Row that is used again shows nothing of its previous record if
    // the new one is incomplete.
    _names = _bids = _trix = _money = {};
    const QVariantMap map = RowData::record(record);
    _number = QStringLiteral("#") + RowData::text(map.value(KEY_RID));
    std::array<QVariantList, 5> lists;
    const QString keys[5] = {KEY_ID, KEY_NAME, KEY_BID, KEY_TRIX, KEY_MONEY};
    for (int k = 0; k < 5; ++k) {
        const std::optional<QVariantList> l = RowData::list(map.value(keys[k]));
        // All five lists are checked before a cell is filled. Leaving here keeps the number but no
        // player cells, and paint() stops after the number.
        if (!l || l->size() != 3)
            return;
        lists[size_t(k)] = *l;
    }
    _complete = true;
    for (int i = 0; i < 3; ++i) {
        const QString id = RowData::text(lists[0].at(i));
        // The first two characters of the id select the colour; an id without a valid one gets the
        // theme's text colour.
        const QColor provider = Util::colorOf(id.left(2));
        _names[size_t(i)] = {RowData::text(lists[1].at(i)),
                             provider.isValid() ? provider : platform::Theme::TEXT};

        const QString bid = RowData::text(lists[2].at(i));
        _bids[size_t(i)] = {bid, app::SuitColors::markOf(bid).value_or(BLACK)};

        const QVariant &trix = lists[3].at(i);
        // Text that parses as a number counts as one, so both 5 and "5" show as [5]. Other text is
        // shown without brackets.
        if (const std::optional<double> n = RowData::number(trix))
            _trix[size_t(i)] = {QStringLiteral("[%1]").arg(RowData::numberText(*n)), BLACK};
        else
            _trix[size_t(i)] = {RowData::text(trix), BLACK};

        const QVariant &money = lists[4].at(i);
        // Zero counts as won: 0 gives a green 0$, and -5 a red -5$. An entry that is not a number
        // keeps its text, in blue.
        if (const std::optional<double> n = RowData::number(money))
            _money[size_t(i)] = {RowData::numberText(*n) + QLatin1Char('$'), *n >= 0 ? WON : LOST};
        else
            _money[size_t(i)] = {RowData::text(money), OTHER};
    }
}

void Result::Row::paint(QPainter *p, QSize size) const
{
    const Layout l = layout(size);
    // The cached pixmap must be opaque, so white covers the whole row before anything else is
    // drawn.
    p->fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p->fillRect(QRect(0, 0, size.width(), 1), LINE);
    p->setRenderHint(QPainter::TextAntialiasing);
    const int px = int(Tarvola::FONT_SIZE);
    drawCell(p, l.number.adjusted(2, 0, -2, 0), {_number, platform::Theme::MUTED}, px, true);
    if (!_complete)
        return;
    for (int i = 0; i < 3; ++i) {
        drawCell(p, l.names[size_t(i)], _names[size_t(i)], px, true);
        drawCell(p, l.bids[size_t(i)], _bids[size_t(i)], px, false);
        // Tricks and money lean towards each other, a pair under the bid.
        const int gap = int(Tarvola::PADDING) / 2;
        drawCell(p, l.trix[size_t(i)].adjusted(0, 0, -gap, 0), _trix[size_t(i)], px, false,
                 Qt::AlignRight | Qt::AlignVCenter);
        drawCell(p, l.money[size_t(i)].adjusted(gap, 0, 0, 0), _money[size_t(i)], px, false,
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
}

Result::Result(QObject *parent) : PixmapRow(parent) {}

Result *Result::attach(QListView *list)
{
    // The list is passed as parent, which makes it both the delegate's owner and the view whose
    // rows are repainted.
    auto *delegate = new Result(list);
    delegate->install(list);
    return delegate;
}

QString Result::recordKey(const QModelIndex &index) const
{
    const QVariantMap map = RowData::record(index);
    QVariantMap shown;
    // Only the displayed fields enter the key, so a change elsewhere in the record keeps the
    // pixmap. A field newly shown must be added here, or rows would keep an outdated picture. Both
    // maps sort their keys, so the order of insertion does not matter.
    for (const QString &k : {KEY_RID, KEY_ID, KEY_NAME, KEY_BID, KEY_TRIX, KEY_MONEY})
        shown.insert(k, map.value(k));
    return QStringLiteral("result\x1e") +
           QString::fromUtf8(
               QJsonDocument(QJsonObject::fromVariantMap(shown)).toJson(QJsonDocument::Compact));
}

// No dependencies are recorded, so arriving pictures and directory updates do not drop these rows;
// a new key, eviction or clearCache() does.
void Result::render(QPainter *painter, QSize size, const QModelIndex &index, Dependencies &) const
{
    Row row;
    row.setData(index.data(Qt::UserRole));
    row.paint(painter, size);
}

} // namespace tarvola::renderers
