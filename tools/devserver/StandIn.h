// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Pictures.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

class QHttpServerRequest;

namespace tarvola::devserver {

/** One answer of the local site. */
struct StandInReply
{
    int status = 200;
    QByteArray type;
    QByteArray body;
};

/** A stand-in's player: who signs in on its authorization page. */
struct StandInUser
{
    QString id;
    QString first;
    QString last;
    bool female = false;
    QString city;
};

/**
 * What the local site's stand-ins of the four social networks share: the settings they read
 * (the same deployment file as the client, so hosts, ids and keys agree), the pages and replies
 * they write, and the tokens they issue and remember for the server's life. A stand-in answers
 * under the paths of the hosts the settings give, so the client's addresses need no change.
 * Owned by the Site.
 */
class StandIn
{
public:
    using Settings = QHash<QString, QString>;

    explicit StandIn(Settings settings);
    virtual ~StandIn() = default;

    /** The reply to a request under the stand-in's paths; none for any other request. */
    virtual std::optional<StandInReply> route(const QHttpServerRequest &request) = 0;

    static QString md5(const QString &text);
    /** The items of a raw query ("a=1&b=2") as they were sent, not decoded. */
    static QStringList rawItems(const QString &query);
    /** A decoded value of a raw query; empty when absent. */
    static QString queryValue(const QString &query, const QString &key);
    /** The items sorted by character codes, as the networks sort them when signing. */
    static QStringList sorted(QStringList items);

protected:
    QString setting(const char *key) const { return _settings.value(QString::fromLatin1(key)); }
    /** The path under which a configured address lives on this site ("" for the root). */
    QString pathOf(const char *key) const;
    bool under(const QString &path, const char *key, const QString &rest) const;
    /**
     * The redirect address a sign-in page was given, when its path is the configured one. The
     * host is not compared: the site may listen on another address or port than the file says,
     * and the page then sends the player back to where the client expects him.
     */
    std::optional<QString> redirectTo(const QString &query, const char *key,
                                      const QString &rest) const;

    static StandInReply json(const QJsonValue &value, int status = 200);
    static StandInReply page(const QString &title, const QString &bodyHtml, int status = 200);
    /** The sign-in page: who signs in, a large allow button and a cancel link. */
    static StandInReply authorizePage(const QString &network, const StandInUser &user,
                                      const QString &allow, const QString &cancel);
    /** The redirect page that ends a sign-in. */
    static StandInReply redirectPage();
    /** A picture of the player, drawn from a name. */
    StandInReply picture(const QString &name);

    /** A new random token for a user, remembered until the server stops. */
    QString issue(const QString &userId);
    /** The user a token was issued to. */
    std::optional<QString> holder(const QString &token) const;

private:
    Settings _settings;
    QHash<QString, QString> _tokens;
    Pictures _pictures;
};

} // namespace tarvola::devserver
