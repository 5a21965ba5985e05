// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "StandIn.h"

namespace tarvola::devserver {

/**
 * Odnoklassniki's sign-in page with an authorization code, the exchange of the code for a
 * token (checking the application's secret) and users.getCurrentUser, whose signature it checks,
 * under the paths of ok/web and ok/api. Owned by the Site.
 */
class OkStandIn : public StandIn
{
public:
    /** The one player who signs in here. */
    static const StandInUser USER;

    using StandIn::StandIn;

    std::optional<StandInReply> route(const QHttpServerRequest &request) override;

private:
    /** Authorization codes not yet exchanged, by code: the user and the redirect address. */
    QHash<QString, std::pair<QString, QString>> _codes;
};

} // namespace tarvola::devserver
