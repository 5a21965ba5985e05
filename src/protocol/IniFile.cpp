// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "IniFile.h"

#include <QFileInfo>
#include <QSettings>

namespace tarvola::protocol::IniFile {

QString read(const QString &path, QHash<QString, QString> &values)
{
    values.clear();
    if (!QFileInfo::exists(path))
        return QStringLiteral("configuration file %1 does not exist").arg(path);
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("configuration file %1 is malformed").arg(path);
    for (const QString &key : ini.allKeys()) {
        // An unquoted value with commas reads as a list: keep the text as it was written.
        const QVariant v = ini.value(key);
        const QString text = v.typeId() == QMetaType::QStringList
                                 ? v.toStringList().join(QLatin1Char(','))
                                 : v.toString();
        values.insert(key, text.trimmed());
    }
    return {};
}

} // namespace tarvola::protocol::IniFile
