// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "LobbyTables.h"

#include "platform/FilteredCollection.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>
#include <utility>

namespace tarvola::views {

namespace {
// Keeps the lobby's tables in a filtered collection, together with an index by id and a running
// count of vacant tables. Each server message is checked for its shape, looked up with find() and
// then applied through append(), removeAt() or an in-place change. _serials runs parallel to the
// underlying list and _gameSerial maps each id to its serial, so every change to the list must
// update both, and the vacancy count with them.
const QString KEY_ID = QStringLiteral("id");
const QString KEY_PLAYERS = QStringLiteral("players");

QVariant gameEntry(const QString &id, const QJsonArray &players)
{
    QStringList ids;
    ids.reserve(players.size());
    // A player that is not a string still takes up an entry, as an empty name, so the number of
    // seats taken stays right.
    for (const QJsonValue &p : players)
        ids << (p.isString() ? p.toString() : QString());
    return QVariantMap{{KEY_ID, id}, {KEY_PLAYERS, ids}};
}

QString gameId(const QVariant &entry)
{
    return entry.toMap().value(KEY_ID).toString();
}

/** The single entry of a "games+" or "games*" object: the last one read. */
std::optional<std::pair<QString, QJsonArray>> singleTable(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    if (o.isEmpty())
        return std::nullopt;
    // QJsonObject keeps its keys sorted, so of "12" and "7" the entry taken is "7".
    auto last = o.end();
    --last;
    if (!last.value().isArray())
        return std::nullopt;
    return std::make_pair(last.key(), last.value().toArray());
}
} // namespace

LobbyTables::LobbyTables(QObject *parent)
    : QObject(parent), _games(new platform::FilteredCollection(this))
{
    _games->setLabel([](const QVariant &e) -> QString {
        const QVariantMap m = e.toMap();
        return m.value(KEY_ID).toString() + QStringLiteral(": ") +
               m.value(KEY_PLAYERS).toStringList().join(QStringLiteral(", "));
    });
}

int LobbyTables::total() const
{
    return _games->sourceCount();
}

int LobbyTables::find(const QString &id) const
{
    // Tables enter the underlying list only at its end, so their serial numbers rise along
    // it: the position of an id is a binary search away. Ids are unique in the list, since
    // neither "games" nor "games+" can list a table twice.
    const auto it = _gameSerial.constFind(id);
    if (it == _gameSerial.constEnd())
        return -1;
    // With serials 4, 7 and 9, an id listed under 7 is found at position 1.
    const auto at = std::lower_bound(_serials.cbegin(), _serials.cend(), *it);
    return at != _serials.cend() && *at == *it ? int(at - _serials.cbegin()) : -1;
}

void LobbyTables::append(const QString &id, const QVariant &entry)
{
    // The index and the count change before the collection does, so code run by the collection's
    // change can already find the new table.
    _gameSerial.insert(id, _nextSerial);
    _serials.append(_nextSerial++);
    _vacantCount += vacantGame(entry) ? 1 : 0;
    _games->appendSource(entry);
}

void LobbyTables::removeAt(int at)
{
    // The count and the id are read from the stored entry, so both steps must come before
    // removeSource().
    _vacantCount -= vacantGame(_games->source().at(at)) ? 1 : 0;
    _gameSerial.remove(gameId(_games->source().at(at)));
    _serials.remove(at);
    _games->removeSource(at);
}

void LobbyTables::clear()
{
    _gameSerial.clear();
    _serials.clear();
    _vacantCount = 0;
    _games->clear();
}

void LobbyTables::reset(const QJsonValue &tables)
{
    QVector<QVariant> entries;
    // _nextSerial is not restarted; serials only need to rise along the list, not to begin at 0. A
    // value that is not an object leaves the list empty.
    _gameSerial.clear();
    _serials.clear();
    _vacantCount = 0;
    if (tables.isObject()) {
        const QJsonObject o = tables.toObject();
        entries.reserve(o.size());
        _serials.reserve(o.size());
        _gameSerial.reserve(o.size());
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it.value().isArray())
                continue;
            _gameSerial.insert(it.key(), _nextSerial);
            _serials.append(_nextSerial++);
            entries.append(gameEntry(it.key(), it.value().toArray()));
            _vacantCount += vacantGame(entries.last()) ? 1 : 0;
        }
    }
    // The entries go in as one reset instead of one append per table.
    _games->resetSource(std::move(entries));
}

bool LobbyTables::add(const QJsonValue &table)
{
    const auto entry = singleTable(table);
    // A table already listed is refused, since a second entry would break the rule of unique ids
    // that find() depends on.
    if (!entry || find(entry->first) >= 0)
        return false;
    append(entry->first, gameEntry(entry->first, entry->second));
    return true;
}

bool LobbyTables::remove(const QJsonValue &id)
{
    if (!id.isString())
        return false;
    const int at = find(id.toString());
    if (at < 0)
        return false;
    removeAt(at);
    return true;
}

bool LobbyTables::replace(const QJsonValue &table)
{
    const auto entry = singleTable(table);
    if (!entry)
        return false;
    const int at = find(entry->first);
    if (at < 0)
        return false;
    const QVariant fresh = gameEntry(entry->first, entry->second);
    if (_games->viewRow(at) >= 0) {
        // Adds the difference between new and old: going from two players to three gives 0 - 1 =
        // -1. It must run before replaceSource() overwrites the old entry. The table keeps its
        // position and therefore its serial.
        _vacantCount += (vacantGame(fresh) ? 1 : 0) - (vacantGame(_games->source().at(at)) ? 1 : 0);
        _games->replaceSource(at, fresh);
    } else {
        // A table hidden by the filter moves to the end and gets a new serial there; keeping the
        // old one would break the rising order that find() searches.
        removeAt(at);
        append(entry->first, fresh);
    }
    return true;
}

bool LobbyTables::vacantGame(const QVariant &entry)
{
    // An entry without a player list is neither vacant nor full, because an invalid QVariant does
    // not convert to a QStringList.
    const QVariant players = entry.toMap().value(KEY_PLAYERS);
    return players.canConvert<QStringList>() && players.toStringList().size() < 3;
}

bool LobbyTables::fullGame(const QVariant &entry)
{
    const QVariant players = entry.toMap().value(KEY_PLAYERS);
    return players.canConvert<QStringList>() && players.toStringList().size() == 3;
}

} // namespace tarvola::views
