// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Players.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tarvola::devserver {

class Accounts;
class Credentials;
class DealArchive;
class GameServer;
class Lobby;

/**
 * A game server for one player and bots, run inside the client for practice: one table waiting
 * with two bots, the same lobby, table host and frames as the development server, on a port of
 * the loopback interface that the system chooses. Only the one player it was made for may log
 * in; he sits down at the table at once. No site, no statistics, nothing stored. Nothing
 * listens before start(); it stops listening when destroyed.
 */
class PracticeServer : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        /** How long a bot thinks; 0 moves at once. */
        int botDelayMs = 700;
        /** The pool that ends the game. */
        int maxPool = 16;
        bool takeBack = false;
        /**
         * How long the next bot waits while the player's card may still be taken back: at any
         * pace the choice can be reached before a bot covers the card.
         */
        int takeBackGraceMs = 2500;
        /** The labels of the two practice choices, in the player's language. */
        QString takeBackLabel;
        QString oneMoreLabel;
        /** A player's time for a move before a bot moves for him; practice is in no hurry. */
        int moveSeconds = 120;
        /** Deals and bots; absent means a fresh seed. */
        std::optional<std::uint64_t> seed;
        /** 0: any free port. */
        quint16 port = 0;
    };

    PracticeServer(QString playerId, QString auth, Options options, QObject *parent = nullptr);
    ~PracticeServer() override;

    /** Listens on the loopback interface; false with an error text when no port can be had. */
    bool start(QString *error);
    /** The port listened on; 0 before start() or after a failed one. */
    quint16 port() const;
    /** "127.0.0.1:port", as a server list names a server. */
    QString address() const;
    const Options &options() const { return _options; }
    /** Every bot that can sit at the table, with its name and sex. */
    QList<Profile> bots() const;
    Lobby &lobby() { return *_lobby; }
    /** Practice servers alive in this program now. */
    static int instances();

private:
    Options _options;
    std::unique_ptr<Credentials> _credentials;
    std::unique_ptr<Accounts> _accounts;
    std::unique_ptr<Players> _players;
    std::unique_ptr<DealArchive> _archive;
    // Destroyed first: the tables refer to the players.
    std::unique_ptr<Lobby> _lobby;
    std::unique_ptr<GameServer> _game;
    bool _started = false;
};

} // namespace tarvola::devserver
