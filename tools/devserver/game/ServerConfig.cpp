// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ServerConfig.h"

#include "Lobby.h"

#include "protocol/IniFile.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

namespace tarvola::devserver {

namespace {

// Gathers the server's settings from three layers: the defaults in the members, then the settings
// file, then the command line. parse() drives it: it finds the file, load() reads it into a
// key-value table, applyFile() turns known keys into typed members, and the options given are
// written over them last. Both layers share the same range checks, and the first bad value ends
// the work with an error text. Members set before that point keep their new values, so a
// configuration that returned an error is only partly filled.
std::optional<long long> number(const QString &text, long long low, long long high)
{
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

} // namespace

// One bad entry rejects the whole list, while empty entries are skipped: "18081,,18082" gives two
// ports, "18081,70000" gives nothing. Spaces around a number are trimmed by number(). A list with
// no entries at all, such as ",", also counts as an error, so a returned list holds at least one
// port.
std::optional<QList<quint16>> parsePorts(const QString &text)
{
    QList<quint16> ports;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<long long> port = number(part, 0, 65535);
        if (!port)
            return std::nullopt;
        ports << quint16(*port);
    }
    if (ports.isEmpty())
        return std::nullopt;
    return ports;
}

QString ServerConfig::load(const QString &path)
{
    // Cleared before the check, so that a failed load leaves no settings of an earlier file
    // behind.
    _values.clear();
    // A directory fails here too, with the same message as a missing path.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("configuration file %1 does not exist").arg(path);
    return protocol::IniFile::read(path, _values);
}

// The order of the steps matters: help and stray arguments are dealt with before any file is
// touched, and the options are applied after the file so that they win.
QString ServerConfig::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local game server with bots and local web site for Tarvola."));
    parser.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("Deployment settings file."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                    QStringLiteral("ADDRESS"));
    const QCommandLineOption gamePortsOption(QStringLiteral("game-ports"),
                                             QStringLiteral("Game server ports, comma-separated."),
                                             QStringLiteral("P,P"));
    const QCommandLineOption sitePortOption(QStringLiteral("site-port"),
                                            QStringLiteral("Web site port."), QStringLiteral("Q"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"), QStringLiteral("Seed of the deals and bots."), QStringLiteral("N"));
    const QCommandLineOption delay(QStringLiteral("bot-delay-ms"),
                                   QStringLiteral("Milliseconds before a bot moves (default 700)."),
                                   QStringLiteral("MS"));
    const QCommandLineOption move(QStringLiteral("move-seconds"),
                                  QStringLiteral("Seconds a player has for a move (default 30)."),
                                  QStringLiteral("S"));
    const QCommandLineOption stall(
        QStringLiteral("stall-seconds"),
        QStringLiteral("Seconds a game client may stay without a login or inside one frame "
                       "(default 30)."),
        QStringLiteral("S"));
    parser.addOptions(
        {config, listen, gamePortsOption, sitePortOption, seedOption, delay, move, stall});
    // parse() of the Qt parser only reports, whereas its process() would end the program on an
    // error or on --help. That lets the caller decide what to do with the text.
    if (!parser.parse(arguments))
        return parser.errorText();
    if (parser.isSet(QStringLiteral("help"))) {
        help = true;
        return parser.helpText();
    }
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());

    // An empty --config value counts as not given, so the environment variable is tried next.
    QString path = parser.value(config);
    if (path.isEmpty())
        path = qEnvironmentVariable("TARVOLA_CONFIG");
    if (path.isEmpty())
        return QStringLiteral("no configuration: use --config FILE");
    if (QString error = load(path); !error.isEmpty())
        return error;
    if (QString error = applyFile(); !error.isEmpty())
        return error;

    // Only numeric IPv4 or IPv6 addresses are accepted here; a host name such as "localhost" is
    // not looked up.
    if (parser.isSet(listen) && !listenAddress.setAddress(parser.value(listen)))
        return QStringLiteral("--listen: %1 is not an address").arg(parser.value(listen));
    if (parser.isSet(gamePortsOption)) {
        const auto ports = parsePorts(parser.value(gamePortsOption));
        if (!ports)
            return QStringLiteral("--game-ports: expected ports such as 18081,18082");
        gamePorts = *ports;
    }
    if (parser.isSet(sitePortOption)) {
        const auto port = number(parser.value(sitePortOption), 0, 65535);
        if (!port)
            return QStringLiteral("--site-port: expected a port");
        sitePort = quint16(*port);
    }
    if (parser.isSet(seedOption)) {
        bool ok = false;
        // Read as unsigned instead of through number(), because a seed may use all 64 bits and the
        // upper half of that range does not fit a long long.
        const qulonglong n = parser.value(seedOption).toULongLong(&ok);
        if (!ok)
            return QStringLiteral("--seed: expected a whole number");
        seed = n;
    }
    // The limits of the three time options repeat those in the table of applyFile(); change both
    // together, or the file and the command line will accept different values.
    if (parser.isSet(delay)) {
        const auto ms = number(parser.value(delay), 0, 60000);
        if (!ms)
            return QStringLiteral("--bot-delay-ms: expected 0 to 60000");
        botDelayMs = int(*ms);
    }
    if (parser.isSet(move)) {
        const auto s = number(parser.value(move), 1, 120);
        if (!s)
            return QStringLiteral("--move-seconds: expected 1 to 120");
        moveSeconds = int(*s);
    }
    if (parser.isSet(stall)) {
        const auto s = number(parser.value(stall), 1, 3600);
        if (!s)
            return QStringLiteral("--stall-seconds: expected 1 to 3600");
        stallSeconds = int(*s);
    }
    return {};
}

QString ServerConfig::applyFile()
{
    if (const QString text = value(QStringLiteral("game/ports")); !text.isEmpty()) {
        const auto ports = parsePorts(text);
        if (!ports)
            return QStringLiteral("setting game/ports: expected ports such as 18081,18082");
        gamePorts = *ports;
    }
    if (const QString root = value(QStringLiteral("site/root")); !root.isEmpty()) {
        // The host check catches a root written without its scheme: in "localhost:18080" the part
        // before the colon is taken for the scheme and no host is left.
        const QUrl url(root);
        if (!url.isValid() || url.host().isEmpty())
            return QStringLiteral("setting site/root: expected an address such as "
                                  "http://127.0.0.1:18080");
        sitePort = quint16(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
    }
    // One row for each whole-number setting: its key, the member it fills and the limits, both
    // inclusive. The upper limits must fit an int, since the checked value is narrowed to one when
    // stored.
    struct Count
    {
        const char *key;
        int *target;
        long long low;
        long long high;
    };
    const Count counts[] = {
        {"devserver/bot_delay_ms", &botDelayMs, 0, 60000},
        {"devserver/move_seconds", &moveSeconds, 1, 120},
        {"devserver/stall_seconds", &stallSeconds, 1, 3600},
        // Up to a thousand waiting tables, so a long lobby can be tried out.
        {"devserver/vacant_tables", &vacantTables, 1, 1000},
        {"devserver/bot_tables", &botTables, 0, 20},
        {"devserver/max_tables", &maxTables, 1, MAX_TABLES},
    };
    for (const Count &c : counts) {
        // An absent key and an empty value look the same here, and both keep the default.
        const QString text = value(QString::fromLatin1(c.key));
        if (text.isEmpty())
            continue;
        const auto n = number(text, c.low, c.high);
        if (!n)
            return QStringLiteral("setting %1: expected %2 to %3")
                .arg(QString::fromLatin1(c.key))
                .arg(c.low)
                .arg(c.high);
        *c.target = int(*n);
    }
    if (gamePorts.isEmpty())
        return QStringLiteral("no game ports: set game/ports or use --game-ports");
    return {};
}

} // namespace tarvola::devserver
