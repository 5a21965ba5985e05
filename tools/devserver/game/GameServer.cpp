// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "GameServer.h"

#include "Accounts.h"
#include "Connection.h"
#include "Credentials.h"
#include "Lobby.h"
#include "Players.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

namespace tarvola::devserver {

namespace {

// A login record is outside input: keep what is shown to others short.
QString field(const QJsonObject &record, const char *key, int limit)
{
    // A missing or non-string value reads as an empty text. The cut comes before the trim, so the
    // result can be shorter than limit but not longer.
    return record.value(QLatin1String(key)).toString().left(limit).trimmed();
}

} // namespace

// The four services are held by reference, so they must outlive this object.
GameServer::GameServer(const Credentials &credentials, const Accounts &accounts, Players &players,
                       Lobby &lobby, QObject *parent)
    : QObject(parent), _credentials(credentials), _accounts(accounts), _players(players),
      _lobby(lobby)
{
}

GameServer::~GameServer() = default;

bool GameServer::listen(const QHostAddress &address, const QList<quint16> &ports, QString *error)
{
    _address = address;
    for (quint16 port : ports) {
        auto *server = new QTcpServer(this);
        if (!server->listen(address, port)) {
            if (error)
                *error = QStringLiteral("game server: cannot listen on %1:%2: %3")
                             .arg(address.toString())
                             .arg(port)
                             .arg(server->errorString());
            return false;
        }
        // newConnection does not say which listener it came from, so the lambda carries it.
        connect(server, &QTcpServer::newConnection, this,
                [this, server] { handleNewConnection(server); });
        _servers << server;
    }
    return true;
}

QList<quint16> GameServer::ports() const
{
    QList<quint16> out;
    for (const QTcpServer *server : _servers)
        out << server->serverPort();
    return out;
}

void GameServer::handleNewConnection(QTcpServer *server)
{
    // One signal may stand for several waiting clients, so the queue is emptied.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        auto *connection = new Connection(socket, this);
        // The constructor has already started the stall clock with its default; this restarts it
        // with _stallMs.
        connection->setStallTimeout(_stallMs);
        connect(connection, &Connection::envelopeReceived, this, &GameServer::handleEnvelope);
        connect(connection, &Connection::closed, this, &GameServer::handleClosed);
    }
}

void GameServer::setOnlyPlayer(const QString &id, const QString &auth)
{
    _onlyId = id;
    _onlyAuth = auth;
}

bool GameServer::accepts(const QString &id, const QString &auth) const
{
    // With a single player set, no other rule is tried; an empty _onlyId leaves the usual rules
    // on.
    if (!_onlyId.isEmpty())
        return id == _onlyId && Credentials::equal(auth.toUtf8(), _onlyAuth.toUtf8());
    // A matching token is not enough for a "DE" id: the id must also belong to a demo account.
    if (id.startsWith(QLatin1String("DE")))
        return _accounts.byId(id) && _credentials.checkSite(id, auth);
    return _credentials.checkNetwork(id, auth);
}

void GameServer::handleEnvelope(Connection *connection, const protocol::Envelope &envelope)
{
    if (envelope.event == QLatin1String("LOGIN")) {
        handleLogin(connection, envelope);
        return;
    }
    // Every request after the login speaks for the same player with the same credential.
    if (!connection->loggedIn() || envelope.id != connection->playerId() ||
        !Credentials::equal(envelope.auth.toUtf8(), connection->auth().toUtf8())) {
        connection->close();
        return;
    }
    const QString &event = envelope.event;
    if (event == QLatin1String("ALIVE"))
        return;
    // JOIN and CHAT get an empty string for a missing argument; other events pass the optional on,
    // so the Lobby can tell missing from empty.
    if (event == QLatin1String("JOIN"))
        _lobby.handleJoin(connection, envelope.arg.value_or(QString()));
    else if (event == QLatin1String("LEAVE"))
        _lobby.handleLeave(connection);
    else if (event == QLatin1String("CHAT"))
        _lobby.handleChat(connection, envelope.arg.value_or(QString()));
    else
        _lobby.handleAction(connection, event, envelope.arg);
}

void GameServer::handleLogin(Connection *connection, const protocol::Envelope &envelope)
{
    if (connection->loggedIn()) {
        // A second login on the same connection changes nothing, unless it is someone else.
        if (envelope.id != connection->playerId())
            connection->close();
        return;
    }
    if (!accepts(envelope.id, envelope.auth)) {
        connection->close();
        return;
    }
    const QString id = envelope.id;
    if (const Account *account = _accounts.byId(id)) {
        _players.add(account->profile);
    } else {
        // An absent or malformed record gives an empty object, so the player gets the id as name,
        // no city or avatar, and female false.
        const QJsonObject record =
            QJsonDocument::fromJson(envelope.arg.value_or(QString()).toUtf8()).object();
        Profile p;
        p.id = id;
        p.name = field(record, "FIRST", 40);
        if (p.name.isEmpty())
            p.name = id;
        p.female = record.value(QStringLiteral("FEMALE")).toBool();
        p.city = field(record, "CITY", 40);
        p.avatar = field(record, "AVATAR", 512);
        p.money = 1000;
        _players.add(p);
    }
    if (QPointer<Connection> older = _byPlayer.value(id); older && older != connection) {
        // The entry has to go first: close() runs handleClosed() at once, which then finds that
        // the older connection is not the current one and does not mark the player offline. The
        // Lobby still gets its handleDisconnect().
        _byPlayer.remove(id);
        older->close();
    }
    // Login state, map and online flag are set before the Lobby hears of the player, so it finds
    // them up to date.
    connection->setPlayer(id, envelope.auth);
    _byPlayer.insert(id, connection);
    _players.setOnline(id, true);
    _lobby.handleLogin(connection);
}

void GameServer::handleClosed(Connection *connection)
{
    // The Lobby was not told of a client that did not log in.
    if (!connection->loggedIn())
        return;
    const QString id = connection->playerId();
    if (_byPlayer.value(id) == connection) {
        _byPlayer.remove(id);
        _players.setOnline(id, false);
    }
    _lobby.handleDisconnect(connection);
}

} // namespace tarvola::devserver
