// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "NetworkSignIn.h"

namespace tarvola::views {

/**
 * Sign-in through Mail.ru: the token and the vid come in the address of the redirect page;
 * users.getInfo is signed with the application's private key, which is never sent.
 */
class MR : public NetworkSignIn
{
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("MR");
    static QString APP_ID();
    /** The application's private key: only ever part of the signed text. */
    static QString APP_PRIVAT();
    /** The network's authorization page, up to and with its "?". */
    static QString AUTH_URL();
    /** The redirect page that ends the sign-in. */
    static QString APP_URL();
    /** The text whose MD5 is the signature of users.getInfo. */
    static QString signedText(const QString &token, const QString &vid, const QString &appId,
                              const QString &privateKey);
    /** The signed query of users.getInfo. */
    static QString detailsQuery(const QString &token, const QString &vid, const QString &appId,
                                const QString &privateKey);

    explicit MR(QWidget *parent = nullptr);

    QUrl authorizeUrl() const override;
    QStringList wantedKeys() const override;
    void fetchInfo() override;

    static std::optional<QJsonObject> userOf(const QJsonDocument &reply);
    static QJsonObject recordOf(const QJsonObject &user);

protected:
    Reader reader() const override { return {&userOf, &recordOf}; }
};

} // namespace tarvola::views
