// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CardsPage.h"

#include "DealArchive.h"

#include <QJsonArray>

namespace tarvola::devserver {

QJsonObject CardsPage::reply(const DealArchive &archive, const QString &id)
{
    return QJsonObject{{QStringLiteral("data"), archive.rowsOf(id)}};
}

} // namespace tarvola::devserver
