// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace tarvola::devserver {

/**
 * The two credentials the game server and the site accept. Site accounts ("DE" ids) carry a
 * token that the site issues: an HMAC of the id under the server's token secret, so tokens
 * stay valid across restarts while the secret stays. Network players carry the shared rule's
 * MD5 of "<application id>_<user id>_<secret>", the secret kept in ROT13 form in the settings.
 * Every comparison takes the same time whatever the input. Owned by the DevServer.
 */
class Credentials
{
public:
    /** Provider codes of network players that the server lets in. */
    static const QStringList NETWORK_CODES;

    Credentials(QByteArray tokenSecret, QString networkAppId, QString networkSecretRot13);

    /** The 32-character token of a site account. */
    QString siteToken(const QString &playerId) const;
    bool checkSite(const QString &playerId, const QString &auth) const;

    /** Whether network players can be checked at all (application id and secret are set). */
    bool networkEnabled() const { return !_appId.isEmpty() && !_networkSecret.isEmpty(); }
    /** The AUTH of a network player from the network's user id. */
    QString networkHash(const QString &userId) const;
    /** A network player's id (code and user id) against its AUTH. */
    bool checkNetwork(const QString &playerId, const QString &auth) const;

    /** Compares without stopping at the first difference. */
    static bool equal(const QByteArray &a, const QByteArray &b);

private:
    QByteArray _tokenSecret;
    QString _appId;
    QString _networkSecret;
};

} // namespace tarvola::devserver
