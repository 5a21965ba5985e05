// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Contract.h"

namespace tarvola::engine {

namespace {

// Writes calls as text and reads them back by comparing with the text of each index in turn, so
// both directions share one spelling.
constexpr std::string_view NO_TRUMP = "БК";
constexpr std::string_view MISERE = "Мизер";

} // namespace

std::string Contract::text() const
{
    // Misère goes first, because level() gives 0 and trump() no-trump for it, which would print as
    // "0БК".
    if (isMisere())
        return std::string(MISERE);
    std::string text = std::to_string(level());
    if (trump() == Trump::NoTrump)
        text += NO_TRUMP;
    else
        text += suitSign(static_cast<Suit>(trump()));
    return text;
}

std::optional<Contract> Contract::fromText(std::string_view text)
{
    for (int i = 0; i < COUNT; ++i) {
        const Contract contract = fromIndex(i);
        if (contract.text() == text)
            return contract;
    }
    return std::nullopt;
}

} // namespace tarvola::engine
