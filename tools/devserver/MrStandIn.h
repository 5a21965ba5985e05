// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "StandIn.h"

namespace tarvola::devserver {

/**
 * Mail.ru's sign-in page and redirect page (also Odnoklassniki's redirect page) and
 * users.getInfo, whose signature with the private key it checks, under the paths of
 * mailru/connect and mailru/api. Owned by the Site.
 */
class MrStandIn : public StandIn
{
public:
    /** The one player who signs in here. */
    static const StandInUser USER;

    using StandIn::StandIn;

    std::optional<StandInReply> route(const QHttpServerRequest &request) override;
};

} // namespace tarvola::devserver
