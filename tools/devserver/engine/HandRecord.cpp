// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "HandRecord.h"

namespace tarvola::engine {

// Turns the cards of a hand into code strings, keeping the stored order of talon, discard and
// tricks.
std::vector<std::string> HandRecord::talonCodes() const
{
    return {talon[0].code(), talon[1].code()};
}

std::vector<std::string> HandRecord::discardCodes() const
{
    std::vector<std::string> codes;
    for (Card card : discard)
        codes.push_back(card.code());
    return codes;
}

std::vector<std::string> HandRecord::trickCodes(std::size_t k) const
{
    std::vector<std::string> codes;
    // Tricks count from 0: with ten recorded, k = 10 already gives an empty list.
    if (k >= trickList.size())
        return codes;
    for (const PlayedCard &played : trickList[k].cards)
        codes.push_back(played.card.code());
    return codes;
}

} // namespace tarvola::engine
