// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tarvola::app {

/**
 * The deployment settings: hosts, ports, application ids, keys and store pages, read once at
 * start from an INI file. Nothing of the kind is written in the code. A missing key makes
 * only the feature that needs it unavailable. One instance for the program.
 */
class Deployment
{
public:
    static Deployment &instance();

    /** Reads the file; returns an error text (and keeps the settings empty) when it is malformed.
     */
    QString load(const QString &path);
    /** The file to read: the option's value, else $TARVOLA_CONFIG, else the user's config folder.
     */
    static QString locate(const QString &option);

    QString value(const QString &key) const { return _values.value(key); }
    bool has(const QString &key) const { return !_values.value(key).isEmpty(); }
    void set(const QString &key, const QString &value) { _values.insert(key, value); }
    void clear() { _values.clear(); }
    QString path() const { return _path; }

    /** One line per missing setting, naming what it disables; printed at start. */
    QStringList missing() const;

private:
    QString _path;
    QHash<QString, QString> _values;
};

} // namespace tarvola::app
