// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace tarvola::screens {

/**
 * One device's pictures side by side: a row per language, a column per screen, each picture
 * scaled down to one height with its name under it.
 */
class ContactSheet
{
public:
    static constexpr int THUMB_HEIGHT = 400;

    void add(int row, const QString &caption, const QImage &picture);
    QImage render(const QString &title) const;

private:
    struct Cell
    {
        int row;
        QString caption;
        QImage thumb;
    };
    QList<Cell> _cells;
};

} // namespace tarvola::screens
