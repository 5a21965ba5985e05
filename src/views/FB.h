// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "NetworkSignIn.h"

namespace tarvola::views {

/**
 * Sign-in through Facebook: the token comes in the address of the redirect page; the
 * player's details come from the Graph API's /me with that token.
 */
class FB : public NetworkSignIn
{
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("FB");
    static QString APP_ID();
    /** The network's authorization page, up to and with its "?". */
    static QString AUTH_URL();
    /** The redirect page that ends the sign-in. */
    static QString APP_URL();
    /** Milliseconds since the program started, sent as the sign-in's state. */
    static qint64 sinceStart();

    explicit FB(QWidget *parent = nullptr);

    QUrl authorizeUrl() const override;
    QStringList wantedKeys() const override;
    void fetchInfo() override;

    static std::optional<QJsonObject> userOf(const QJsonDocument &reply);
    static QJsonObject recordOf(const QJsonObject &user);

protected:
    Reader reader() const override { return {&userOf, &recordOf}; }
};

} // namespace tarvola::views
