// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ContactSheet.h"

#include <QPainter>

#include <algorithm>

namespace tarvola::screens {

namespace {
// Collects scaled pictures in numbered rows and paints them with captions on one sheet under a
// title. add() fixes each thumbnail's size, and render() first measures the rows, then places the
// cells with the same spacing, so the two loops must change together.
constexpr int GAP = 16;
constexpr int CAPTION = 28;
constexpr int TITLE = 44;
} // namespace

void ContactSheet::add(int row, const QString &caption, const QImage &picture)
{
    QImage thumb = picture.scaledToHeight(THUMB_HEIGHT, Qt::SmoothTransformation);
    // Scaling keeps the picture's pixel ratio. Above 1 it would be drawn smaller than the pixel
    // width the layout counts on.
    thumb.setDevicePixelRatio(1);
    _cells.append({row, caption, thumb});
}

QImage ContactSheet::render(const QString &title) const
{
    int rows = 0;
    QList<int> widths; // per row
    for (const Cell &c : _cells) {
        rows = std::max(rows, c.row + 1);
        // Rows may be skipped or come out of order; a row without cells stays as an empty band.
        while (widths.size() < rows)
            widths << GAP;
        // Thumbnails 200 and 300 wide give 16 + 216 + 316 = 548, drawn at x 16 and 232.
        widths[c.row] += c.thumb.width() + GAP;
    }
    const int width =
        std::max(400, widths.isEmpty() ? 0 : *std::max_element(widths.begin(), widths.end()));
    const int height = TITLE + rows * (THUMB_HEIGHT + CAPTION + GAP) + GAP;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x3A3A3A));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(GAP, 0, width - 2 * GAP, TITLE), Qt::AlignVCenter | Qt::AlignLeft, title);
    f.setPixelSize(18);
    f.setBold(false);
    p.setFont(f);
    QList<int> x(rows, GAP);
    for (const Cell &c : _cells) {
        const int y = TITLE + c.row * (THUMB_HEIGHT + CAPTION + GAP);
        p.drawImage(x[c.row], y, c.thumb);
        p.drawText(QRect(x[c.row], y + THUMB_HEIGHT, c.thumb.width(), CAPTION), Qt::AlignCenter,
                   c.caption);
        x[c.row] += c.thumb.width() + GAP;
    }
    return sheet;
}

} // namespace tarvola::screens
