// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Envelope.h"

namespace tarvola::protocol {

// Converts an envelope to and from a JSON object, where three strings are required and ARG is
// optional; reading is strict about types and ignores unknown keys.
QJsonObject Envelope::toJson() const
{
    QJsonObject o{{QStringLiteral("ID"), id},
                  {QStringLiteral("AUTH"), auth},
                  {QStringLiteral("EVENT"), event}};
    // An absent argument leaves the key out, while an empty string is still written, so fromJson()
    // can tell them apart.
    if (arg)
        o.insert(QStringLiteral("ARG"), *arg);
    return o;
}

std::optional<Envelope> Envelope::fromJson(const QJsonObject &object)
{
    const QJsonValue id = object.value(QStringLiteral("ID"));
    const QJsonValue auth = object.value(QStringLiteral("AUTH"));
    const QJsonValue event = object.value(QStringLiteral("EVENT"));
    if (!id.isString() || !auth.isString() || !event.isString())
        return std::nullopt;
    Envelope e{id.toString(), auth.toString(), event.toString(), std::nullopt};
    const QJsonValue arg = object.value(QStringLiteral("ARG"));
    // A missing ARG is accepted, but a null or a number rejects the whole envelope.
    if (arg.isString())
        e.arg = arg.toString();
    else if (!arg.isUndefined())
        return std::nullopt;
    return e;
}

} // namespace tarvola::protocol
