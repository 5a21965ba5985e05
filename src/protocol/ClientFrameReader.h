// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Envelope.h"

#include <QByteArray>

#include <optional>

namespace tarvola::protocol {

/**
 * Cuts client frames (an unsigned 16-bit big-endian length, then the text) out of a peer's
 * bytes as they arrive, in pieces of any size. The game server and the test peers each keep
 * one per connection. It holds at most the bytes it is given; room() tells a reader that
 * wants to hold no more than one frame how much to take.
 */
class ClientFrameReader
{
public:
    void append(const QByteArray &bytes) { _buffer += bytes; }
    /** Bytes that may still come before one frame of the largest size is held whole. */
    qsizetype room() const;
    /** The text of the next whole frame, consumed; nullopt while it has not all arrived. */
    std::optional<QByteArray> next();
    /** Bytes held that belong to no whole frame yet. */
    qsizetype pending() const { return _buffer.size(); }
    void clear() { _buffer.clear(); }

    /** The envelope a frame's text holds, or nullopt when it holds none. */
    static std::optional<Envelope> envelope(const QByteArray &text);

private:
    QByteArray _buffer;
};

} // namespace tarvola::protocol
