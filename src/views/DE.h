// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "SignIn.h"
#include "platform/SiteReply.h"

#include <QPointer>

class QLineEdit;

namespace tarvola::views {

/**
 * Sign-in with an account on the service's own site: a form with user name and password, sent
 * to the site, which answers with the whole identity record, credential included. One request
 * at a time; leaving the screen cancels it, and a site that cannot be reached sends the player
 * back to the menu.
 */
class DE : public SignIn
{
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("DE");
    /** The site's sign-in endpoint. */
    static QString AUTH_URL();
    /** The site's registration page. */
    static QString REGISTER_URL();

    explicit DE(QWidget *parent = nullptr);
    ~DE() override;

    void deactivate() override;
    void localize() override;
    void fetchInfo() override;
    void handleError() override;
    void clearInfo() override;
    /** Opens the site's registration page outside the program. */
    void registerAccount();
    /** Cancels the request under way, if any. */
    void cancelFetch();

    bool isFetching() const { return _loader != nullptr; }
    QWidget *form() const { return _form; }
    QLineEdit *username() const { return _username; }
    QLineEdit *password() const { return _password; }
    QPushButton *fetchButton() const { return _fetch; }
    QPushButton *registerButton() const { return _reg; }
    QWidget *infoGroup() const { return _info; }

protected:
    QJsonObject buildRecord(const QJsonObject &reply) const override;
    void showRecord() override;
    void showSignIn(bool reopen) override;
    void clearForm() override;

private:
    void handleRead(const QByteArray &body);
    void handleFailed();

    QWidget *_form = nullptr;
    QLabel *_user = nullptr;
    QLineEdit *_username = nullptr;
    QLabel *_pass = nullptr;
    QLineEdit *_password = nullptr;
    QPushButton *_fetch = nullptr;
    QPushButton *_reg = nullptr;
    QPointer<platform::SiteReply> _loader;
};

} // namespace tarvola::views
