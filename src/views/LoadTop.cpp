// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "LoadTop.h"

#include "app/Tarvola.h"

#include <QLabel>

namespace tarvola::views {

// Hands the endpoint, picture and list name to LoadScreen, which does the loading; the picture
// label exists by the time it is named here.
LoadTop::LoadTop(QWidget *parent)
    : LoadScreen(QStringLiteral("/top-json.php"), QStringLiteral(":/icons/medal.svg"),
                 QStringLiteral("Top"), parent)
{
    setTitle(app::Tarvola::text(QStringLiteral("menu.weekly")));
    picture()->setAccessibleName(title());
}

} // namespace tarvola::views
