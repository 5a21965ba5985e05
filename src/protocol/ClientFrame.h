// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Envelope.h"

#include <QByteArray>

namespace tarvola::protocol {

/** Client frames: an unsigned 16-bit big-endian length, then the envelope's UTF-8 JSON. */
namespace ClientFrame {
constexpr qsizetype MAX_TEXT = 65535;
/** The frame, or empty when the text is longer than MAX_TEXT bytes. */
QByteArray encode(const Envelope &envelope);
QByteArray encodeText(const QByteArray &utf8);
} // namespace ClientFrame

} // namespace tarvola::protocol
