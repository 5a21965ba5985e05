// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cstdio>

namespace tarvola::app {

SettingsStore::SettingsStore(QString path) : _path(std::move(path))
{
    load();
}

void SettingsStore::load()
{
    QFile file(_path);
    if (!file.exists())
        return;
    QByteArray bytes;
    bool readable = file.open(QIODevice::ReadOnly);
    if (readable)
        bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (readable && error.error == QJsonParseError::NoError && doc.isObject()) {
        _data = doc.object();
        return;
    }
    // Keep the damaged file for inspection instead of overwriting it with the next flush. The
    // rename never replaces a file, so a name that is taken (a second damaged store within the
    // same second, or a clock set back) gets a number.
    const QString stem = _path + QStringLiteral(".broken-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int n = 1; n <= 1000; ++n) {
        const QString aside = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(aside))
            continue;
        if (QFile::rename(_path, aside))
            _movedAside = aside;
        break; // a free name that still fails will not do better under another
    }
    if (_movedAside.isEmpty())
        std::fprintf(stderr, "tarvola: the store %s cannot be read and could not be set aside\n",
                     qPrintable(QDir::toNativeSeparators(_path)));
    else
        std::fprintf(stderr, "tarvola: the store %s cannot be read; it is kept as %s\n",
                     qPrintable(QDir::toNativeSeparators(_path)),
                     qPrintable(QDir::toNativeSeparators(_movedAside)));
}

QString SettingsStore::text(const QString &key) const
{
    const QJsonValue v = _data.value(key);
    return v.isString() ? v.toString() : QString();
}

bool SettingsStore::flag(const QString &key) const
{
    return _data.value(key).toBool(false);
}

qint64 SettingsStore::number(const QString &key, qint64 absent) const
{
    const QJsonValue v = _data.value(key);
    return v.isDouble() ? static_cast<qint64>(v.toDouble()) : absent;
}

void SettingsStore::setValue(const QString &key, const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        _data.remove(key);
    else
        _data.insert(key, value);
}

void SettingsStore::remove(const QString &key)
{
    _data.remove(key);
}

bool SettingsStore::flush()
{
    QDir().mkpath(QFileInfo(_path).absolutePath());
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restrict before any byte is written, so the tokens are never readable by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(_data).toJson(QJsonDocument::Compact));
    return file.commit();
}

} // namespace tarvola::app
