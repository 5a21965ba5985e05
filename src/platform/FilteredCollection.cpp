// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FilteredCollection.h"

#include <algorithm>

namespace tarvola::platform {

// Keeps the full list in _source and, in _view, the indices of the entries that pass the filter; a
// row is a position in _view. That list stays in ascending order, which lets lowerBound search it
// by halves. Changes to single entries correct the indices in place and announce only the rows
// affected, while a new filter or a new list goes through refilter, which rebuilds it.
FilteredCollection::FilteredCollection(QObject *parent) : QAbstractListModel(parent) {}

void FilteredCollection::setFilter(Filter filter)
{
    _filter = std::move(filter);
    refilter();
}

void FilteredCollection::refilter()
{
    beginResetModel();
    _view.clear();
    _view.reserve(_source.size());
    for (int i = 0; i < _source.size(); ++i)
        if (passes(_source.at(i)))
            _view.append(i);
    endResetModel();
}

void FilteredCollection::resetSource(QVector<QVariant> items)
{
    _source = std::move(items);
    refilter();
}

int FilteredCollection::lowerBound(int sourceIndex) const
{
    // The first row whose index is not below the one given: in a view of 1, 4, 6, index 4 gives 1,
    // index 5 gives 2 and index 7 gives 3, the row count. Callers check for that end before
    // reading.
    return int(std::lower_bound(_view.begin(), _view.end(), sourceIndex) - _view.begin());
}

void FilteredCollection::appendSource(const QVariant &item)
{
    _source.append(item);
    if (passes(item)) {
        const int row = int(_view.size());
        beginInsertRows({}, row, row);
        // The new index is the highest so far, so appending keeps the order.
        _view.append(int(_source.size()) - 1);
        endInsertRows();
    }
}

void FilteredCollection::insertSource(int index, const QVariant &item)
{
    index = qBound(0, index, int(_source.size()));
    _source.insert(index, item);
    const int pos = lowerBound(index);
    // Entries from index on have moved up by one, shown or not. With a view of 0, 2, 5, inserting
    // at 2 gives 0, 3, 6, and then 0, 2, 3, 6 if the new entry passes.
    for (int i = pos; i < _view.size(); ++i)
        ++_view[i];
    if (passes(item)) {
        beginInsertRows({}, pos, pos);
        _view.insert(pos, index);
        endInsertRows();
    }
}

void FilteredCollection::removeSource(int index)
{
    if (index < 0 || index >= _source.size())
        return;
    int pos = lowerBound(index);
    if (pos < _view.size() && _view.at(pos) == index) {
        beginRemoveRows({}, pos, pos);
        _view.remove(pos);
        _source.remove(index);
        // Later entries have moved down by one: removing 2 from a view of 0, 2, 5 leaves 0, 4.
        for (int i = pos; i < _view.size(); ++i)
            --_view[i];
        endRemoveRows();
        return;
    }
    // A hidden entry changes no row, so nothing is announced, but the indices behind it must still
    // drop.
    _source.remove(index);
    for (int i = pos; i < _view.size(); ++i)
        --_view[i];
}

void FilteredCollection::replaceSource(int index, const QVariant &item)
{
    if (index < 0 || index >= _source.size())
        return;
    const int pos = lowerBound(index);
    // Both the old and the new state count, as a replacement can make an entry appear or vanish.
    // pos serves either way: it is the entry's row, or the row where it would go.
    const bool shown = pos < _view.size() && _view.at(pos) == index;
    const bool show = passes(item);
    if (shown && show) {
        _source[index] = item;
        const QModelIndex mi = createIndex(pos, 0);
        Q_EMIT dataChanged(mi, mi);
    } else if (shown) {
        beginRemoveRows({}, pos, pos);
        _source[index] = item;
        _view.remove(pos);
        endRemoveRows();
    } else if (show) {
        beginInsertRows({}, pos, pos);
        _source[index] = item;
        _view.insert(pos, index);
        endInsertRows();
    } else {
        _source[index] = item;
    }
}

QVariant FilteredCollection::at(int row) const
{
    return row >= 0 && row < _view.size() ? _source.at(_view.at(row)) : QVariant();
}

int FilteredCollection::sourceIndex(int row) const
{
    return row >= 0 && row < _view.size() ? _view.at(row) : -1;
}

int FilteredCollection::viewRow(int sourceIndex) const
{
    const int pos = lowerBound(sourceIndex);
    return pos < _view.size() && _view.at(pos) == sourceIndex ? pos : -1;
}

int FilteredCollection::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so an entry has no children.
    return parent.isValid() ? 0 : int(_view.size());
}

QVariant FilteredCollection::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _view.size())
        return {};
    const QVariant &item = _source.at(_view.at(index.row()));
    switch (role) {
    case Qt::UserRole:
        return item;
    case Qt::AccessibleTextRole:
        if (_spokenLabel)
            return _spokenLabel(item);
        // Without a spoken label, a screen reader gets the displayed text.
        [[fallthrough]];
    case Qt::DisplayRole:
        return _label ? _label(item) : item.toString();
    default:
        return {};
    }
}

} // namespace tarvola::platform
