// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Scoring.h"

#include <algorithm>

namespace tarvola::engine {

// Turns the result of a hand into pool, mountain and whist writes on a score sheet, with a
// separate method for contracts, misère and all-pass hands. A contract takes its limits from the
// trick tables here, while an all-pass hand gets its price from the caller. No method commits the
// sheet, so the caller closes the hand after scoring.
int Scoring::requiredTricks(int level)
{
    switch (level) {
    case 6:
        return 4;
    case 7:
        return 2;
    case 8:
    case 9:
        return 1;
    default:
        return 0;
    }
}

// The two shares add up to requiredTricks(): 2 + 2 at 6, 1 + 1 at 7, 0 + 1 at 8 and 9.
int Scoring::whistShare(int level, int n)
{
    switch (level) {
    case 6:
        return 2;
    case 7:
        return 1;
    case 8:
    case 9:
        return n == 1 ? 1 : 0;
    default:
        return 0;
    }
}

int Scoring::allPassPrice(int run)
{
    return std::clamp(run, 1, 3);
}

void Scoring::scoreContract(ScoreSheet &sheet, const Outcome &outcome)
{
    const int d = outcome.declarer;
    const int level = outcome.contract.level();
    const int v = outcome.contract.value();
    const int required = requiredTricks(level);
    // Defender 0 sits right after the declarer: for declarer 2 the defenders are seats 0 and 1.
    auto defender = [d](int n) { return (d + 1 + n) % 3; };
    auto tricks = [&outcome](int seat) { return outcome.tricks[static_cast<std::size_t>(seat)]; };
    auto role = [&outcome](int seat) { return outcome.roles[static_cast<std::size_t>(seat)]; };

    if (!outcome.played) {
        sheet.addPool(d, v);
        for (int n = 0; n < 2; ++n) {
            // Multiplying before halving matters at 8, where one trick is required: 6 * 1 / 2
            // writes 3 whists, while halving the 1 first would give 0.
            if (role(defender(n)) == Role::HalfWhister)
                sheet.addWhists(defender(n), d, v * required / 2);
        }
        return;
    }

    const int defence = 10 - tricks(d);
    if (tricks(d) >= level) {
        sheet.addPool(d, v);
    } else {
        // A 7 that ends with 5 tricks is 2 under at value 4: 8 on the mountain and 8 whists for
        // each opponent.
        const int under = level - tricks(d);
        sheet.addMountain(d, v * under);
        // Each opponent, whister or not, writes the consolation.
        for (int n = 0; n < 2; ++n)
            sheet.addWhists(defender(n), d, v * under);
    }

    int whisters = 0;
    for (int n = 0; n < 2; ++n)
        whisters += role(defender(n)) == Role::Whister ? 1 : 0;

    // At ten both defenders write their own tricks whatever their roles.
    if (level == Contract::MAX_LEVEL || whisters == 2) {
        for (int n = 0; n < 2; ++n)
            sheet.addWhists(defender(n), d, v * tricks(defender(n)));
        // A checked ten has no requirement; otherwise a penalty only when short together.
        const int pairShort = required - defence;
        if (level == Contract::MAX_LEVEL || pairShort <= 0)
            return;
        for (int n = 0; n < 2; ++n) {
            // The cap stops a whister from paying for tricks his partner made good. At 6 with 3
            // and 0 tricks the pair is 1 short; the second lacks 2 of his share but pays for 1.
            const int own = std::max(0, whistShare(level, n) - tricks(defender(n)));
            const int penalty = std::min(own, pairShort);
            if (penalty > 0)
                sheet.addMountain(defender(n), v * penalty);
        }
        return;
    }
    // Below ten with at most one whister; when neither defender whisted, the loop writes nothing.
    for (int n = 0; n < 2; ++n) {
        const int seat = defender(n);
        if (role(seat) != Role::Whister)
            continue;
        // The single whister counts the passer's tricks as his own.
        sheet.addWhists(seat, d, v * defence);
        if (defence < required)
            sheet.addMountain(seat, v * (required - defence));
    }
}

void Scoring::scoreMisere(ScoreSheet &sheet, int declarer, int tricks)
{
    const int v = Contract::misere().value();
    // Misère writes no whists: a clean hand puts 10 in the pool, while 2 tricks put 20 on the
    // mountain.
    if (tricks == 0)
        sheet.addPool(declarer, v);
    else
        sheet.addMountain(declarer, v * tricks);
}

void Scoring::scoreAllPass(ScoreSheet &sheet, int firstHand, int price,
                           const std::array<int, 3> &tricks)
{
    for (int n = 0; n < 3; ++n) {
        const int seat = (firstHand + n) % 3;
        const int taken = tricks[static_cast<std::size_t>(seat)];
        if (taken == 0)
            sheet.addPool(seat, price);
        else
            sheet.addMountain(seat, price * taken);
    }
}

} // namespace tarvola::engine
