// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace tarvola::app {

/**
 * The one way to turn an SVG of the program's pictures into a pixmap of a size. Each picture is
 * drawn once per size and device pixel ratio into the shared, bounded QPixmapCache, so a paint
 * costs a lookup, never a parse; sizes that are no longer drawn (an old orientation) age out
 * with the cache.
 */
class SvgPixmap
{
public:
    /**
     * The picture scaled to fit `size` (logical pixels) with its aspect ratio kept, centred on a
     * transparent pixmap of that size at `dpr`; a null pixmap for an empty size or a file that
     * is not a picture.
     */
    static QPixmap get(const QString &path, QSize size, qreal dpr = 1.0);
    /** How many times a picture was drawn from its SVG, to see that paints reuse the cache. */
    static qint64 renders();
};

} // namespace tarvola::app
