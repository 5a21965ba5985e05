// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/ClientFrame.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;

namespace tarvola::devserver {

class Accounts;
class Connection;
class Credentials;
class Lobby;
class Players;

/**
 * The game server's front door: listens on the game ports, makes a Connection per client,
 * checks "LOGIN" (site accounts against the site's tokens, network players against the shared
 * credential rule) and that every later request carries the same "ID" and "AUTH", then hands
 * the requests to the Lobby. A refused login or a request from someone not logged in closes
 * that connection. A player who logs in again replaces the older connection. Owned by the
 * DevServer.
 */
class GameServer : public QObject
{
    Q_OBJECT
public:
    GameServer(const Credentials &credentials, const Accounts &accounts, Players &players,
               Lobby &lobby, QObject *parent = nullptr);
    ~GameServer() override;

    /** Listens on every port; false with an error text when one cannot be had. */
    bool listen(const QHostAddress &address, const QList<quint16> &ports, QString *error);
    /** The ports listened on, in the order given (a port 0 reads as the port it got). */
    QList<quint16> ports() const;
    QHostAddress address() const { return _address; }
    /** How long a client may stay without a login or inside one frame; for new connections. */
    void setStallTimeout(int ms) { _stallMs = ms; }
    /**
     * Lets in this one player and nobody else, whatever the accounts and the network rule say
     * (a server of one player, such as practice in the client).
     */
    void setOnlyPlayer(const QString &id, const QString &auth);
    /** Connected clients that are logged in. */
    int players() const { return int(_byPlayer.size()); }

private:
    void handleNewConnection(QTcpServer *server);
    void handleEnvelope(Connection *connection, const protocol::Envelope &envelope);
    void handleClosed(Connection *connection);
    void handleLogin(Connection *connection, const protocol::Envelope &envelope);
    bool accepts(const QString &id, const QString &auth) const;

    const Credentials &_credentials;
    const Accounts &_accounts;
    Players &_players;
    Lobby &_lobby;
    QHostAddress _address;
    QList<QTcpServer *> _servers;
    QHash<QString, QPointer<Connection>> _byPlayer;
    int _stallMs = 30 * 1000;
    QString _onlyId;
    QString _onlyAuth;
};

} // namespace tarvola::devserver
