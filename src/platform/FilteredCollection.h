// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QVector>

#include <functional>

namespace tarvola::platform {

/**
 * A list model over an underlying list with a filter function: the view shows, in order, the
 * entries that pass. Changes to single entries update the view in place (no reset), so large
 * lists stay smooth. Entries are handed to delegates under Qt::UserRole.
 */
class FilteredCollection : public QAbstractListModel
{
    Q_OBJECT
public:
    using Filter = std::function<bool(const QVariant &)>;
    using Label = std::function<QString(const QVariant &)>;

    explicit FilteredCollection(QObject *parent = nullptr);

    /** nullptr shows every entry. Re-applies the filter to the whole list. */
    void setFilter(Filter filter);
    void refilter();
    void setLabel(Label label) { _label = std::move(label); }
    /** What a screen reader says for an entry, where that differs from its label. */
    void setSpokenLabel(Label label) { _spokenLabel = std::move(label); }

    const QVector<QVariant> &source() const { return _source; }
    int sourceCount() const { return int(_source.size()); }
    void resetSource(QVector<QVariant> items);
    void appendSource(const QVariant &item);
    void insertSource(int index, const QVariant &item);
    void removeSource(int index);
    void replaceSource(int index, const QVariant &item);
    void clear() { resetSource({}); }

    /** The entry shown at a row of the view. */
    QVariant at(int row) const;
    int sourceIndex(int row) const;
    /** The row at which a source entry is shown, or -1 when it is filtered out. */
    int viewRow(int sourceIndex) const;
    int count() const { return int(_view.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    bool passes(const QVariant &item) const { return !_filter || _filter(item); }
    int lowerBound(int sourceIndex) const;

    QVector<QVariant> _source;
    QVector<int> _view; // source indices, ascending
    Filter _filter;
    Label _label;
    Label _spokenLabel;
};

} // namespace tarvola::platform
