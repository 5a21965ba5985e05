// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "NetworkSignIn.h"

namespace tarvola::views {

/**
 * Sign-in through Odnoklassniki, by authorization code: the code from the redirect page's
 * address is exchanged for a token (the network requires the application's secret in that
 * request), then users.getCurrentUser is called, signed with the secret.
 */
class OK : public NetworkSignIn
{
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("OK");
    static QString APP_ID();
    /** The application's public key. */
    static QString APP_KEY();
    /** The application's secret key: sent only in the token request. */
    static QString APP_SECRET();
    /** The network's authorization page, up to and with its "?". */
    static QString AUTH_URL();
    /** The redirect page that ends the sign-in (on Mail.ru's connect host). */
    static QString APP_URL();
    /** The token request's address and its form body. */
    static QString TOKEN_URL();
    static QByteArray tokenForm(const QString &code, const QString &appId, const QString &secret,
                                const QString &redirect);
    /** The text whose MD5 is the signature of users.getCurrentUser. */
    static QString signedText(const QString &token, const QString &appKey, const QString &secret);
    /** The signed query of users.getCurrentUser. */
    static QString detailsQuery(const QString &token, const QString &appKey, const QString &secret);

    explicit OK(QWidget *parent = nullptr);

    QUrl authorizeUrl() const override;
    QStringList wantedKeys() const override;
    void fetchInfo() override;
    /** The token reply: its access_token starts the request for the details. */
    void handleCodeComplete(const QByteArray &reply);

    /** The access token of the token reply; none when it is no JSON or holds none. */
    static std::optional<QString> tokenOf(const QByteArray &reply);
    /** The address of users.getCurrentUser with the token. */
    static QUrl detailsUrl(const QString &token);
    static std::optional<QJsonObject> userOf(const QJsonDocument &reply);
    static QJsonObject recordOf(const QJsonObject &user);

protected:
    Reader reader() const override { return {&userOf, &recordOf}; }
    void useValues() override;

private:
    static void detachedToken(const QByteArray &reply);
};

} // namespace tarvola::views
