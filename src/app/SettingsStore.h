// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tarvola::app {

/**
 * The persistent key-value store "info": one JSON object in a file of the application's data
 * folder. Owned by Tarvola for the program's life. Writes reach the disk only on flush(), which
 * replaces the file atomically and keeps it readable by its owner alone (it holds AUTH tokens).
 */
class SettingsStore
{
public:
    explicit SettingsStore(QString path);

    QJsonValue value(const QString &key) const { return _data.value(key); }
    QString text(const QString &key) const;
    bool flag(const QString &key) const;
    qint64 number(const QString &key, qint64 absent = 0) const;
    QJsonObject record(const QString &key) const { return _data.value(key).toObject(); }
    bool contains(const QString &key) const { return _data.contains(key); }

    void setValue(const QString &key, const QJsonValue &value);
    void remove(const QString &key);

    /** Writes the store to its file; the outcome is deliberately not reported to the player. */
    bool flush();

    QString path() const { return _path; }
    /** Where an unreadable store file was moved aside at opening, or empty. */
    QString movedAside() const { return _movedAside; }

private:
    void load();

    QString _path;
    QString _movedAside;
    QJsonObject _data;
};

} // namespace tarvola::app
