// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tarvola::table {

/**
 * Card pictures rendered from their SVG once per device size and kept, so drawing a card is a
 * blit. A few sizes are kept (the table's scale and the enlarged card while it is held); the
 * least recently used size is dropped first.
 */
class CardPixmaps
{
public:
    static constexpr int KEPT_SIZES = 4;

    /** The 33 picture names: the 32 faces, then "unknown". */
    static const QStringList &names();
    /** The picture at exactly this many device pixels, rendered on first use. */
    static QPixmap pixmap(const QString &name, QSize devicePixels);
    /** Renders every picture at this size ahead of the first frame that needs it. */
    static void warm(QSize devicePixels);
    /** How many SVG renders were made so far. */
    static int renders();
    static void clear();
};

} // namespace tarvola::table
