// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DealArchive.h"
#include "Settings.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarvola::devserver {

class Connection;
class History;
class Players;
class TableHost;

/**
 * The lobby and its tables. Players who are at no table are the lobby's members: they get the
 * lobby messages ("lobby", "games") when they arrive and every change after. The lobby keeps a
 * few tables with bots waiting for a player and a few full tables of bots to watch, opens a
 * new waiting table whenever one fills, and closes surplus tables of bots when their game ends.
 * It routes JOIN, LEAVE, CHAT and the game actions to the tables and files each finished hand
 * with the deal archive. Owned by the DevServer.
 */
class Lobby : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int botDelayMs = 700;
        int moveSeconds = 30;
        int vacantTables = 3;
        int botTables = 2;
        /** No more tables than this, whatever players do (devserver/max_tables). */
        int maxTables = 5000;
        std::uint64_t seed = 0;
        /** The rules of the tables' games. */
        engine::Settings rules;
        /** Players may take back their last card while its trick is open (TableHost). */
        bool takeBack = false;
        QString takeBackLabel;
        int takeBackGraceMs = 0;
        QString oneMoreLabel;
        /** A bots' game at start fills the deal archive, so the daily list is never empty. */
        bool seedGame = true;
        /** A player who logs in sits down at once at a waiting table instead of the lobby. */
        bool seatOnLogin = false;
    };
    /** Hands of a bots' game played at start, so the daily list is never empty. */
    static constexpr int SEED_HANDS = 24;

    Lobby(Players &players, DealArchive &archive, Options options, QObject *parent = nullptr);
    ~Lobby() override;

    /** The statistics that every finished hand goes to as well; none at first. */
    void setHistory(History *history) { _history = history; }

    /** Opens the first tables and fills the deal archive. */
    void start();

    void handleLogin(Connection *connection);
    void handleDisconnect(Connection *connection);
    void handleJoin(Connection *connection, const QString &tableId);
    void handleLeave(Connection *connection);
    void handleChat(Connection *connection, const QString &text);
    void handleAction(Connection *connection, const QString &event,
                      const std::optional<QString> &arg);

    QList<TableHost *> tables() const;
    TableHost *table(const QString &id) const { return _tables.value(id); }
    /** The ids of the lobby's members. */
    QStringList members() const;

    /** The lobby messages of the current lists, each small enough for one frame. */
    QList<QJsonObject> listMessages() const;

private:
    void enterLobby(Connection *connection);
    void leaveLobby(Connection *connection);
    void broadcast(const QJsonObject &message);
    TableHost *openTable(bool playing);
    void closeTable(TableHost *table);
    void keepTablesOpen();
    QJsonObject entry(const TableHost *table) const;
    void handleListingChanged(TableHost *table);
    void handleHandFinished(TableHost *table, const engine::HandRecord &record,
                            const DealArchive::Seats &seats);
    void handleGameFinished(TableHost *table);
    void playSeedGame();

    Players &_players;
    DealArchive &_archive;
    History *_history = nullptr;
    Options _options;
    QList<QPointer<Connection>> _members;
    QHash<QString, TableHost *> _tables;
    QStringList _order;
    QHash<const Connection *, TableHost *> _at;
    int _nextTable = 101;
    int _games = 0;
};

} // namespace tarvola::devserver
