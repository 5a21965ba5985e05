// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DevServer.h"

#include "Accounts.h"
#include "Credentials.h"
#include "DealArchive.h"
#include "GameServer.h"
#include "History.h"
#include "Lobby.h"
#include "Players.h"
#include "Site.h"

#include <QDate>
#include <QRandomGenerator>

namespace tarvola::devserver {

// Builds the whole server from one configuration and opens its ports on request. The constructor
// makes the parts in order of need: credentials, accounts and players first, then the archive and
// the seeded history, and last the lobby, game server and site that take references to them.
// Settings it finds missing become notices and do not stop it. start() must succeed before the
// port getters and listeningLines() have real ports to report.
DevServer::DevServer(ServerConfig config, QObject *parent)
    : QObject(parent), _config(std::move(config))
{
    QByteArray tokenSecret = _config.value(QStringLiteral("devserver/token_secret")).toUtf8();
    if (tokenSecret.isEmpty()) {
        // Tokens then hold for this run only: a stored site sign-in must be made again.
        tokenSecret.resize(32);
        // bounded(256) excludes its upper limit, so each byte can take any value from 0 to 255.
        for (char &c : tokenSecret)
            c = char(QRandomGenerator::system()->bounded(256));
        _notices << QStringLiteral("setting devserver/token_secret is missing; site sign-ins "
                                   "hold until the server stops");
    }
    _credentials =
        std::make_unique<Credentials>(tokenSecret, _config.value(QStringLiteral("vk/api_id")),
                                      _config.value(QStringLiteral("vk/auth_secret")));
    if (!_credentials->networkEnabled())
        _notices << QStringLiteral("settings vk/api_id or vk/auth_secret are missing; network "
                                   "players cannot log in");
    _accounts = std::make_unique<Accounts>(_config);
    // One number seeds the players, the history and the lobby, so a configured seed gives all
    // three the same start on every run.
    const std::uint64_t seed =
        _config.seed ? *_config.seed : QRandomGenerator::system()->generate64();
    _players = std::make_unique<Players>(seed);
    for (const Account &a : _accounts->all())
        _players->add(a.profile);
    _archive = std::make_unique<DealArchive>();
    _history = std::make_unique<History>(*_players);
    QStringList demo;
    for (const Account &a : _accounts->all())
        demo << a.profile.id;
    // Runs after the account profiles were added to the players, whose ids it is given. The
    // current date is an input too, so the seed alone does not fix the history.
    _history->seed(seed, demo, QDate::currentDate());

    Lobby::Options lobby;
    lobby.botDelayMs = _config.botDelayMs;
    lobby.moveSeconds = _config.moveSeconds;
    lobby.vacantTables = _config.vacantTables;
    lobby.botTables = _config.botTables;
    lobby.maxTables = _config.maxTables;
    lobby.seed = seed;
    _lobby = std::make_unique<Lobby>(*_players, *_archive, lobby);
    // A plain pointer: DevServer keeps ownership, and _history is declared before _lobby and
    // _site, so it outlives both.
    _lobby->setHistory(_history.get());
    _game = std::make_unique<GameServer>(*_credentials, *_accounts, *_players, *_lobby);
    // The setting is in seconds and the timeout in milliseconds: 30 becomes 30000.
    _game->setStallTimeout(_config.stallSeconds * 1000);

    Site::Options site;
    site.domain = _config.value(QStringLiteral("site/domain"));
    site.cookieId = _config.value(QStringLiteral("avatar/cookie_id"));
    site.cookieAuth = _config.value(QStringLiteral("avatar/cookie_auth"));
    for (const char *key :
         {"vk/oauth", "vk/api", "vk/api_id", "facebook/web", "facebook/graph", "facebook/app_id",
          "mailru/connect", "mailru/api", "mailru/app_id", "mailru/private_key", "ok/web", "ok/api",
          "ok/app_id", "ok/public_key", "ok/secret_key"})
        site.networks.insert(QString::fromLatin1(key), _config.value(QString::fromLatin1(key)));
    // One empty value of the three is enough for the notice.
    if (site.domain.isEmpty() || site.cookieId.isEmpty() || site.cookieAuth.isEmpty())
        _notices << QStringLiteral("settings site/domain or the avatar cookie pair are missing; "
                                   "the site serves no player pictures");
    _site = std::make_unique<Site>(*_accounts, *_credentials, *_players, *_archive, site);
    _site->setHistory(_history.get());
}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their
// complete types to delete them.
DevServer::~DevServer() = default;

bool DevServer::start(QString *error)
{
    if (!_game->listen(_config.listenAddress, _config.gamePorts, error))
        return false;
    // A result of 0 means the site got no port. The game server fills in its own error text, but
    // this one is composed here.
    if (_site->listen(_config.listenAddress, _config.sitePort) == 0) {
        if (error)
            *error = QStringLiteral("site: cannot listen on %1:%2")
                         .arg(_config.listenAddress.toString())
                         .arg(_config.sitePort);
        return false;
    }
    // Comes last, so the lobby does not start when either server failed to listen.
    _lobby->start();
    return true;
}

QStringList DevServer::listeningLines() const
{
    QStringList lines;
    const QString host = _config.listenAddress.toString();
    // Uses the ports the servers report, not the configured ones, so a port picked by the system
    // shows its real number.
    for (quint16 port : gamePorts())
        lines << QStringLiteral("tarvola-devserver: game server listening on %1:%2")
                     .arg(host)
                     .arg(port);
    lines << QStringLiteral("tarvola-devserver: site listening on http://%1:%2")
                 .arg(host)
                 .arg(sitePort());
    return lines;
}

QStringList DevServer::notices() const
{
    return _notices;
}

QStringList DevServer::generatedPasswords() const
{
    QStringList lines;
    for (const Account &a : _accounts->all()) {
        if (a.generated)
            lines << a.username + QStringLiteral(": ") + a.password;
    }
    return lines;
}

QList<quint16> DevServer::gamePorts() const
{
    return _game->ports();
}

quint16 DevServer::sitePort() const
{
    const QList<quint16> ports = _site->serverPorts();
    // 0 stands for a site that is not listening, as before start().
    return ports.isEmpty() ? 0 : ports.first();
}

} // namespace tarvola::devserver
