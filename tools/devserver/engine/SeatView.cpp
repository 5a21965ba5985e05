// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "SeatView.h"

namespace tarvola::engine {

CardSet SeatView::unseen() const
{
    CardSet known = played | discard;
    for (const CardSet &hand : hands)
        known |= hand;
    // An all-pass talon card still face down is nobody's: it is unseen too.
    return CardSet::all() - known;
}

} // namespace tarvola::engine
