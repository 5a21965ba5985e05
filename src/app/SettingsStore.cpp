// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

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
    // Keep the damaged file for inspection instead of overwriting it with the next flush.
    const QString aside =
        _path + QStringLiteral(".broken-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (QFile::rename(_path, aside))
        _movedAside = aside;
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
