// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Card.h"
#include "Contract.h"

#include <cstdint>
#include <string>

namespace tarvola::engine {

/**
 * One option of a decision: a pass, a call or contract, a card, a whist answer or the choice
 * between open and closed play. Its text is the label the client shows and sends back.
 */
class Choice
{
public:
    enum class Kind : std::uint8_t { Pass, Call, Card, Whist, HalfWhist, Open, Closed };

    static constexpr Choice pass() { return Choice(Kind::Pass, 0); }
    static constexpr Choice call(Contract contract)
    {
        return Choice(Kind::Call, static_cast<std::uint8_t>(contract.index()));
    }
    static constexpr Choice card(Card card)
    {
        return Choice(Kind::Card, static_cast<std::uint8_t>(card.index()));
    }
    static constexpr Choice whist() { return Choice(Kind::Whist, 0); }
    static constexpr Choice halfWhist() { return Choice(Kind::HalfWhist, 0); }
    static constexpr Choice open() { return Choice(Kind::Open, 0); }
    static constexpr Choice closed() { return Choice(Kind::Closed, 0); }

    constexpr Kind kind() const { return _kind; }
    /// The call of a Call choice.
    constexpr Contract contract() const { return Contract::fromIndex(_value); }
    /// The card of a Card choice.
    constexpr Card card() const { return Card::fromIndex(_value); }

    /// "Пас", the call text, the card code, "Вист", "Полвиста", "Открытые" or "Закрытые".
    std::string text() const;

    constexpr bool operator==(const Choice &) const = default;

private:
    constexpr Choice(Kind kind, std::uint8_t value) : _kind(kind), _value(value) {}

    Kind _kind;
    std::uint8_t _value;
};

} // namespace tarvola::engine
