// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ProfileInnerClass0.h"

#include "app/Tarvola.h"
#include "platform/Theme.h"

#include <QHash>
#include <QListView>
#include <QPainter>

#include <algorithm>

namespace tarvola::views {

using app::Tarvola;
using platform::Theme;

// Draws the rows of the statistics menu in place of the list's own delegate. The constructor hooks
// the delegate into the list, sizeHint gives the list one row height, and paint then fills that
// height with the entry's picture, its label and a line along the bottom. Rasterised pictures stay
// in a cache shared by all instances, so repainting a row does not render its SVG again.
ProfileInnerClass0::ProfileInnerClass0(QListView *list) : QStyledItemDelegate(list)
{
    list->setItemDelegate(this);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The tallest of three limits wins: two table rows, two and a half font sizes, or the smallest
// control. With a font size of 20 the middle one is 40 + 10 = 50. The index plays no part, which
// uniform item sizes rely on.
QSize ProfileInnerClass0::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int f = int(Tarvola::FONT_SIZE);
    return {option.rect.width(),
            std::max({int(Tarvola::ROW_HEIGHT) * 2, f * 2 + f / 2, int(Tarvola::MIN_CONTROL)})};
}

void ProfileInnerClass0::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    static QHash<QString, QPixmap> pictures;
    const QVariantMap entry = index.data(Qt::UserRole).toMap();
    const QRect r = option.rect;
    const int pad = int(Tarvola::PADDING) * 2;
    const bool enabled = option.state & QStyle::State_Enabled;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(r, (option.state & QStyle::State_Selected) ? Theme::SELECTION : Qt::white);
    const int side = r.height() * 3 / 5;
    const QRect icon(r.left() + pad * 2, r.top() + (r.height() - side) / 2, side, side);
    const QString path = entry.value(QStringLiteral("icon")).toString();
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    // Size and pixel ratio belong to the key because the same picture looks different at each: a
    // row 100 high asks for side 60, and moving to a screen with ratio 2 must not reuse the ratio
    // 1 pixmap.
    const QString key = path + QString::number(side) + QLatin1Char('@') + QString::number(dpr);
    auto it = pictures.find(key);
    if (it == pictures.end())
        it = pictures.insert(key, Theme::svgIcon(path, side).pixmap(QSize(side, side), dpr));
    // Fades both picture and label of a disabled entry; opacity returns to 1 before the dividing
    // line, so that line looks the same under every row.
    if (!enabled)
        painter->setOpacity(0.4);
    painter->drawPixmap(icon, it.value());
    painter->setPen(Theme::TEXT);
    painter->setFont(Tarvola::font(int(Tarvola::FONT_SIZE)));
    const QRect text(icon.right() + pad * 2, r.top(), r.right() - icon.right() - pad * 3,
                     r.height());
    painter->drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(entry.value(QStringLiteral("label")).toString(),
                                          Qt::ElideRight, text.width()));
    painter->setOpacity(1);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Theme::ROW_LINE);
    painter->restore();
}

} // namespace tarvola::views
