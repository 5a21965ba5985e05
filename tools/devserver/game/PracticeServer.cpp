// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "PracticeServer.h"

#include "Accounts.h"
#include "Credentials.h"
#include "DealArchive.h"
#include "GameServer.h"
#include "Lobby.h"
#include "ServerConfig.h"

#include <QHostAddress>
#include <QRandomGenerator>

namespace tarvola::devserver {

namespace {
// Assembles a complete game server for one player from secrets, accounts, players, a deal archive,
// a lobby and a network front, building each part before it is passed to another. Construction
// clamps the options but opens no port. start() first listens on the loopback interface and then
// starts the lobby; until it succeeds, port() answers 0. The counter here follows constructions
// and destructions of the server object.
int alive = 0;

QByteArray randomSecret()
{
    QByteArray secret(32, '\0');
    for (char &c : secret)
        c = char(QRandomGenerator::system()->bounded(256));
    return secret;
}
} // namespace

PracticeServer::PracticeServer(QString playerId, QString auth, Options options, QObject *parent)
    : QObject(parent), _options(std::move(options))
{
    ++alive;
    // No network player and no site account can log in: the secrets are made here and dropped.
    _credentials = std::make_unique<Credentials>(randomSecret(), QString(), QString());
    _accounts = std::make_unique<Accounts>(ServerConfig());
    // One seed serves both the players and the lobby, so it is drawn once. The optional is tested
    // for presence, not value: a given seed of 0 is used as 0.
    const std::uint64_t seed =
        _options.seed ? *_options.seed : QRandomGenerator::system()->generate64();
    _players = std::make_unique<Players>(seed);
    _archive = std::make_unique<DealArchive>();

    Lobby::Options lobby;
    lobby.botDelayMs = qMax(0, _options.botDelayMs);
    // Out-of-range times are clamped, not refused: 0 becomes 1 and 500 becomes 120.
    lobby.moveSeconds = qBound(1, _options.moveSeconds, 120);
    lobby.vacantTables = 1;
    lobby.botTables = 0;
    lobby.maxTables = 1;
    lobby.seed = seed;
    lobby.rules.maxPool = qMax(1, _options.maxPool);
    lobby.takeBack = _options.takeBack;
    lobby.takeBackLabel = _options.takeBackLabel;
    lobby.takeBackGraceMs = qMax(0, _options.takeBackGraceMs);
    lobby.oneMoreLabel = _options.oneMoreLabel;
    lobby.seedGame = false;
    lobby.seatOnLogin = true;
    _lobby = std::make_unique<Lobby>(*_players, *_archive, lobby);
    _game = std::make_unique<GameServer>(*_credentials, *_accounts, *_players, *_lobby);
    _game->setOnlyPlayer(playerId, auth);
}

PracticeServer::~PracticeServer()
{
    // The game server goes before the lobby it hands requests to.
    _game.reset();
    _lobby.reset();
    --alive;
}

bool PracticeServer::start(QString *error)
{
    if (_started)
        return true;
    // The lobby starts only once a port is held. After a failure _started stays false, so start()
    // may be called again.
    if (!_game->listen(QHostAddress(QHostAddress::LocalHost), {_options.port}, error))
        return false;
    _lobby->start();
    _started = true;
    return true;
}

quint16 PracticeServer::port() const
{
    // Asks the game server instead of the options, because a requested port of 0 is replaced by
    // one the system picks.
    const QList<quint16> ports = _started ? _game->ports() : QList<quint16>();
    return ports.isEmpty() ? 0 : ports.first();
}

QString PracticeServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QList<Profile> PracticeServer::bots() const
{
    QList<Profile> out;
    for (const Profile *p : _players->ranked())
        if (p->bot)
            out << *p;
    return out;
}

int PracticeServer::instances()
{
    return alive;
}

} // namespace tarvola::devserver
