// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tarvola::protocol {

/** The request envelope: "ID", "AUTH", "EVENT" and, exactly when an argument is given, "ARG". */
struct Envelope
{
    QString id;
    QString auth;
    QString event;
    std::optional<QString> arg;

    QJsonObject toJson() const;
    /** Reads an envelope; nullopt when a key is missing or not a text. */
    static std::optional<Envelope> fromJson(const QJsonObject &object);
};

/** Client frames: an unsigned 16-bit big-endian length, then the envelope's UTF-8 JSON. */
namespace ClientFrame {
constexpr qsizetype MAX_TEXT = 65535;
/** The frame, or empty when the text is longer than MAX_TEXT bytes. */
QByteArray encode(const Envelope &envelope);
QByteArray encodeText(const QByteArray &utf8);
} // namespace ClientFrame

} // namespace tarvola::protocol
