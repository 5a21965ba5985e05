// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ImageCache.h"

#include <QJsonObject>
#include <QMetaType>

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

    QString id() const { return record.value(QStringLiteral("ID")).toString(); }
    QString auth() const { return record.value(QStringLiteral("AUTH")).toString(); }
    QString first() const { return record.value(QStringLiteral("FIRST")).toString(); }
    /** The site may send the flag as a number or a text; "0", "false" and "" are false. */
    bool female() const
    {
        const QJsonValue v = record.value(QStringLiteral("FEMALE"));
        if (v.isDouble())
            return v.toDouble() != 0;
        if (v.isString())
            return !v.toString().isEmpty() && v.toString() != QLatin1String("0") &&
                   v.toString().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        return v.toBool();
    }
    QString avatar() const { return record.value(QStringLiteral("AVATAR")).toString(); }
};

} // namespace tarvola::app

Q_DECLARE_METATYPE(tarvola::app::PlayerInfo)
