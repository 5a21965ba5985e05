// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

namespace tarvola::protocol {

/** The length rule of a chat line, the same for the client that sends it and the server. */
class ChatText
{
public:
    /** The most characters a chat line may hold. */
    static constexpr qsizetype MAX_CHARACTERS = 1000;

    /** Characters, not UTF-16 units: an emoji outside the first plane counts once. */
    static qsizetype characters(QStringView text);
    /** Whether the line holds 1 to MAX_CHARACTERS characters. */
    static bool fits(QStringView text);
};

} // namespace tarvola::protocol
