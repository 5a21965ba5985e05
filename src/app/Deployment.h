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
    /** Where the settings come from. A file that was asked for (the option or $TARVOLA_CONFIG)
     * or the user's own must be readable; without either the example installed with the program
     * serves, and without that the program runs with none. */
    struct Source
    {
        enum Kind { Given, User, Example, None };
        Kind kind = None;
        QString path;
    };
    /** The option's value, else `environment`, else `userFile` when it exists, else the first
     * example.conf in `exampleDirs`. */
    static Source locate(const QString &option, const QString &environment, const QString &userFile,
                         const QStringList &exampleDirs);
    /** The same with the program's own places: $TARVOLA_CONFIG, the user's config folder, the
     * data folder installed beside the executable in `programDir` and the system's data folders.
     */
    static Source locate(const QString &option, const QString &programDir);
    /** The user's own settings file, ~/.config/tarvola/tarvola.conf. */
    static QString userFile();
    /** The folders searched for the installed example, nearest first. */
    static QStringList exampleDirs(const QString &programDir);

    QString value(const QString &key) const { return _values.value(key); }
    bool has(const QString &key) const { return !_values.value(key).isEmpty(); }
    void set(const QString &key, const QString &value) { _values.insert(key, value); }
    void clear() { _values.clear(); }
    QString path() const { return _path; }

    /** The default of site/background_timeout, in seconds. */
    static constexpr int BACKGROUND_TIMEOUT_S = 30;
    /**
     * How long a background request that no screen can cancel (a directory batch, a picture)
     * may take, in milliseconds: site/background_timeout seconds, else BACKGROUND_TIMEOUT_S.
     */
    int backgroundTimeoutMs() const;

    /** One line per missing setting, naming what it disables; printed at start. */
    QStringList missing() const;

private:
    QString _path;
    QHash<QString, QString> _values;
};

} // namespace tarvola::app
