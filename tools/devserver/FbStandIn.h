// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "StandIn.h"

namespace tarvola::devserver {

/**
 * Facebook's sign-in page (on the Graph API host), its redirect page (on the web host), /me
 * with the token, and the players' pictures, under the paths of facebook/graph and facebook/web.
 * Owned by the Site.
 */
class FbStandIn : public StandIn
{
public:
    /** The one player who signs in here. */
    static const StandInUser USER;

    using StandIn::StandIn;

    std::optional<StandInReply> route(const QHttpServerRequest &request) override;
};

} // namespace tarvola::devserver
