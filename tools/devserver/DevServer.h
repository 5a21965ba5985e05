// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ServerConfig.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

namespace tarvola::devserver {

class Accounts;
class Credentials;
class DealArchive;
class GameServer;
class History;
class Lobby;
class Players;
class Site;

/**
 * The whole development server: the site's accounts and players, the deal archive, the lobby
 * with its tables, the game server and the web site, made from one configuration. main() makes
 * one; tests make one on free ports. Nothing listens before start().
 */
class DevServer : public QObject
{
    Q_OBJECT
public:
    explicit DevServer(ServerConfig config, QObject *parent = nullptr);
    ~DevServer() override;

    /** Listens on every game port and the site port; false with an error text otherwise. */
    bool start(QString *error);
    /** One line per listening address, each containing "listening". */
    QStringList listeningLines() const;
    /** Lines about the settings that are missing or were made up at start (no secrets). */
    QStringList notices() const;
    /** Demo accounts whose password was generated at start: "user name: password". */
    QStringList generatedPasswords() const;

    QList<quint16> gamePorts() const;
    quint16 sitePort() const;

    const ServerConfig &config() const { return _config; }
    Accounts &accounts() { return *_accounts; }
    const Credentials &credentials() const { return *_credentials; }
    Players &players() { return *_players; }
    DealArchive &archive() { return *_archive; }
    History &history() { return *_history; }
    Lobby &lobby() { return *_lobby; }

private:
    ServerConfig _config;
    QStringList _notices;
    std::unique_ptr<Credentials> _credentials;
    std::unique_ptr<Accounts> _accounts;
    std::unique_ptr<Players> _players;
    std::unique_ptr<DealArchive> _archive;
    std::unique_ptr<History> _history;
    // Destroyed in the reverse order: the tables refer to the players, so the game server and
    // the lobby go first.
    std::unique_ptr<Site> _site;
    std::unique_ptr<Lobby> _lobby;
    std::unique_ptr<GameServer> _game;
};

} // namespace tarvola::devserver
