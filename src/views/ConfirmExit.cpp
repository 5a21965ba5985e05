// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ConfirmExit.h"

#include "app/Tarvola.h"
#include "platform/Confirm.h"

namespace tarvola::views {

using app::Tarvola;

// Asks the quit question by opening the shared confirm pop-up with three translated texts; the
// pop-up is returned so that the caller can wait for its answer.
platform::Confirm *ConfirmExit::open(QWidget *owner)
{
    return platform::Confirm::open(owner, Tarvola::text(QStringLiteral("confirm.exit")),
                                   Tarvola::text(QStringLiteral("confirm.exit_yes")),
                                   Tarvola::text(QStringLiteral("common.cancel")));
}

} // namespace tarvola::views
