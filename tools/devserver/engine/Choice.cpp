// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Choice.h"

namespace tarvola::engine {

// Builds the client label from the kind of the choice, reading the stored value only for a call or
// a card; a kind outside the enum gives an empty string.
std::string Choice::text() const
{
    switch (_kind) {
    case Kind::Pass:
        return "Пас";
    case Kind::Call:
        return contract().text();
    case Kind::Card:
        return card().code();
    case Kind::Whist:
        return "Вист";
    case Kind::HalfWhist:
        return "Полвиста";
    case Kind::Open:
        return "Открытые";
    case Kind::Closed:
        return "Закрытые";
    }
    return {};
}

} // namespace tarvola::engine
