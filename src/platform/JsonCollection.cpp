// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "JsonCollection.h"

#include <QJsonObject>

namespace tarvola::platform {

// Narrows a JSON array to the rows a filter accepts: refresh() lists their positions in _view, and
// at() and data() go through that list to _source. Setting a source refreshes at once, whereas a
// new filter waits for the caller's refresh().
JsonCollection::JsonCollection(QObject *parent) : QAbstractListModel(parent) {}

void JsonCollection::setSource(const QJsonValue &rows)
{
    setSource(rows.isArray() ? rows.toArray() : QJsonArray());
}

void JsonCollection::setSource(const QJsonArray &rows)
{
    _source = rows;
    refresh();
}

void JsonCollection::refresh()
{
    beginResetModel();
    _view.clear();
    const int size = int(_source.size());
    _view.reserve(size);
    for (int i = 0; i < size; ++i) {
        // With rows A, B, C and a filter that rejects B, _view becomes [0, 2], so list row 1 is
        // source row 2.
        if (!_filter || _filter(_source.at(i)))
            _view.append(i);
    }
    endResetModel();
}

QJsonValue JsonCollection::at(int row) const
{
    if (row < 0 || row >= _view.size())
        return QJsonValue(QJsonValue::Undefined);
    return _source.at(_view.at(row));
}

int JsonCollection::sourceIndex(int row) const
{
    return row < 0 || row >= _view.size() ? -1 : _view.at(row);
}

int JsonCollection::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : int(_view.size());
}

QVariant JsonCollection::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _view.size())
        return {};
    const QJsonValue row = _source.at(_view.at(index.row()));
    switch (role) {
    case Qt::UserRole:
        // toVariant() would turn an object into a QVariantMap, so objects are passed on as
        // QJsonObject.
        if (row.isObject())
            return row.toObject();
        return row.toVariant();
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return _label ? QVariant(_label(row)) : QVariant();
    default:
        return {};
    }
}

} // namespace tarvola::platform
