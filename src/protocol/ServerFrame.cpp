// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ServerFrame.h"

#include <QJsonDocument>
#include <QtEndian>

#include <zlib.h>

namespace tarvola::protocol {

namespace ServerFrame {

// Builds one server frame: a big-endian 16-bit length, then the JSON, zlib-compressed or as given.
// Objects are serialised compactly and take the same path. An empty result means failure, so check
// it before writing.
QByteArray encode(const QByteArray &json, bool compress)
{
    QByteArray payload = json;
    if (compress) {
        uLongf size = compressBound(uLong(json.size()));
        payload.resize(qsizetype(size));
        // size goes in as the room available and comes out as the bytes written.
        if (compress2(reinterpret_cast<Bytef *>(payload.data()), &size,
                      reinterpret_cast<const Bytef *>(json.constData()), uLong(json.size()),
                      Z_DEFAULT_COMPRESSION) != Z_OK)
            return {};
        payload.resize(qsizetype(size));
    }
    // FrameReader refuses lengths outside 1 to 32,767; the limit applies after compression.
    if (payload.isEmpty() || payload.size() > 0x7FFF)
        return {};
    QByteArray frame(2, Qt::Uninitialized);
    qToBigEndian<quint16>(quint16(payload.size()), frame.data());
    return frame + payload;
}

QByteArray encode(const QJsonObject &message, bool compress)
{
    return encode(QJsonDocument(message).toJson(QJsonDocument::Compact), compress);
}

} // namespace ServerFrame

} // namespace tarvola::protocol
