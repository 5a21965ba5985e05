// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Accounts.h"

#include "Credentials.h"
#include "ServerConfig.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tarvola::devserver {

namespace {

struct Demo
{
    const char *username;
    const char *id;
    const char *name;
    bool female;
    const char *city;
    const char *avatar;
    qint64 money;
};

// One account for each form of picture: a site thumbnail path, a bare file name, none.
const Demo DEMOS[] = {
    {"anna", "DE1000101", "Анна", true, "Сочи", "/img.php?w=100&h=100&p=anna.png", 1500},
    {"boris", "DE1000102", "Борис", false, "Казань", "boris.png", 1200},
    {"vera", "DE1000103", "Вера", true, "", "", 900},
};

QString randomPassword()
{
    // No look-alike characters, so a printed password is easy to type.
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
    QString out;
    for (int i = 0; i < 12; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return out;
}

QByteArray digest(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

Accounts::Accounts(const ServerConfig &config)
{
    for (const Demo &d : DEMOS) {
        Account a;
        a.username = QString::fromLatin1(d.username);
        a.password = config.value(QStringLiteral("accounts/") + a.username);
        if (a.password.isEmpty()) {
            a.password = randomPassword();
            a.generated = true;
        }
        a.profile.id = QString::fromLatin1(d.id);
        a.profile.name = QString::fromUtf8(d.name);
        a.profile.female = d.female;
        a.profile.city = QString::fromUtf8(d.city);
        a.profile.avatar = QString::fromLatin1(d.avatar);
        a.profile.money = d.money;
        a.profile.nice = QStringLiteral("t");
        _accounts << a;
    }
}

const Account *Accounts::signIn(const QString &username, const QString &password) const
{
    const QByteArray given = digest(password);
    const Account *found = nullptr;
    for (const Account &a : _accounts) {
        // Every password is compared, so the time does not tell which user name exists.
        const bool match = Credentials::equal(digest(a.password), given);
        if (match && a.username.compare(username, Qt::CaseInsensitive) == 0)
            found = &a;
    }
    return found;
}

const Account *Accounts::byId(const QString &id) const
{
    for (const Account &a : _accounts) {
        if (a.profile.id == id)
            return &a;
    }
    return nullptr;
}

} // namespace tarvola::devserver
