// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "LoadDaily.h"

#include "app/Tarvola.h"

#include <QLabel>

namespace tarvola::views {

// Hands the endpoint, picture and list name to LoadScreen, which does the loading; the picture
// label exists by the time it is named here.
LoadDaily::LoadDaily(QWidget *parent)
    : LoadScreen(QStringLiteral("/mis-json.php"), QStringLiteral(":/icons/misere.svg"),
                 QStringLiteral("Daily"), parent)
{
    setTitle(app::Tarvola::text(QStringLiteral("menu.daily")));
    picture()->setAccessibleName(title());
}

} // namespace tarvola::views
