// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

class QListView;

namespace tarvola::views {

/**
 * A row of the profile's statistics menu: the entry's picture and its label. Item layout: the
 * model's Qt::UserRole value is the entry, a QVariantMap with "icon" (a picture resource),
 * "view" (the screen it opens) and "label" (the text shown). Owned by the list it paints.
 */
class ProfileInnerClass0 : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ProfileInnerClass0(QListView *list);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tarvola::views
