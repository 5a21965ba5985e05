// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

namespace tarvola::devserver {

class DealArchive;

/**
 * The site's card history (/cards-json.php?id=): the deals a player took part in on this
 * server, newest first, as the same deal rows the daily games list has, so a replay shows the
 * hand really played. Reads the DealArchive; keeps nothing.
 */
class CardsPage
{
public:
    /** The list reply for a player id; an unknown id has no rows. */
    static QJsonObject reply(const DealArchive &archive, const QString &id);
};

} // namespace tarvola::devserver
