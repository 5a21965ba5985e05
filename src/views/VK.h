// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "NetworkSignIn.h"

namespace tarvola::views {

/**
 * Sign-in through VK: the token and the user id come in the address of the redirect page;
 * the player's public details come from the network's users.get method.
 */
class VK : public NetworkSignIn
{
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("VK");
    /** The service's application id at the network (the credential rule's id too). */
    static QString APP_ID();
    /** The network's authorization page, up to and with its "?". */
    static QString AUTH_URL();
    /** The redirect page that ends the sign-in. */
    static QString APP_URL();
    /** The query of users.get for a user id, exactly in the network's order. */
    static QString detailsQuery(const QString &userId);

    explicit VK(QWidget *parent = nullptr);

    QUrl authorizeUrl() const override;
    QStringList wantedKeys() const override;
    void fetchInfo() override;

    static std::optional<QJsonObject> userOf(const QJsonDocument &reply);
    static QJsonObject recordOf(const QJsonObject &user);

protected:
    Reader reader() const override { return {&userOf, &recordOf}; }
};

} // namespace tarvola::views
