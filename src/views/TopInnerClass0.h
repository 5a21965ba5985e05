// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonValue>
#include <QStyledItemDelegate>

#include <functional>

class QListView;

namespace tarvola::views {

/**
 * The leaderboard's row: the player's picture, the label (rank and name, the model's
 * Qt::DisplayRole), the city as a second line, and the medal at the end. The picture is the
 * row's `avatar` once it has loaded, and until then the stock picture that the screen's icon
 * function chooses. Item layout: the model's Qt::UserRole value is the leaderboard row as a
 * QJsonObject. Owned by the list it paints.
 */
class TopInnerClass0 : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Medal { None, Bronze, Silver, Gold };
    using IconFunc = std::function<QString(const QJsonValue &)>;

    explicit TopInnerClass0(IconFunc iconFunc, QListView *list);

    /** The medal of a `medals` value: only a JSON number with a whole value counts. */
    static Medal medalOf(const QJsonValue &medals);
    /** The picture of a medal; empty for none. */
    static QString medalPicture(Medal medal);
    /** What the row's icon shows now: the loaded picture's key, else the stock picture. */
    QString iconShown(const QJsonValue &row) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    IconFunc _iconFunc;
};

} // namespace tarvola::views
