// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CardPixmaps.h"

#include "app/SuitColors.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace tarvola::table {

namespace {

// The pictures of one device size, keyed by picture name and filled one by one as pixmap() is
// asked for them.
struct SizeEntry
{
    QSize size;
    QHash<QString, QPixmap> pixmaps;
};

struct Store
{
    // Parsed SVGs do not depend on size, so one renderer serves every kept size and outlives the
    // dropping of any of them.
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    QList<SizeEntry> sizes; // most recently used first
    int renders = 0;
    // The palette the kept renderers and pictures were made with; followPalette() compares the
    // current one against it.
    app::SuitColors::Palette palette = app::SuitColors::Palette::Two;
};

Store &store()
{
    static Store s;
    return s;
}

/** The picture's SVG, its suit's ink in the colour the palette gives that suit. */
QByteArray svgOf(const QString &name, app::SuitColors::Palette palette)
{
    using app::SuitColors;
    QFile file(QStringLiteral(":/cards/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    const std::pair<const char *, SuitColors::Suit> suits[] = {
        {"spades_", SuitColors::Suit::Spades},
        {"clubs_", SuitColors::Suit::Clubs},
        {"diamonds_", SuitColors::Suit::Diamonds},
        {"hearts_", SuitColors::Suit::Hearts}};
    for (const auto &[prefix, suit] : suits) {
        if (!name.startsWith(QLatin1String(prefix)))
            continue;
        const QColor ink = SuitColors::color(suit, palette);
        // A colour equal to the one palette Two gives leaves the SVG as read. A name with none of
        // the four prefixes, such as "unknown", is never recoloured.
        if (ink != SuitColors::color(suit, SuitColors::Palette::Two))
            svg.replace(SuitColors::artInk(suit).toLatin1(), ink.name().toUpper().toLatin1());
    }
    return svg;
}

QSvgRenderer *renderer(const QString &name)
{
    Store &s = store();
    auto it = s.renderers.find(name);
    if (it == s.renderers.end())
        it = s.renderers.insert(name, std::make_shared<QSvgRenderer>(svgOf(name, s.palette)));
    return it->get();
}

/** A change of palette makes every kept picture stale. */
void followPalette()
{
    Store &s = store();
    const app::SuitColors::Palette now = app::SuitColors::palette();
    if (now == s.palette)
        return;
    s.palette = now;
    s.renderers.clear();
    s.sizes.clear();
}

// Finds or makes the entry for a size and moves it to the front. The reference points into the
// list, so it holds only until the list next changes.
SizeEntry &entryFor(QSize size)
{
    Store &s = store();
    for (qsizetype i = 0; i < s.sizes.size(); ++i) {
        if (s.sizes[i].size == size) {
            if (i > 0)
                s.sizes.move(i, 0);
            return s.sizes.first();
        }
    }
    // Dropping before prepending keeps the list within the limit: with four sizes kept, a fifth
    // pushes out the one at the back.
    if (s.sizes.size() >= CardPixmaps::KEPT_SIZES)
        s.sizes.removeLast();
    s.sizes.prepend(SizeEntry{size, {}});
    return s.sizes.first();
}

} // namespace

const QStringList &CardPixmaps::names()
{
    static const QStringList all = [] {
        QStringList n;
        for (const char *suit : {"spades", "diamonds", "clubs", "hearts"})
            for (const char *rank : {"7", "8", "9", "10", "J", "Q", "K", "A"})
                n << QStringLiteral("%1_%2").arg(QLatin1String(suit), QLatin1String(rank));
        n << QStringLiteral("unknown");
        return n;
    }();
    return all;
}

QPixmap CardPixmaps::pixmap(const QString &name, QSize devicePixels)
{
    // Returning before the cache is touched keeps a size without area from pushing out a useful
    // one.
    if (devicePixels.isEmpty())
        return {};
    // This must come before entryFor(), since a palette change clears the list that the reference
    // below points into.
    followPalette();
    SizeEntry &entry = entryFor(devicePixels);
    auto it = entry.pixmaps.constFind(name);
    if (it != entry.pixmaps.constEnd())
        return *it;
    QImage img(devicePixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is moved into the pixmap.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer(name)->render(&p, QRectF(QPointF(0, 0), QSizeF(devicePixels)));
    }
    ++store().renders;
    QPixmap pm = QPixmap::fromImage(std::move(img));
    entry.pixmaps.insert(name, pm);
    return pm;
}

// All names share one size, so warming takes up a single place in the list, and pictures already
// kept are not rendered again.
void CardPixmaps::warm(QSize devicePixels)
{
    for (const QString &name : names())
        pixmap(name, devicePixels);
}

int CardPixmaps::renders()
{
    return store().renders;
}

void CardPixmaps::clear()
{
    // The renderers stay, so the next request draws again without reading the SVG anew; the render
    // count also runs on.
    store().sizes.clear();
}

} // namespace tarvola::table
