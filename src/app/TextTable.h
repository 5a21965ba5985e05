// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tarvola::app {

/**
 * The localized text table "resources": one keyed JSON table per locale, compiled into the
 * program. Texts are looked up along the locale chain; the first locale that has the key wins,
 * and a key missing everywhere reads as the key itself. Owned by Tarvola.
 */
class TextTable : public QObject
{
    Q_OBJECT
public:
    static inline const QStringList LOCALES{QStringLiteral("ru_RU"), QStringLiteral("en_US"),
                                            QStringLiteral("de_DE")};

    explicit TextTable(QString folder = QStringLiteral(":/i18n"), QObject *parent = nullptr);

    QString text(const QString &key) const;
    QStringList localeChain() const { return _chain; }
    /** Applies a new chain; every text looked up afterwards follows it. */
    void setLocaleChain(const QStringList &chain);
    /** The keys of one locale's table, for checks that no locale misses one. */
    QStringList keys(const QString &locale) const;

Q_SIGNALS:
    void localeChainChanged();

private:
    const QHash<QString, QString> &table(const QString &locale) const;

    QString _folder;
    QStringList _chain = LOCALES;
    mutable QHash<QString, QHash<QString, QString>> _tables;
};

} // namespace tarvola::app
