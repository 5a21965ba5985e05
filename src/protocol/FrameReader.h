// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <functional>
#include <memory>

class QIODevice;

namespace tarvola::protocol {

/**
 * Reads server frames: a signed 16-bit big-endian length (1 to 32,767), then a zlib stream of
 * UTF-8 JSON, or the text itself when it does not inflate. Keeps the pending length and reuses
 * its buffers across frames, so a frame may arrive in any number of pieces; a buffer that one
 * huge frame made far larger than usual is given back after that frame and on reset(). One reader
 * per connection, owned by the game screen; reset() at every new connection.
 */
class FrameReader
{
public:
    enum class Status { Ok, Error };
    using Handler = std::function<void(const QJsonObject &)>;

    FrameReader();
    ~FrameReader();

    /**
     * Reads every complete frame available on the device and hands each message to the handler,
     * in order. Messages whose top level is not an object are skipped, scalars included. Error
     * means a protocol error (bad length, unreadable bytes, text that is not JSON): drop the
     * connection.
     */
    Status readAll(QIODevice &device, const Handler &handler);
    void reset();

    int pendingLength() const { return _pending; }
    /** Capacity of the payload buffer, to see that it is reused. */
    qsizetype bufferCapacity() const { return _payload.capacity(); }
    /** Capacity of the buffers for inflated and re-decoded text, to see that it is given back. */
    qsizetype textCapacity() const { return _inflated.capacity() + _decoded.capacity(); }

    /** Inflates a zlib stream into out; false when the bytes are not a whole zlib stream. */
    bool inflate(const QByteArray &in, QByteArray &out);

private:
    static bool isJsonScalar(const QByteArray &text);

    struct Zlib;
    std::unique_ptr<Zlib> _zlib;
    int _pending = 0;
    QByteArray _payload;
    QByteArray _inflated;
    QByteArray _decoded;
};

} // namespace tarvola::protocol
