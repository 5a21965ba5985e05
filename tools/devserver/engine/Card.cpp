// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Card.h"

#include <array>

namespace tarvola::engine {

namespace {

// Indexed by the enum's numeric value, so the order here and in RANK_TEXTS must match Suit and
// Rank.
constexpr std::array<std::string_view, SUIT_COUNT> SUIT_SIGNS = {"♠", "♣", "♦", "♥"};
// The letters are Cyrillic; Latin look-alikes do not parse.
constexpr std::array<std::string_view, RANK_COUNT> RANK_TEXTS = {"7", "8", "9", "10",
                                                                 "В", "Д", "К", "Т"};

} // namespace

std::string_view suitSign(Suit suit)
{
    return SUIT_SIGNS[static_cast<int>(suit)];
}

std::string_view rankText(Rank rank)
{
    return RANK_TEXTS[static_cast<int>(rank)];
}

std::string Card::code() const
{
    // An invalid card holds index 255, so suit() would give 31 and read past the table.
    if (!isValid())
        return {};
    std::string text(rankText(rank()));
    text += suitSign(suit());
    return text;
}

std::optional<Card> Card::fromCode(std::string_view code)
{
    for (int s = 0; s < SUIT_COUNT; ++s) {
        const std::string_view sign = SUIT_SIGNS[s];
        // Sizes are in UTF-8 bytes: "10♥" has 5, and dropping the 3-byte sign leaves "10".
        if (code.size() <= sign.size() || !code.ends_with(sign))
            continue;
        const std::string_view rank = code.substr(0, code.size() - sign.size());
        for (int r = 0; r < RANK_COUNT; ++r) {
            if (RANK_TEXTS[r] == rank)
                return Card(static_cast<Suit>(s), static_cast<Rank>(r));
        }
        // Only one sign can end the code, so trying further suits is pointless.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tarvola::engine
