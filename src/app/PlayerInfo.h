// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ImageCache.h"

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace tarvola::app {

/**
 * The identity record of the signed-in player: the stored fields ("ID", "AUTH", "FIRST",
 * "LAST", "FEMALE", "CITY", "AVATAR", as the store and the game server see them) and the
 * full-size avatar request `zoom`, which screens set and which is never stored or sent.
 * Travels as the data object of the sign-in screens, Main and Avatar.
 */
struct PlayerInfo
{
    QJsonObject record;
    std::optional<AvatarSource> zoom;
    /** The game servers this identity plays on ("host:port"); empty: the deployment's list. */
    QStringList servers;
    /** A game with no site behind its server (practice): nothing is asked of the site. */
    bool practice = false;
    /** Lives as long as the game screen is on the stack: the server of a practice game. */
    std::shared_ptr<QObject> host;

    QString id() const { return record.value(QStringLiteral("ID")).toString(); }
    QString auth() const { return record.value(QStringLiteral("AUTH")).toString(); }
    QString first() const { return record.value(QStringLiteral("FIRST")).toString(); }
    bool female() const { return isFemale(record.value(QStringLiteral("FEMALE"))); }
    /**
     * The one reading of a "FEMALE" flag, stored or sent by the site: true, a number other than
     * 0, a list or an object, or a text that, trimmed and in lower case, is neither "", "0" nor
     * "false".
     */
    static bool isFemale(const QJsonValue &value);
    QString avatar() const { return record.value(QStringLiteral("AVATAR")).toString(); }
};

} // namespace tarvola::app

Q_DECLARE_METATYPE(tarvola::app::PlayerInfo)
