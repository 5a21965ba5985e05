// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "StandIn.h"

namespace tarvola::devserver {

/**
 * VK's sign-in page, its redirect page and users.get, under the paths of the settings vk/oauth
 * and vk/api. Owned by the Site.
 */
class VkStandIn : public StandIn
{
public:
    /** The one player who signs in here. */
    static const StandInUser USER;

    using StandIn::StandIn;

    std::optional<StandInReply> route(const QHttpServerRequest &request) override;
};

} // namespace tarvola::devserver
