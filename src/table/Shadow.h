// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>

class QPainter;

namespace tarvola::table {

/**
 * The one drop shadow of the table's design (Util::SHADOW), under the speech bubbles and the
 * seats alike. Each box size, corner radius and pixel ratio is blurred once and kept in the
 * pixmap cache; along a long side only the ends are blurred and the flat middle is stretched,
 * so a shadow as wide as the table costs what one of a few words does.
 */
class Shadow
{
public:
    /** How far the shadow reaches beyond its box on each side, before its offset. */
    static qreal spread();
    /** Paints the shadow of a box with corners of the given radius, at a device scale. */
    static void draw(QPainter *p, const QRectF &box, qreal radius, qreal scale);
};

} // namespace tarvola::table
