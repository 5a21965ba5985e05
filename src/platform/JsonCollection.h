// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonValue>
#include <QVector>

#include <functional>

namespace tarvola::platform {

/**
 * A list model over the rows of a site reply as they came: it keeps the reply's QJsonArray
 * (shared, never copied row by row) and the positions of the rows that pass a filter function.
 * A row is handed to delegates under Qt::UserRole as the QJsonObject (or other value) of the
 * array, and under Qt::DisplayRole as the label function's text. Owned by the screen that
 * shows the list; refreshing is explicit (refresh()), as a search or a tick box asks for it.
 */
class JsonCollection : public QAbstractListModel
{
    Q_OBJECT
public:
    using Filter = std::function<bool(const QJsonValue &)>;
    using Label = std::function<QString(const QJsonValue &)>;

    explicit JsonCollection(QObject *parent = nullptr);

    /** The rows to show; a value that is not an array gives no rows. Refreshes. */
    void setSource(const QJsonValue &rows);
    void setSource(const QJsonArray &rows);
    const QJsonArray &source() const { return _source; }

    /** An empty function shows every row. Takes effect at the next refresh(). */
    void setFilter(Filter filter) { _filter = std::move(filter); }
    bool hasFilter() const { return bool(_filter); }
    void setLabel(Label label) { _label = std::move(label); }

    /** Shows, in the order of the source, the rows that pass the filter. */
    void refresh();

    /** The row shown at a position of the list; undefined outside it. */
    QJsonValue at(int row) const;
    /** The source position of a row of the list; -1 outside it. */
    int sourceIndex(int row) const;
    int count() const { return int(_view.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QJsonArray _source;
    QVector<int> _view; // source positions, ascending
    Filter _filter;
    Label _label;
};

} // namespace tarvola::platform
