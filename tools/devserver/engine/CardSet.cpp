// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CardSet.h"

namespace tarvola::engine {

std::optional<CardSet> CardSet::fromCodes(const std::vector<std::string> &codes)
{
    CardSet set;
    for (const std::string &code : codes) {
        const std::optional<Card> card = Card::fromCode(code);
        // Checked before inserting, because insert() would silently absorb a repeat and leave
        // fewer cards than codes.
        if (!card || set.contains(*card))
            return std::nullopt;
        set.insert(*card);
    }
    return set;
}

std::vector<std::string> CardSet::codes() const
{
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(size()));
    // Iteration yields valid, distinct cards in index order, so fromCodes() accepts the list and
    // rebuilds the same set.
    for (Card card : *this)
        list.push_back(card.code());
    return list;
}

} // namespace tarvola::engine
