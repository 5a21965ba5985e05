// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Credentials.h"

#include "protocol/Credential.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QStringList>

namespace tarvola::devserver {

// Issues and checks the login proof for site ids and for network ids. Both checks work out the
// expected text from the id and a secret given at construction, then pass it to equal(), so no
// issued token has to be stored. checkNetwork() looks up an id's first two characters in this
// list.
const QStringList Credentials::NETWORK_CODES = {
    QStringLiteral("VK"), QStringLiteral("FB"), QStringLiteral("MR"),
    QStringLiteral("OK"), QStringLiteral("GC"), QStringLiteral("GG"),
};

Credentials::Credentials(QByteArray tokenSecret, QString networkAppId, QString networkSecretRot13)
    : _tokenSecret(std::move(tokenSecret)), _appId(std::move(networkAppId)),
      _networkSecret(protocol::Credential::rot13(networkSecretRot13))
{
}

QString Credentials::siteToken(const QString &playerId) const
{
    const QByteArray mac = QMessageAuthenticationCode::hash(playerId.toUtf8(), _tokenSecret,
                                                            QCryptographicHash::Sha256);
    // SHA-256 gives 32 bytes, so 64 hex digits, of which the first 32 are kept.
    return QString::fromLatin1(mac.toHex().left(32));
}

bool Credentials::checkSite(const QString &playerId, const QString &auth) const
{
    // An HMAC under an empty key could be computed by anyone.
    if (_tokenSecret.isEmpty())
        return false;
    return equal(siteToken(playerId).toLatin1(), auth.toUtf8());
}

QString Credentials::networkHash(const QString &userId) const
{
    return protocol::Credential::networkHash(_appId, userId, _networkSecret);
}

bool Credentials::checkNetwork(const QString &playerId, const QString &auth) const
{
    // "VK123" splits into code "VK" and user id "123"; "VK" alone has no user id.
    if (!networkEnabled() || playerId.size() < 3 || !NETWORK_CODES.contains(playerId.left(2)))
        return false;
    return equal(networkHash(playerId.mid(2)).toLatin1(), auth.toUtf8());
}

bool Credentials::equal(const QByteArray &a, const QByteArray &b)
{
    // The length is not secret (tokens have a fixed length); the content is.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    // Reading ends at the shorter length; unequal lengths have already set diff.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        diff |= unsigned(uchar(a[i]) ^ uchar(b[i]));
    return diff == 0;
}

} // namespace tarvola::devserver
