// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>
#include <QVariantMap>

class QListView;

namespace tarvola::renderers {

/**
 * The row of the chat list: the line's label, wrapped over as many lines as it needs, at least
 * ROW_HEIGHT tall. In the lobby a line takes its sender's provider colour; at a table it is red
 * when it holds a red card or bid and black otherwise.
 *
 * Item layout: the model's Qt::UserRole value of each row is the chat line, a QVariantMap (or
 * QJsonObject) with "label" (the text shown) and "id" (the sender's player id, may be absent).
 * Without a record the row shows the item's Qt::DisplayRole text.
 *
 * Set up a list with MultiLine::attach(list). Taps are the screen's own business (the chat
 * hides on any tap); the delegate dispatches nothing.
 */
class MultiLine : public QStyledItemDelegate
{
    Q_OBJECT
public:
    /**
     * Whether the chat list is the lobby's. The game screen sets it on each change of its
     * state and then repaints the list (list->viewport()->update()); rows read it when drawn.
     */
    static bool IN_LOBBY;

    explicit MultiLine(QObject *parent = nullptr);

    /** Paints the list's rows with a new MultiLine delegate owned by the list. */
    static MultiLine *attach(QListView *list);

    /** The text a row shows. */
    static QString label(const QModelIndex &index);
    /** The colour of a chat line under the current IN_LOBBY. */
    static QColor colorOf(const QVariantMap &record);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /** Rows whose wrapped height is kept; the list lays every row out again on each change. */
    static constexpr int KEPT_HEIGHTS = 4096;
    /** How many wrapped texts this delegate has measured, the costly part of a layout pass. */
    qint64 measured() const { return _measured; }

private:
    // Wrapped heights by label, for one width and font size: measuring a wrapped text is the
    // costly part of a layout pass.
    mutable QHash<QString, int> _heights;
    mutable int _heightsWidth = -1;
    mutable int _heightsFont = -1;
    mutable qint64 _measured = 0;
};

} // namespace tarvola::renderers
