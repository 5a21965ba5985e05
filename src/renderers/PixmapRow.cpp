// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "PixmapRow.h"

#include <QListView>

#include "app/Device.h"
#include "app/ImageCache.h"
#include "app/Tarvola.h"
#include "table/User.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace tarvola::renderers {

using app::Tarvola;

// Paints list rows through a cache of finished pixmaps. paint() builds a key from the subclass's
// recordKey(), the size and the pixel ratio; on a miss it calls render(), which also notes what
// the row depends on. When a picture arrives or the player directory changes, the handlers drop
// the entries those notes name, and repaintMissing() asks the view to paint the visible rows that
// are no longer cached. The stage size is static, so all these delegates share one row height.
QSize PixmapRow::_stage;

PixmapRow::PixmapRow(QObject *parent) : QStyledItemDelegate(parent)
{
    _cache.setMaxCost(CACHE_LIMIT);
    // A parent that is no item view leaves this null until setView(), install() or the first paint
    // supplies one.
    _view = qobject_cast<QAbstractItemView *>(parent);
    connect(&Tarvola::AVATAR_CACHE(), &app::ImageCache::imageLoaded, this,
            &PixmapRow::handleImageLoaded);
    connect(table::User::directory(), &table::UserDirectory::usersUpdated, this,
            &PixmapRow::handleUsersUpdated);
}

PixmapRow::~PixmapRow() = default;

QSize PixmapRow::stageSize()
{
    // A default QSize is -1 by -1 and counts as empty, so the device decides until a size with two
    // positive sides is set.
    if (!_stage.isEmpty())
        return _stage;
    const QSize device = app::Device::instance().screenSize();
    const double scale = Tarvola::SCALE > 0 ? Tarvola::SCALE : 1.0;
    // A 1080 by 1920 screen at SCALE 1.5 gives a stage of 720 by 1280, and rowHeight() then
    // returns 256.
    if (!device.isEmpty())
        return QSize(int(device.width() / scale), int(device.height() / scale));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(320, 480);
}

void PixmapRow::setStageSize(QSize size)
{
    // No list is laid out again by this. Pixmaps of the old row height stay cached, but they no
    // longer match because the size is in their key.
    _stage = size;
}

int PixmapRow::rowHeight()
{
    const QSize s = stageSize();
    return qMax(1, qMax(s.width(), s.height()) / 5);
}

QSize PixmapRow::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    return QSize(qMax(1, width), rowHeight());
}

QString PixmapRow::cacheKey(const QModelIndex &index, QSize size, qreal dpr) const
{
    return recordKey(index) +
           QStringLiteral("\x1f%1x%2@%3").arg(size.width()).arg(size.height()).arg(dpr);
}

bool PixmapRow::isCached(const QModelIndex &index, QSize size, qreal dpr) const
{
    return _cache.contains(cacheKey(index, size, dpr));
}

void PixmapRow::paint(QPainter *painter, const QStyleOptionViewItem &option,
                      const QModelIndex &index) const
{
    if (auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget)))
        _view = view;
    const QSize size = option.rect.size();
    if (size.isEmpty())
        return;
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString key = cacheKey(index, size, dpr);
    QPixmap pixmap;
    if (Entry *e = _cache.object(key)) {
        pixmap = e->pixmap;
    } else {
        ++_renders;
        auto entry = std::make_unique<Entry>();
        // The image is sized in device pixels: a 200 by 96 row at ratio 1.5 gets 300 by 144. Its
        // memory starts uninitialised, so render() has to cover the whole row.
        QImage img((QSizeF(size) * dpr).toSize(), QImage::Format_RGB32);
        img.setDevicePixelRatio(dpr);
        // render() paints every pixel of the row; only a fractional ratio can leave an edge.
        if (dpr != std::floor(dpr))
            img.fill(Qt::white);
        {
            // The inner block ends this painter before the image is moved into the pixmap.
            QPainter p(&img);
            render(&p, size, index, entry->deps);
        }
        entry->pixmap = QPixmap::fromImage(std::move(img));
        pixmap = entry->pixmap;
        // Four bytes per device pixel: an 800 by 200 row at ratio 1 costs 640000, so CACHE_LIMIT
        // holds 78 of them.
        const qsizetype cost = qMax<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * 4);
        // The cache takes ownership and deletes an entry at once if it costs more than the whole
        // limit, so the pixmap was copied out beforehand and the entry is not touched again.
        _cache.insert(key, entry.release(), cost);
    }
    painter->drawPixmap(option.rect.topLeft(), pixmap);
}

QString PixmapRow::usersState(const QStringList &) const
{
    return {};
}

void PixmapRow::clearCache()
{
    _cache.clear();
}

void PixmapRow::handleImageLoaded(const QString &key)
{
    bool dropped = false;
    // This list of keys is a copy, which allows entries to be removed during the loop.
    const QList<QString> keys = _cache.keys();
    for (const QString &k : keys) {
        const Entry *e = _cache.object(k);
        if (e && e->deps.images.contains(key)) {
            _cache.remove(k);
            dropped = true;
        }
    }
    if (dropped)
        repaintMissing();
}

void PixmapRow::handleUsersUpdated()
{
    bool dropped = false;
    const QList<QString> keys = _cache.keys();
    for (const QString &k : keys) {
        const Entry *e = _cache.object(k);
        // The stored text is compared with a fresh one, so a directory update that leaves a row's
        // players unchanged keeps its pixmap. Rows without player ids are skipped.
        if (e && !e->deps.userIds.isEmpty() && usersState(e->deps.userIds) != e->deps.users) {
            _cache.remove(k);
            dropped = true;
        }
    }
    if (dropped)
        repaintMissing();
}

void PixmapRow::repaintMissing()
{
    QAbstractItemView *view = _view;
    if (!view || !view->model() || !view->isVisible())
        return;
    const QWidget *vp = view->viewport();
    const qreal dpr = vp->devicePixelRatioF();
    // Starts at the row under the top left corner and walks down until a row begins below the
    // viewport, so the cost depends on the rows in sight and not on the model's length.
    QModelIndex index = view->indexAt(QPoint(1, 1));
    while (index.isValid()) {
        const QRect r = view->visualRect(index);
        if (r.top() >= vp->height())
            break;
        // The size and ratio must be those paint() will use, or a cached row would look missing.
        if (!_cache.contains(cacheKey(index, r.size(), dpr)))
            view->update(index);
        index = index.siblingAtRow(index.row() + 1);
    }
}

void PixmapRow::install(QListView *list)
{
    setView(list);
    list->setItemDelegate(this);
    list->setUniformItemSizes(true);
    // Rows are as wide as the list: a new width lays them out again.
    list->setResizeMode(QListView::Adjust);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

} // namespace tarvola::renderers
