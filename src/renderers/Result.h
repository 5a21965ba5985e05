// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "PixmapRow.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QVariant>

#include <array>

class QListView;

namespace tarvola::renderers {

/**
 * The row of the lists of finished deals (daily games, card history): the deal's number and,
 * for each of its three players, the name in the provider's colour, the bid, the tricks taken
 * and the money won or lost.
 *
 * Item layout: the model's Qt::UserRole value of each row is the deal row, a QVariantMap (or
 * QJsonObject) with "rid" (the deal's number) and the lists "id", "name", "bid", "trix" and
 * "money" of exactly three entries each; other fields of the deal row are left alone. A row
 * whose lists are missing or of another length shows only its number.
 *
 * Set up a list with Result::attach(list); the screen handles taps (QListView::clicked).
 */
class Result : public PixmapRow
{
    Q_OBJECT
public:
    /** Width of the deal-number column. */
    static constexpr int TW = 75;

    struct Cell
    {
        QString text;
        QColor color;
    };

    struct Layout
    {
        int cw = 0; ///< column width
        int ch = 0; ///< inner height
        QRect number;
        std::array<QRect, 3> names, bids, trix, money;
    };
    static Layout layout(QSize size);

    /** One deal row as the renderer shows it. */
    class Row
    {
    public:
        void setData(const QVariant &record);
        QVariant data() const { return _data; }

        QString number() const { return _number; }
        /** Whether the five lists were all there with three entries each. */
        bool complete() const { return _complete; }
        const Cell &name(int i) const { return _names[size_t(i)]; }
        const Cell &bid(int i) const { return _bids[size_t(i)]; }
        const Cell &trix(int i) const { return _trix[size_t(i)]; }
        const Cell &money(int i) const { return _money[size_t(i)]; }

        void paint(QPainter *painter, QSize size) const;

    private:
        QVariant _data;
        QString _number;
        bool _complete = false;
        std::array<Cell, 3> _names, _bids, _trix, _money;
    };

    explicit Result(QObject *parent = nullptr);

    /** Paints the list's rows with a new Result delegate owned by the list. */
    static Result *attach(QListView *list);

protected:
    QString recordKey(const QModelIndex &index) const override;
    void render(QPainter *painter, QSize size, const QModelIndex &index,
                Dependencies &deps) const override;
};

} // namespace tarvola::renderers
