// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Auction.h"

namespace tarvola::engine {

Auction::Auction(int firstHand, bool equalBidPrivilege)
    : _firstHand(firstHand), _equalBid(equalBidPrivilege), _turn(firstHand)
{
}

int Auction::lowestAllowedIndex(int seat) const
{
    if (!_highest)
        return 0;
    // With the privilege a senior player may hold the bid of a junior one, but nobody equals
    // misère: only a 9-level call beats it.
    if (_equalBid && _holder >= 0 && order(seat) < order(_holder) && !_highest->isMisere())
        return _highest->index();
    return _highest->index() + 1;
}

std::vector<Choice> Auction::legalCalls() const
{
    std::vector<Choice> calls;
    if (finished())
        return calls;
    if (!_misere[idx(_turn)]) {
        const bool firstCall = !_last[idx(_turn)].has_value();
        calls.reserve(Contract::COUNT + 1);
        for (int i = lowestAllowedIndex(_turn); i < Contract::COUNT; ++i) {
            if (i == Contract::MISERE_INDEX && !firstCall)
                continue;
            calls.push_back(Choice::call(Contract::fromIndex(i)));
        }
    }
    calls.push_back(Choice::pass());
    return calls;
}

Result Auction::call(int seat, Choice choice)
{
    if (finished())
        return Result::failure("the auction is over");
    if (seat != _turn)
        return Result::failure("it is seat " + std::to_string(_turn) + "'s turn to bid");
    if (choice.kind() == Choice::Kind::Pass) {
        _passed[idx(seat)] = true;
        _last[idx(seat)] = choice;
        advance(seat);
        return Result::success();
    }
    if (choice.kind() != Choice::Kind::Call)
        return Result::failure("a bid must be a call or a pass");
    const Contract contract = choice.contract();
    if (_misere[idx(seat)])
        return Result::failure("after misère only a pass is allowed");
    if (contract.isMisere() && _last[idx(seat)].has_value())
        return Result::failure("misère can only be a player's first call");
    if (contract.index() < lowestAllowedIndex(seat))
        return Result::failure(contract.text() + " is not higher than " + _highest->text());
    _highest = contract;
    _holder = seat;
    _last[idx(seat)] = choice;
    if (contract.isMisere())
        _misere[idx(seat)] = true;
    advance(seat);
    return Result::success();
}

void Auction::advance(int from)
{
    int active = 0;
    int lastActive = -1;
    for (int s = 0; s < SEATS; ++s) {
        if (!_passed[idx(s)]) {
            ++active;
            lastActive = s;
        }
    }
    // One bidder left who has called is the declarer; a lone player who has not spoken yet
    // still gets his turn (two passes before him).
    if (active == 0 || (active == 1 && lastActive == _holder)) {
        _turn = -1;
        return;
    }
    for (int step = 1; step <= SEATS; ++step) {
        const int next = (from + step) % SEATS;
        if (!_passed[idx(next)]) {
            _turn = next;
            return;
        }
    }
}

} // namespace tarvola::engine
