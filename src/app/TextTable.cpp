// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TextTable.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvola::app {

// Finds a text by walking the locale chain, and keeps each locale's table in memory from its first
// use. A lookup tries the table, then a file named by the key in the locale's folder, whose text
// then joins the table. Const methods fill the tables without a lock, so lookups belong on one
// thread.
TextTable::TextTable(QString folder, QObject *parent) : QObject(parent), _folder(std::move(folder))
{
}

// A file that is missing or does not parse gives an empty table, which is kept as well, so it is
// not tried again.
const QHash<QString, QString> &TextTable::table(const QString &locale) const
{
    auto it = _tables.find(locale);
    if (it != _tables.end())
        return *it;
    QHash<QString, QString> entries;
    QFile file(_folder + QLatin1Char('/') + locale + QStringLiteral(".json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject obj = QJsonDocument::fromJson(file.readAll()).object();
        for (auto e = obj.begin(); e != obj.end(); ++e)
            if (e.value().isString())
                entries.insert(e.key(), e.value().toString());
    }
    // Long texts such as the help page live in a file of their own, named by the key.
    return *_tables.insert(locale, entries);
}

QString TextTable::text(const QString &key) const
{
    for (const QString &locale : _chain) {
        const auto &t = table(locale);
        auto it = t.find(key);
        if (it != t.end())
            return *it;
        QFile longText(_folder + QLatin1Char('/') + locale + QLatin1Char('/') + key);
        if (longText.open(QIODevice::ReadOnly)) {
            const QString s = QString::fromUtf8(longText.readAll());
            _tables[locale].insert(key, s);
            return s;
        }
    }
    return key;
}

void TextTable::setLocaleChain(const QStringList &chain)
{
    _chain = chain;
    // Sent after the chain is set, so listeners already read the new texts.
    Q_EMIT localeChainChanged();
}

QStringList TextTable::keys(const QString &locale) const
{
    QStringList k = table(locale).keys();
    k.sort();
    return k;
}

} // namespace tarvola::app
