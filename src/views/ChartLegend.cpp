// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ChartLegend.h"

#include "ChartStyle.h"
#include "app/Tarvola.h"
#include "platform/Theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace tarvola::views {

using app::Tarvola;

// Paints coloured swatches with names in a grid of equal columns, filled row by row. columnsFor()
// turns a width into a column count from the widest entry; heightForWidth() and paintEvent() both
// use it, so the height asked of the layout fits the rows painted. The entries are the only data
// kept, and the sizes are worked out anew from them and the font.
ChartLegend::ChartLegend(QWidget *parent) : QWidget(parent)
{
    setFont(ChartStyle::font());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChartLegend::setEntries(const QList<QPair<QColor, QString>> &entries)
{
    // Stored first, because names() below reads it for the accessible name.
    _entries = entries;
    setAccessibleName(names().join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

void ChartLegend::setBeside(bool beside)
{
    // Minimum makes the hinted width, one column of entries, the least that the layout gives it
    // beside a chart.
    QSizePolicy policy(beside ? QSizePolicy::Minimum : QSizePolicy::Preferred,
                       beside ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    policy.setHeightForWidth(!beside);
    setSizePolicy(policy);
}

QStringList ChartLegend::names() const
{
    QStringList out;
    for (const auto &e : _entries)
        out << e.second;
    return out;
}

int ChartLegend::gap() const
{
    return qMax(4, int(Tarvola::FONT_SIZE) / 2);
}

int ChartLegend::swatch() const
{
    return qMax(10, QFontMetrics(font()).ascent());
}

int ChartLegend::rowHeight() const
{
    return QFontMetrics(font()).height() + gap() / 2;
}

// One width serves all entries, that of the longest name, so the swatches line up in columns.
int ChartLegend::entryWidth() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const auto &e : _entries)
        widest = qMax(widest, fm.horizontalAdvance(e.second));
    return swatch() + gap() / 2 + widest;
}

int ChartLegend::columnsFor(int width) const
{
    if (_entries.isEmpty())
        return 1;
    const int room = qMax(1, width - 2 * gap());
    // The last column needs no space after it, hence the 2 * gap() added to the room. With width
    // 320, gap 8 and entries 84 wide: (304 + 16) / (84 + 16) = 3 columns. The result is at least
    // 1, so callers may divide by it.
    const int fit = qMax(1, (room + 2 * gap()) / (entryWidth() + 2 * gap()));
    return int(qMin<qsizetype>(fit, _entries.size()));
}

int ChartLegend::heightForWidth(int width) const
{
    if (_entries.isEmpty())
        return 0;
    const int columns = columnsFor(width);
    // Rounds up, so a part-filled row counts: 7 entries in 3 columns take 3 rows.
    const int rows = int((_entries.size() + columns - 1) / columns);
    return rows * rowHeight() + gap();
}

QSize ChartLegend::sizeHint() const
{
    // As wide as one column of entries; a layout that gives more width gets more columns.
    const int w = entryWidth() + 2 * gap();
    return QSize(w, heightForWidth(width() > 0 ? width() : w));
}

QSize ChartLegend::minimumSizeHint() const
{
    // A least width of 0 keeps a long name from forcing the screen wider; the name is elided
    // instead.
    return QSize(0, heightForWidth(width() > 0 ? width() : sizeHint().width()));
}

void ChartLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The chart's own background, so that legend and chart read as one.
    p.fillRect(rect(), platform::Theme::BACKGROUND);
    if (_entries.isEmpty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int columns = columnsFor(width());
    const int columnWidth = (width() - 2 * gap()) / columns;
    const int s = swatch();
    // Given more height than the entries need (beside a chart), they sit in its middle.
    const int top = qMax(0, (height() - heightForWidth(width())) / 2);
    for (int i = 0; i < _entries.size(); ++i) {
        const int x = gap() + (i % columns) * columnWidth;
        const int y = top + gap() / 2 + (i / columns) * rowHeight();
        const QRect swatchRect(x, y + (fm.height() - s) / 2, s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(_entries[i].first);
        p.drawRoundedRect(swatchRect, 2, 2);
        p.setPen(platform::Theme::TEXT);
        const int textX = x + s + gap() / 2;
        const int room = columnWidth - (textX - x) - gap();
        // The text may run to the end of its column: a column of 101 with swatch 12 and gap 8
        // leaves 85 for the name.
        p.drawText(QRect(textX, y, room + gap(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(_entries[i].second, Qt::ElideRight, room + gap()));
    }
}

} // namespace tarvola::views
