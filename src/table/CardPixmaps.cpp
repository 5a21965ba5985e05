// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CardPixmaps.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace tarvola::table {

namespace {

struct SizeEntry
{
    QSize size;
    QHash<QString, QPixmap> pixmaps;
};

struct Store
{
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    QList<SizeEntry> sizes; // most recently used first
    int renders = 0;
};

Store &store()
{
    static Store s;
    return s;
}

QSvgRenderer *renderer(const QString &name)
{
    Store &s = store();
    auto it = s.renderers.find(name);
    if (it == s.renderers.end())
        it = s.renderers.insert(
            name, std::make_shared<QSvgRenderer>(QStringLiteral(":/cards/%1.svg").arg(name)));
    return it->get();
}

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
    if (devicePixels.isEmpty())
        return {};
    SizeEntry &entry = entryFor(devicePixels);
    auto it = entry.pixmaps.constFind(name);
    if (it != entry.pixmaps.constEnd())
        return *it;
    QImage img(devicePixels, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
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
    store().sizes.clear();
}

} // namespace tarvola::table
