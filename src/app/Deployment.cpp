// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Deployment.h"

#include "protocol/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvola::app {

// Finds the configuration file, loads its values and answers questions about them from one shared
// instance. The locate functions only choose a path and say where it came from; load must run
// before the settings it reads can be seen by the timeout and the list of missing keys. The
// instance is created on first use.
Deployment &Deployment::instance()
{
    static Deployment deployment;
    return deployment;
}

Deployment::Source Deployment::locate(const QString &option, const QString &environment,
                                      const QString &userFile, const QStringList &exampleDirs)
{
    // The option and then the environment win without a check that the file exists, so a mistyped
    // path is reported as Given instead of being silently replaced by another file.
    if (!option.isEmpty())
        return {Source::Given, option};
    if (!environment.isEmpty())
        return {Source::Given, environment};
    if (QFileInfo::exists(userFile))
        return {Source::User, userFile};
    for (const QString &dir : exampleDirs) {
        const QString example = dir + QStringLiteral("/example.conf");
        if (QFileInfo(example).isFile())
            return {Source::Example, example};
    }
    // With nothing found, the user file's path is still returned, so the caller has a location to
    // name.
    return {Source::None, userFile};
}

Deployment::Source Deployment::locate(const QString &option, const QString &programDir)
{
    return locate(option, qEnvironmentVariable("TARVOLA_CONFIG"), userFile(),
                  exampleDirs(programDir));
}

QString Deployment::userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tarvola/tarvola.conf");
}

QStringList Deployment::exampleDirs(const QString &programDir)
{
    QStringList dirs;
    // Beside the executable first, so a package unpacked anywhere finds its own example.
    if (!programDir.isEmpty())
        dirs << QDir::cleanPath(programDir + QStringLiteral("/" TARVOLA_DATA_FROM_BIN "/tarvola"));
    dirs << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                      QStringLiteral("tarvola"), QStandardPaths::LocateDirectory);
    // The directory beside the program may also be among the standard ones. The first occurrence
    // is kept, so the search order holds.
    dirs.removeDuplicates();
    return dirs;
}

QString Deployment::load(const QString &path)
{
    // The path is stored before reading, so it is known whatever the read returns.
    _path = path;
    return protocol::IniFile::read(path, _values);
}

int Deployment::backgroundTimeoutMs() const
{
    bool ok = false;
    // An empty or non-numeric value fails to parse and gets the default, as do 0 and 90000; "30"
    // gives 30000. The largest accepted value, 86400 seconds, is 86400000 ms and still fits an
    // int.
    const int seconds = value(QStringLiteral("site/background_timeout")).trimmed().toInt(&ok);
    // Up to a day; anything else is no setting at all.
    if (!ok || seconds < 1 || seconds > 24 * 3600)
        return BACKGROUND_TIMEOUT_S * 1000;
    return seconds * 1000;
}

QStringList Deployment::missing() const
{
    struct Need
    {
        const char *key;
        const char *feature;
    };
    static const Need needs[] = {
        {"site/root", "the site's statistics, sign-in and player pictures"},
        {"site/domain", "the site's player pictures"},
        {"game/host", "online play"},
        {"game/ports", "online play"},
        {"avatar/cookie_id", "the site's own player pictures"},
        {"avatar/cookie_auth", "the site's own player pictures"},
    };
    QStringList lines;
    // Each absent key gets its own line, so a feature that needs two settings, such as online
    // play, can be named twice.
    for (const Need &n : needs)
        if (!has(QString::fromLatin1(n.key)))
            lines << QStringLiteral("tarvola: setting %1 is missing; %2 unavailable")
                         .arg(QString::fromLatin1(n.key), QString::fromLatin1(n.feature));
    return lines;
}

} // namespace tarvola::app
