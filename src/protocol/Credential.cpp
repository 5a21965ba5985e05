// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Credential.h"

#include <QCryptographicHash>

namespace tarvola::protocol::Credential {

// Two independent text transforms: a letter rotation that undoes itself when applied twice, and a
// digest of three joined fields.
QString rot13(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // For 'n' the offset is 13, and (13 + 13) % 26 wraps to 0, giving 'a'.
        if (u >= u'a' && u <= u'z')
            c = QChar(u'a' + (u - u'a' + 13) % 26);
        else if (u >= u'A' && u <= u'Z')
            c = QChar(u'A' + (u - u'A' + 13) % 26);
    }
    return out;
}

QString networkHash(const QString &apiId, const QString &userId, const QString &secret)
{
    // Field order and underscores both affect the digest.
    const QString text = apiId + QLatin1Char('_') + userId + QLatin1Char('_') + secret;
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace tarvola::protocol::Credential
