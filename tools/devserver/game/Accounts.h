// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Players.h"

#include <QList>
#include <QString>

namespace tarvola::devserver {

class ServerConfig;

/** One demo account of the local site. */
struct Account
{
    QString username;
    QString password;
    /** The password was not a setting: it was made at start and must be shown to the user. */
    bool generated = false;
    Profile profile;
};

/**
 * The site's demo accounts. User names and details are fixed demo data; each password is the
 * setting accounts/<user name> or, without one, a random one made at start. Passwords are
 * compared through their digests in constant time. Owned by the DevServer.
 */
class Accounts
{
public:
    explicit Accounts(const ServerConfig &config);

    const QList<Account> &all() const { return _accounts; }
    /** The account whose user name (in any case) and password match; nullptr otherwise. */
    const Account *signIn(const QString &username, const QString &password) const;
    const Account *byId(const QString &id) const;

private:
    QList<Account> _accounts;
};

} // namespace tarvola::devserver
