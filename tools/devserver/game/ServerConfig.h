// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tarvola::devserver {

/**
 * What the development server runs with: the deployment file that the client reads too (so
 * ports, the site's domain, the avatar cookie pair and the network secret agree), the
 * server's own keys in its [devserver] and [accounts] sections, and the command line, which
 * wins over the file. Made once by main() or a test and copied into the server.
 */
class ServerConfig
{
public:
    static constexpr int DEFAULT_BOT_DELAY_MS = 700;
    static constexpr int DEFAULT_MOVE_SECONDS = 30;
    static constexpr int DEFAULT_STALL_SECONDS = 30;
    /** The lobby grows with its players up to this many tables unless told otherwise. */
    static constexpr int DEFAULT_MAX_TABLES = 5000;
    /** The most tables that may be set. */
    static constexpr int MAX_TABLES = 100000;

    /** Reads an INI file; returns an error text, empty on success. */
    QString load(const QString &path);
    /**
     * Reads the command line (program name first): --config, --listen, --game-ports,
     * --site-port, --seed, --bot-delay-ms, --move-seconds, --stall-seconds. Returns an error text,
     * empty on success.
     */
    QString parse(const QStringList &arguments);

    /** A setting of the file by "section/key"; empty when absent. */
    QString value(const QString &key) const { return _values.value(key); }
    void set(const QString &key, const QString &value) { _values.insert(key, value); }

    QHostAddress listenAddress = QHostAddress(QHostAddress::LocalHost);
    QList<quint16> gamePorts;
    quint16 sitePort = 0;
    /** Seeds the deals and the bots; absent means a fresh seed at every start. */
    std::optional<std::uint64_t> seed;
    int botDelayMs = DEFAULT_BOT_DELAY_MS;
    int moveSeconds = DEFAULT_MOVE_SECONDS;
    /** A game client that has not logged in, or stalls inside a frame, this long is closed. */
    int stallSeconds = DEFAULT_STALL_SECONDS;
    /** Tables with bots waiting for a player, and full tables of bots to watch. */
    int vacantTables = 3;
    int botTables = 2;
    /** The most tables the lobby opens as players fill them. */
    int maxTables = DEFAULT_MAX_TABLES;
    /** --help was given: parse() returned the help text, which is not an error. */
    bool help = false;

private:
    /** Takes ports, counts and delays from the file where the command line gave none. */
    QString applyFile();

    QHash<QString, QString> _values;
};

/** Ports written as "P,P,…"; nothing when any entry is not a port (0 allowed: any free port). */
std::optional<QList<quint16>> parsePorts(const QString &text);

} // namespace tarvola::devserver
