// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace tarvola::protocol {

/** Server frames, as the game server and the test peers write them. */
namespace ServerFrame {
/** One frame for the text; compressed unless told otherwise. Empty when it would not fit. */
QByteArray encode(const QByteArray &json, bool compress = true);
QByteArray encode(const QJsonObject &message, bool compress = true);
} // namespace ServerFrame

} // namespace tarvola::protocol
