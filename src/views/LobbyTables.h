// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

namespace tarvola::platform {
class FilteredCollection;
}

namespace tarvola::views {

/**
 * The lobby's tables as the server lists them ("games", "games+", "games-", "games*"): the list
 * model the lobby shows, each table found by its id, and the count of tables with a free seat
 * kept as the list changes, so that neither costs a walk over ten thousand tables. The game
 * screen owns it for its lifetime and only routes the server's messages to it.
 */
class LobbyTables : public QObject
{
    Q_OBJECT
public:
    explicit LobbyTables(QObject *parent = nullptr);

    /** The underlying list with the lobby's filter, which the lobby list shows. */
    platform::FilteredCollection *collection() const { return _games; }

    /** Replaces the list with the tables of a "games" object (id to the players seated). */
    void reset(const QJsonValue &tables);
    /** Adds the table of a "games+" object at the end; false when nothing changed. */
    bool add(const QJsonValue &table);
    /** Removes the table of a "games-" id; false when it is not listed. */
    bool remove(const QJsonValue &id);
    /** Changes the table of a "games*" object in place, or moves it to the end when the
     *  filter hides it; false when it is not listed. */
    bool replace(const QJsonValue &table);
    void clear();

    /** The position of a table in the underlying list, or -1. */
    int find(const QString &id) const;
    int total() const;
    int vacant() const { return _vacantCount; }
    int full() const { return total() - _vacantCount; }

    /** A table with a free seat, and one with all three taken. */
    static bool vacantGame(const QVariant &entry);
    static bool fullGame(const QVariant &entry);

private:
    void append(const QString &id, const QVariant &entry);
    void removeAt(int at);

    platform::FilteredCollection *_games = nullptr;
    QHash<QString, quint64> _gameSerial; // table id to the serial number it was listed with
    QVector<quint64> _serials;           // the serials of the underlying list, in its order
    quint64 _nextSerial = 0;
    int _vacantCount = 0; // tables of the underlying list with a free seat
};

} // namespace tarvola::views
