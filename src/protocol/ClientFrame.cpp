// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ClientFrame.h"

#include <QJsonDocument>
#include <QtEndian>

namespace tarvola::protocol {

namespace ClientFrame {

// Puts a text's byte count in front of it, so 300 bytes get the prefix 01 2C; an envelope becomes
// compact JSON first.
QByteArray encodeText(const QByteArray &utf8)
{
    // Checked before the cast to quint16, which would turn 65536 into 0.
    if (utf8.size() > MAX_TEXT)
        return {};
    QByteArray frame(2, Qt::Uninitialized);
    qToBigEndian<quint16>(quint16(utf8.size()), frame.data());
    return frame + utf8;
}

QByteArray encode(const Envelope &envelope)
{
    return encodeText(QJsonDocument(envelope.toJson()).toJson(QJsonDocument::Compact));
}

} // namespace ClientFrame

} // namespace tarvola::protocol
