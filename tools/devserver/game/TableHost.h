// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Bot.h"
#include "DealArchive.h"
#include "Table.h"
#include "TableMessage.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tarvola::devserver {

class Connection;
class Players;

/**
 * One table of the lobby: three seats, each a bot or a player, the watchers, and the engine's
 * game. Before a player sits down the table only waits with its bots; the player's arrival
 * fills the other seats with bots and starts the game. The host drives the engine: bots move
 * after the bot delay, a player has the move time (then a bot moves for the seat), a finished
 * trick lies in the middle for a moment, a finished hand is shown before the next deal. Every
 * change goes to every viewer as that viewer's table message. Owned by the Lobby.
 */
class TableHost : public QObject
{
    Q_OBJECT
public:
    /** The pace of bots at a table without players or watchers, whatever the bot delay. */
    static constexpr int UNSEEN_BOT_DELAY_MS = 700;

    struct Options
    {
        int botDelayMs = 700;
        int moveSeconds = 30;
        std::uint64_t seed = 0;
        /** The number of the next game on the server, shown as the table's game number. */
        std::function<int()> nextGameNumber;
        /** The rules of every game dealt here (the pool to play to among them). */
        engine::Settings rules;
        /**
         * A player may take back his last card while its trick is open ("TAKEBACK", offered in
         * "aux" with takeBackLabel): the table returns to the state before that card.
         */
        bool takeBack = false;
        QString takeBackLabel;
        /**
         * While a card may still be taken back, the next bot waits at least this long (a paced
         * table only), so that the choice stays within the player's reach.
         */
        int takeBackGraceMs = 0;
        /** The label of another game in "aux"; empty keeps the server's own. */
        QString oneMoreLabel;
    };

    TableHost(QString id, Players &players, Options options, QObject *parent = nullptr);
    ~TableHost() override;

    QString id() const { return _id; }
    /** The ids of the occupied seats in seat order, as the lobby lists them. */
    QStringList playerIds() const;
    bool running() const { return _table.has_value(); }
    /** A player seated here, connected or not. */
    bool hasHumans() const;
    bool hasConnectedHumans() const;
    int seatOf(const Connection *connection) const;
    bool isWatching(const Connection *connection) const;
    bool hasDarkSeat(const QString &playerId) const;
    const engine::Table *engine() const { return _table ? &*_table : nullptr; }
    int watcherCount() const { return int(_watchers.size()); }

    /** Bots sit down at free seats to wait for a player. */
    void addBots(int count);
    /** Seats the player at a free seat of a waiting table and starts the game; false if none. */
    bool seatPlayer(Connection *connection);
    void watch(Connection *connection);
    /** A player whose seat waits for him (shown dark) gets it back. */
    bool reconnect(Connection *connection);
    /** The player leaves (a bot takes the seat) or the watcher stops watching. */
    void leave(Connection *connection);
    /** The connection is gone: a seat turns dark and keeps waiting; a watcher is dropped. */
    void disconnect(Connection *connection);
    void chat(Connection *connection, const QString &text);
    void action(Connection *connection, const QString &event, const std::optional<QString> &arg);
    /** Deals a new game with the same seats. */
    void startGame();
    /** Hands the watchers back (when the table closes). */
    QList<QPointer<Connection>> takeWatchers();

Q_SIGNALS:
    /** The occupants changed: the lobby's entry of the table is out of date. */
    void listingChanged(tarvola::devserver::TableHost *table);
    void handFinished(tarvola::devserver::TableHost *table, const engine::HandRecord &record,
                      const tarvola::devserver::DealArchive::Seats &seats);
    /** A game of bots alone ended; the lobby starts another or closes the table. */
    void gameFinished(tarvola::devserver::TableHost *table);

private:
    struct Seat
    {
        QString id;
        bool human = false;
        QPointer<Connection> connection;
        bool dark = false;
        bool wantsMore = false;
    };
    struct ChatLine
    {
        QString text;
        QString type;
        int seat = -1;
        QString name;
        QString id;
    };

    /** The table as it was before a player's card, while that card's trick is open. */
    struct Undo
    {
        int seat = -1;
        engine::Table table;
        std::array<engine::Bot, 3> bots;
    };

    bool apply(int seat, engine::Choice choice);
    /** Whether the viewer's last card may be taken back now. */
    bool mayTakeBack(int viewer) const;
    bool mayTakeBackAfter(const Undo &undo) const;
    void takeBack(int seat);
    void botMove();
    void handleTimer();
    void schedule();
    void broadcast();
    void sendState(Connection *connection);
    QJsonObject messageFor(int viewer) const;
    QJsonObject chatRecord(const ChatLine &line, int viewer) const;
    void say(const QString &text);
    void handOver(const engine::HandRecord &record);
    void settleGame();
    void replaceBySeatBot(int seat);
    int actSeconds(int seat) const;
    /** The bot delay; a table nobody looks at plays at the default pace even when it is 0. */
    int botDelayMs() const;
    int trickPauseMs() const { return botDelayMs(); }
    int handPauseMs() const { return 3 * botDelayMs(); }

    QString _id;
    Players &_players;
    Options _options;
    std::array<Seat, 3> _seats;
    QList<QPointer<Connection>> _watchers;
    std::optional<engine::Table> _table;
    std::array<engine::Bot, 3> _bots;
    QTimer _timer;
    QDeadlineTimer _moveDeadline;
    bool _showingTrick = false;
    int _gameNumber = 0;
    int _gamesHere = 0;
    QList<ChatLine> _pendingChat;
    std::optional<Undo> _undo;
};

} // namespace tarvola::devserver
