// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

// For tests that link the table library: the support library itself stays below it.

#include "table/User.h"

#include <QJsonValue>
#include <QString>

namespace tarvola::testing {

/** Puts a player into the directory as if the site had sent his record. */
inline void addKnownPlayer(const QString &id, const QString &avatar = QString(),
                           bool female = false, const QString &nice = QString(),
                           const QJsonValue &green = {}, const QJsonValue &red = {},
                           const QString &name = QString())
{
    table::DirectoryRecord r;
    r.id = id;
    r.name = name;
    r.avatar = avatar;
    r.female = female;
    r.nice = nice;
    r.green = green;
    r.red = red;
    table::User::CACHED_USERS.insert(id, r);
}

} // namespace tarvola::testing
