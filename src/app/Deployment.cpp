// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Deployment.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tarvola::app {

Deployment &Deployment::instance()
{
    static Deployment deployment;
    return deployment;
}

QString Deployment::locate(const QString &option)
{
    if (!option.isEmpty())
        return option;
    const QString env = qEnvironmentVariable("TARVOLA_CONFIG");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tarvola/tarvola.conf");
}

QString Deployment::load(const QString &path)
{
    _values.clear();
    _path = path;
    if (!QFileInfo::exists(path))
        return QStringLiteral("configuration file %1 does not exist").arg(path);
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("configuration file %1 is malformed").arg(path);
    for (const QString &key : ini.allKeys()) {
        // An unquoted value with commas reads as a list: keep it as the text that was written.
        const QVariant v = ini.value(key);
        const QString text = v.typeId() == QMetaType::QStringList
                                 ? v.toStringList().join(QLatin1Char(','))
                                 : v.toString();
        _values.insert(key, text.trimmed());
    }
    return {};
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
    for (const Need &n : needs)
        if (!has(QString::fromLatin1(n.key)))
            lines << QStringLiteral("tarvola: setting %1 is missing; %2 unavailable")
                         .arg(QString::fromLatin1(n.key), QString::fromLatin1(n.feature));
    return lines;
}

} // namespace tarvola::app
