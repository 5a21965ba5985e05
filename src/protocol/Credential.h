// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarvola::protocol {

/**
 * The credential of a social-network player, which the client sends as AUTH and the game
 * server recomputes to accept the login: both sides must use this one rule.
 */
namespace Credential {
/** Letters 13 places on in their own case; everything else unchanged. */
QString rot13(const QString &text);
/** MD5 of "<apiId>_<userId>_<secret>" as 32 lower-case hexadecimal digits. */
QString networkHash(const QString &apiId, const QString &userId, const QString &secret);
} // namespace Credential

} // namespace tarvola::protocol
