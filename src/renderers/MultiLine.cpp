// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MultiLine.h"

#include "RowData.h"

#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/Theme.h"

#include <QAbstractItemView>
#include <QListView>
#include <QPainter>

namespace tarvola::renderers {

using app::Tarvola;
using app::Util;

// Lays out and paints word-wrapped text rows for a list view. The view asks sizeHint() for a
// height, which wraps the label at the viewport's width and keeps the result by text; paint() then
// draws the same label with the same font, flags and side inset, so the two must change together.
// The colour is picked at paint time from the shared static IN_LOBBY, so setting that flag
// repaints nothing by itself.
bool MultiLine::IN_LOBBY = false;

namespace {

const QString KEY_LABEL = QStringLiteral("label");
const QString KEY_ID = QStringLiteral("id");
constexpr int FLAGS = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

int inset()
{
    return 2 * int(Tarvola::PADDING);
}

QFont lineFont()
{
    return Tarvola::font(int(Tarvola::FONT_SIZE));
}

} // namespace

MultiLine::MultiLine(QObject *parent) : QStyledItemDelegate(parent) {}

MultiLine *MultiLine::attach(QListView *list)
{
    auto *delegate = new MultiLine(list);
    list->setItemDelegate(delegate);
    // Wrapped rows change height with the list's width.
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(false);
    list->setWordWrap(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return delegate;
}

QString MultiLine::label(const QModelIndex &index)
{
    const QVariantMap record = RowData::record(index);
    if (record.contains(KEY_LABEL))
        return RowData::text(record.value(KEY_LABEL));
    return index.data(Qt::DisplayRole).toString();
}

QColor MultiLine::colorOf(const QVariantMap &record)
{
    if (IN_LOBBY) {
        QString id = RowData::text(record.value(KEY_ID));
        // An absent id reads as empty text, and such a line takes the colour looked up for DE.
        if (id.isEmpty())
            id = QStringLiteral("DE");
        const QColor c = Util::colorOf(id);
        return c.isValid() ? c : QColor(Qt::black);
    }
    return app::SuitColors::textColor(RowData::text(record.value(KEY_LABEL)));
}

QSize MultiLine::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    width = qMax(1, width);
    const QFont font = lineFont();
    // Kept heights hold for one width and one font size, so a change in either empties the table.
    // A full table is emptied as well, which bounds its memory.
    if (width != _heightsWidth || font.pixelSize() != _heightsFont ||
        _heights.size() >= KEPT_HEIGHTS) {
        _heights.clear();
        _heightsWidth = width;
        _heightsFont = font.pixelSize();
    }
    const QString text = label(index);
    auto at = _heights.constFind(text);
    if (at == _heights.cend()) {
        const QFontMetrics fm(font);
        // The box is 1 << 20 high so that only its width limits the text. If PADDING were 4,
        // inset() would be 8 and a 300 wide list would wrap at 284.
        const QRect box =
            fm.boundingRect(QRect(0, 0, qMax(1, width - 2 * inset()), 1 << 20), FLAGS, text);
        at = _heights.insert(text, box.height());
        ++_measured;
    }
    const int height = qMax(int(Tarvola::ROW_HEIGHT), *at + 2 * int(Tarvola::PADDING));
    return QSize(width, height);
}

void MultiLine::paint(QPainter *painter, const QStyleOptionViewItem &option,
                      const QModelIndex &index) const
{
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, Qt::white);
    painter->fillRect(QRect(r.left() + inset(), r.bottom(), r.width() - 2 * inset(), 1),
                      platform::Theme::ROW_LINE);
    QVariantMap record = RowData::record(index);
    const QString text = label(index);
    // The text may have come from the display role, so it is put into this copy of the record for
    // colorOf(), which sees nothing else.
    record.insert(KEY_LABEL, text);
    painter->setFont(lineFont());
    painter->setPen(colorOf(record));
    painter->drawText(r.adjusted(inset(), 0, -inset(), 0), FLAGS, text);
    painter->restore();
}

} // namespace tarvola::renderers
