// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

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

} // namespace tarvola::protocol
