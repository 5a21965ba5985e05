// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemView>
#include <QCache>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QStyledItemDelegate>

class QListView;

namespace tarvola::renderers {

/**
 * Base of the opaque list rows (lobby tables, finished deals): a row is drawn once into a
 * pixmap and every later paint copies it, so scrolling a long list never redraws its vector
 * content. A row's pixmap is keyed by its record, its size and the pixel ratio; it is drawn
 * again only when one of those changes, when a picture it waits for arrives, or when the
 * player directory changes what it shows. Only the rows on screen that are affected repaint.
 * Rows are as wide as their list and a fifth of the stage's longer side tall.
 */
class PixmapRow : public QStyledItemDelegate
{
    Q_OBJECT
public:
    /** Decoded row pixels kept, in bytes; the least recently shown rows go first. */
    static constexpr qsizetype CACHE_LIMIT = 48 * 1024 * 1024;

    explicit PixmapRow(QObject *parent = nullptr);
    ~PixmapRow() override;

    /** The stage in application units; by default the device's screen divided by SCALE. */
    static QSize stageSize();
    /** Overrides the stage (an empty size returns to the device's). */
    static void setStageSize(QSize size);
    /** A fifth of the stage's longer side, cut to a whole number. */
    static int rowHeight();

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /** How many rows were drawn anew so far (the cache's misses). */
    int renderCount() const { return _renders; }
    int cachedRows() const { return int(_cache.size()); }
    void clearCache();
    /** Whether the row at the index, at the given size and pixel ratio, is in the cache. */
    bool isCached(const QModelIndex &index, QSize size, qreal dpr = 1) const;

    /** The list whose rows this delegate paints; the affected rows are repainted there. */
    void setView(QAbstractItemView *view) { _view = view; }
    /** Makes this delegate the list's renderer: uniform rows as wide as the list, smooth scrolling.
     */
    void install(QListView *list);
    QAbstractItemView *view() const { return _view; }

protected:
    /** What a drawn row waits for or depends on, filled in by render(). */
    struct Dependencies
    {
        /** Avatar-cache keys of pictures that were not there yet. */
        QSet<QString> images;
        /** The directory's state for the row's players, as usersState() gives it. */
        QString users;
        QStringList userIds;
    };

    /** A text that changes exactly when the row's content does (not its size). */
    virtual QString recordKey(const QModelIndex &index) const = 0;
    /** Draws the whole row, opaque, into a painter of the given logical size. */
    virtual void render(QPainter *painter, QSize size, const QModelIndex &index,
                        Dependencies &deps) const = 0;
    /** The directory's state for some players; rows whose state changed are drawn again. */
    virtual QString usersState(const QStringList &ids) const;

    /** Drops cached rows that waited for this picture and repaints them. */
    void handleImageLoaded(const QString &key);
    /** Drops cached rows whose players' directory records changed and repaints them. */
    void handleUsersUpdated();

private:
    struct Entry
    {
        QPixmap pixmap;
        Dependencies deps;
    };

    QString cacheKey(const QModelIndex &index, QSize size, qreal dpr) const;
    void repaintMissing();

    mutable QCache<QString, Entry> _cache;
    mutable QPointer<QAbstractItemView> _view;
    mutable int _renders = 0;
    static QSize _stage;
};

} // namespace tarvola::renderers
