// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TopInnerClass0.h"

#include "app/Tarvola.h"
#include "platform/Theme.h"

#include <QHash>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvola::views {

using app::Tarvola;
using platform::Theme;

namespace {

/** Pictures drawn from their SVG once per size; a paint only copies them. */
QPixmap svgPixmap(const QString &path, int side, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    // The key joins path, logical side and pixel ratio, for example ":/icons/gold.svg@48x2", so a
    // pixmap made for one screen density is not reused on another. Entries stay for the life of
    // the program.
    const QString key =
        path + QLatin1Char('@') + QString::number(side) + QLatin1Char('x') + QString::number(dpr);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    QPixmap pixmap = Theme::svgIcon(path, side).pixmap(QSize(side, side), dpr);
    cache.insert(key, pixmap);
    return pixmap;
}

// Both iconShown() and paint() build their request here, so they ask the cache for the same
// picture at the same size.
app::AvatarSource sourceOf(const QJsonObject &row)
{
    return Tarvola::avatarRequest(row.value(QLatin1String("avatar")).toString(),
                                  row.value(QLatin1String("female")).toBool(),
                                  int(Tarvola::AVATAR_WIDTH), int(Tarvola::AVATAR_HEIGHT));
}

} // namespace

TopInnerClass0::TopInnerClass0(IconFunc iconFunc, QListView *list)
    : QStyledItemDelegate(list), _iconFunc(std::move(iconFunc))
{
    list->setItemDelegate(this);
    // Uniform sizes let the view measure one row and use the result for the rest, which holds
    // because sizeHint() ignores its index.
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A picture that arrives repaints the rows on screen; rows off screen ask when shown.
    connect(&Tarvola::AVATAR_CACHE(), &app::ImageCache::imageLoaded, list->viewport(),
            qOverload<>(&QWidget::update));
}

TopInnerClass0::Medal TopInnerClass0::medalOf(const QJsonValue &medals)
{
    if (!medals.isDouble())
        return Medal::None;
    const double n = medals.toDouble();
    // Infinity equals its own floor, so it needs the separate finiteness test. A fraction such as
    // 12.5 fails because its floor is 12.
    if (!std::isfinite(n) || std::floor(n) != n)
        return Medal::None;
    // Thresholds run from the highest down, so the first match is the best medal: 100 gives Gold,
    // 99 Silver, 9 Bronze, and 0 or a negative number None.
    if (n >= 100)
        return Medal::Gold;
    if (n >= 10)
        return Medal::Silver;
    if (n >= 1)
        return Medal::Bronze;
    return Medal::None;
}

QString TopInnerClass0::medalPicture(Medal medal)
{
    switch (medal) {
    case Medal::Gold:
        return QStringLiteral(":/icons/gold.svg");
    case Medal::Silver:
        return QStringLiteral(":/icons/silver.svg");
    case Medal::Bronze:
        return QStringLiteral(":/icons/bronze.svg");
    case Medal::None:
        break;
    }
    return {};
}

// Makes the same choice as paint() without drawing, so a change to the picture rules has to be
// made in both. Without an icon function the result is empty.
QString TopInnerClass0::iconShown(const QJsonValue &row) const
{
    const app::AvatarSource source = sourceOf(row.toObject());
    if (!source.isDefault() && Tarvola::AVATAR_CACHE().contains(source.key()))
        return source.key();
    return _iconFunc ? _iconFunc(row) : QString();
}

QSize TopInnerClass0::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Two lines of text and a picture beside them.
    const int f = int(Tarvola::FONT_SIZE);
    // The tallest need wins: a ROW_HEIGHT of 20, a FONT_SIZE of 16 and a MIN_CONTROL of 44 would
    // give max(40, 48, 44) = 48.
    return {option.rect.width(),
            std::max({int(Tarvola::ROW_HEIGHT) * 2, f * 3, int(Tarvola::MIN_CONTROL)})};
}

void TopInnerClass0::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const QJsonObject row = index.data(Qt::UserRole).toJsonObject();
    const QRect r = option.rect;
    const int pad = int(Tarvola::PADDING) * 2;
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    // The view goes on to paint other rows with this painter, so the hints, pen, font and clip
    // changed below must be undone by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(r, (option.state & QStyle::State_Selected) ? Theme::SELECTION : Qt::white);

    // Picture: the player's own once loaded, the stock picture meanwhile.
    const int side = r.height() - 2 * pad;
    const QRect icon(r.left() + pad, r.top() + pad, side, side);
    QImage photo;
    const app::AvatarSource source = sourceOf(row);
    if (!source.isDefault())
        photo = Tarvola::AVATAR_CACHE().image(source);
    if (!photo.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(icon, side / 8.0, side / 8.0);
        painter->setClipPath(clip);
        // The photo is scaled in device pixels until it covers the square, then cropped around its
        // centre. A 100x200 photo for a 50 pixel square at ratio 2 stays 100x200, and the crop is
        // 100x100 starting at (0, 50).
        const QImage fitted = photo.scaled(icon.size() * dpr, Qt::KeepAspectRatioByExpanding,
                                           Qt::SmoothTransformation);
        const QRect crop((fitted.width() - icon.width() * dpr) / 2,
                         (fitted.height() - icon.height() * dpr) / 2, icon.width() * dpr,
                         icon.height() * dpr);
        painter->drawImage(icon, fitted, crop);
        // Without this the medal and the text would be cut to the picture's rounded square.
        painter->setClipping(false);
    } else if (_iconFunc) {
        painter->drawPixmap(icon, svgPixmap(_iconFunc(row), side, dpr));
    }

    // Medal at the end.
    const QString medal = medalPicture(medalOf(row.value(QLatin1String("medals"))));
    const int medalSide = r.height() / 2;
    // This is the right limit for the text; a medal moves it to its own left side less the
    // padding, so rows without one have more room for the label.
    int right = r.right() - pad;
    if (!medal.isEmpty()) {
        const QRect at(right - medalSide, r.top() + (r.height() - medalSide) / 2, medalSide,
                       medalSide);
        painter->drawPixmap(at, svgPixmap(medal, medalSide, dpr));
        right = at.left() - pad;
    }

    // Label over the city.
    const int left = icon.right() + pad * 2;
    const int f = int(Tarvola::FONT_SIZE);
    const QString city = row.value(QLatin1String("city")).toString();
    const QFont labelFont = Tarvola::font(f, true);
    const QFont cityFont = Tarvola::font(qMax(int(Tarvola::MIN_TEXT), f * 4 / 5));
    // In a very narrow row left can pass right, and the width is then held at 0 instead of going
    // negative.
    const QRect text(left, r.top() + pad, qMax(0, right - left), r.height() - 2 * pad);
    const QString label = index.data(Qt::DisplayRole).toString();
    painter->setPen(Theme::TEXT);
    painter->setFont(labelFont);
    // A label alone is centred over the full height. With a city, a text height of 40 gives the
    // label the upper 20 pixels, aligned to their bottom, and the city starts 22 pixels down.
    const QRect labelRect = city.isEmpty() ? text : text.adjusted(0, 0, 0, -text.height() / 2);
    painter->drawText(labelRect,
                      Qt::AlignLeft | (city.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom),
                      QFontMetrics(labelFont).elidedText(label, Qt::ElideRight, text.width()));
    if (!city.isEmpty()) {
        painter->setPen(Theme::MUTED);
        painter->setFont(cityFont);
        painter->drawText(text.adjusted(0, text.height() / 2 + 2, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop,
                          QFontMetrics(cityFont).elidedText(city, Qt::ElideRight, text.width()));
    }
    // QRect::bottom() is the last pixel row inside the rectangle, so the line stays within this
    // item.
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Theme::ROW_LINE);
    painter->restore();
}

} // namespace tarvola::views
