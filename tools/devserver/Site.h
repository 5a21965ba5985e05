// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "FbStandIn.h"
#include "MrStandIn.h"
#include "OkStandIn.h"
#include "Pictures.h"
#include "VkStandIn.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tarvola::devserver {

class Accounts;
class Credentials;
class DealArchive;
class History;
class Players;

/**
 * The local web site: the site sign-in (/auth-json.php), the player directory
 * (/user-json.php), the leaderboard (/top-json.php, one player with ?&id=), the daily deals
 * (/mis-json.php), the statistics, reputation, matches, money and comments pages of a player
 * (StatsPages, CommentsPage), the site's own player pictures (a thumbnail path and the pictures
 * folder, served only to requests with the configured avatar cookie pair and a Referer of the
 * site), and simple HTML pages for registration and players. Owned by the DevServer.
 */
class Site : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Options
    {
        /** The site's domain: a Referer whose host ends with it counts as the site's. */
        QString domain;
        QString cookieId;
        QString cookieAuth;
        /** The deployment settings the networks' stand-ins read (hosts, ids and keys). */
        StandIn::Settings networks;
    };

    Site(const Accounts &accounts, const Credentials &credentials, const Players &players,
         const DealArchive &archive, Options options, QObject *parent = nullptr);

    /** The statistics and comments pages answer from it; without one they are not found. */
    void setHistory(const History *history) { _history = history; }

    /** Fields of a form-encoded body ("+" is a space, every value percent-decoded). */
    static QHash<QString, QString> formFields(const QByteArray &body);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Reply
    {
        int status = 200;
        QByteArray type;
        QByteArray body;
    };
    Reply route(const QHttpServerRequest &request);
    Reply signIn(const QHttpServerRequest &request) const;
    Reply directory(const QHttpServerRequest &request) const;
    Reply deals() const;
    Reply picture(const QHttpServerRequest &request, const QString &file);
    Reply playerPage(const QString &id) const;
    Reply page(const QString &title, const QString &bodyHtml, int status = 200) const;
    bool picturesAllowed(const QHttpServerRequest &request) const;
    static Reply jsonOr403(const std::optional<QJsonObject> &reply);

    const Accounts &_accounts;
    const Credentials &_credentials;
    const Players &_players;
    const DealArchive &_archive;
    Options _options;
    Pictures _pictures;
    const History *_history = nullptr;
    VkStandIn _vk;
    FbStandIn _fb;
    MrStandIn _mr;
    OkStandIn _ok;
};

} // namespace tarvola::devserver
