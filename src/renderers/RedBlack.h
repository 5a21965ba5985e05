// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>

class QListView;

namespace tarvola::renderers {

/**
 * The row of the list of choices (bids and actions): its label centred, red when it holds a
 * red card or bid and black otherwise, at least ROW_HEIGHT tall. A tap on a row whose choice
 * has an event makes the list dispatch that action.
 *
 * Item layout: the model's Qt::UserRole value of each row is the choice, a QVariantMap (or
 * QJsonObject) with "label" (the text shown), "event" (the action's name, may be absent) and
 * "arg" (its argument, may be absent). Without a record the row shows the item's
 * Qt::DisplayRole text and does nothing when tapped.
 *
 * Set up a list with RedBlack::attach(list): it installs the delegate and the tap.
 */
class RedBlack : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RedBlack(QObject *parent = nullptr);

    /**
     * Paints the list's rows with a new RedBlack delegate (owned by the list) and makes a tap
     * on a row with an event dispatch TarvEvent(ACTION, event, arg, bubbling) on the list.
     */
    static RedBlack *attach(QListView *list);
    /**
     * Chooses a row as a tap on it does; false when the row is missing or has no event. With
     * the list's keyboard focus, digit 1 to 9 chooses that row and Enter the current one.
     */
    static bool choose(QListView *list, int row);
    /** The row a digit key chooses (1 is the first), or -1 for another key. */
    static int digitRow(int key);

    static QString label(const QModelIndex &index);
    /** The colour of the card or bid the label holds (red or black, or one of four). */
    static QColor colorOf(const QString &label);
    /** The choice's event and argument; no event means the row does nothing when tapped. */
    static std::optional<QString> event(const QModelIndex &index);
    static std::optional<QString> arg(const QModelIndex &index);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tarvola::renderers
