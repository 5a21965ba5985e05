// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ClientFrameReader.h"

#include "ClientFrame.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtEndian>

namespace tarvola::protocol {

// Gathers bytes in one buffer and takes whole frames from its front, leaving a partial one to
// wait; parsing a text is a separate step. With 10 bytes held, the room is 65527.
qsizetype ClientFrameReader::room() const
{
    return ClientFrame::MAX_TEXT + 2 - _buffer.size();
}

std::optional<QByteArray> ClientFrameReader::next()
{
    if (_buffer.size() < 2)
        return std::nullopt;
    const qsizetype length = qFromBigEndian<quint16>(_buffer.constData());
    if (_buffer.size() < 2 + length)
        return std::nullopt;
    // A length of 0 yields an empty text, which is distinct from nullopt.
    QByteArray text = _buffer.mid(2, length);
    _buffer.remove(0, 2 + length);
    return text;
}

std::optional<Envelope> ClientFrameReader::envelope(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // Valid JSON whose top level is an array is refused too.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return Envelope::fromJson(doc.object());
}

} // namespace tarvola::protocol
