// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ScoreSheet.h"

#include <algorithm>

namespace tarvola::engine {

// Keeps the running totals of a three-seat game and turns them into money. The add methods change
// only the totals; commit() then copies them to the column histories, so it belongs after the last
// write of a hand. The score methods read the live totals, not the histories.
ScoreSheet::ScoreSheet(int maxPool) : _maxPool(maxPool)
{
    for (int s = 0; s < SEATS; ++s) {
        _mountColumn[idx(s)] = {0};
        _poolColumn[idx(s)] = {0};
        _whist1Column[idx(s)] = {0};
        _whist2Column[idx(s)] = {0};
    }
}

void ScoreSheet::addPool(int seat, int points)
{
    if (points <= 0)
        return;
    int &own = _pool[idx(seat)];
    // A full pool keeps nothing. With a maximum of 16 and 14 in the pool, 6 points keep 2 and
    // leave 4.
    const int kept = std::min(points, std::max(0, _maxPool - own));
    own += kept;
    int rest = points - kept;
    for (int step = 1; step < SEATS && rest > 0; ++step) {
        const int other = (seat + step) % SEATS;
        // If the next seat stands at 13, it takes 3 of those 4 for 30 whists, and the last point
        // moves on to the seat after it.
        const int given = std::min(rest, std::max(0, _maxPool - _pool[idx(other)]));
        if (given == 0)
            continue;
        _pool[idx(other)] += given;
        _whists[idx(seat)][idx(other)] += WHISTS_PER_POINT * given;
        rest -= given;
    }
    // No open pool is left: the points come off the helper's own mountain.
    _mount[idx(seat)] -= rest;
}

void ScoreSheet::addMountain(int seat, int points)
{
    _mount[idx(seat)] += points;
}

void ScoreSheet::addWhists(int from, int against, int whists)
{
    if (from != against)
        _whists[idx(from)][idx(against)] += whists;
}

void ScoreSheet::commit()
{
    for (int s = 0; s < SEATS; ++s) {
        unsigned bits = 0;
        auto update = [&bits](std::vector<int> &column, int value, unsigned bit) {
            // The constructor puts a 0 in each column, so back() has an entry to read. Only the
            // net change of the hand counts.
            if (column.back() != value) {
                column.push_back(value);
                bits |= bit;
            }
        };
        update(_mountColumn[idx(s)], _mount[idx(s)], MOUNT);
        update(_poolColumn[idx(s)], _pool[idx(s)], POOL);
        update(_whist1Column[idx(s)], whists(s, (s + 1) % SEATS), WHIST1);
        update(_whist2Column[idx(s)], whists(s, (s + 2) % SEATS), WHIST2);
        // Replaces the bits of the hand before, so a second commit() without new writes clears
        // them.
        _changed[idx(s)] = bits;
    }
}

bool ScoreSheet::finished() const
{
    for (int s = 0; s < SEATS; ++s) {
        if (!poolFull(s))
            return false;
    }
    return true;
}

std::array<long long, ScoreSheet::SEATS> ScoreSheet::scoresTimesThree() const
{
    long long mountains = 0;
    for (int s = 0; s < SEATS; ++s)
        mountains += _mount[idx(s)];
    std::array<long long, SEATS> scores{};
    for (int i = 0; i < SEATS; ++i) {
        long long balance = 0;
        for (int j = 0; j < SEATS; ++j)
            balance += static_cast<long long>(whists(i, j)) - whists(j, i);
        // The factor 3 avoids dividing the mountain total by three seats. Mountains of 6, 0, 0
        // without whists give -120, 60, 60.
        scores[idx(i)] = 3 * balance + WHISTS_PER_POINT * (mountains - 3LL * _mount[idx(i)]);
    }
    return scores;
}

std::array<long long, ScoreSheet::SEATS> ScoreSheet::settlement(int stake) const
{
    const std::array<long long, SEATS> scores = scoresTimesThree();
    std::array<long long, SEATS> money{};
    std::array<long long, SEATS> error{}; // three times (rounded − exact)
    long long total = 0;
    for (int s = 0; s < SEATS; ++s) {
        const long long x = scores[idx(s)] * stake;
        // Nearest whole number of x / 3; with thirds there are no halves to decide.
        long long q = x / 3;
        long long r = x % 3;
        // Division truncates toward zero, so a negative remainder is shifted to make q the floor:
        // x = -4 gives q = -2 and r = 2, and the step below rounds up to -1.
        if (r < 0) {
            r += 3;
            --q;
        }
        if (r == 2)
            ++q;
        money[idx(s)] = q;
        error[idx(s)] = 3 * q - x;
        total += q;
    }
    // Rounding can leave the sum at ±1: move the unit from the seat that the rounding favoured
    // most (ties to the lowest seat), so the money still sums to zero.
    while (total != 0) {
        // For x = 1, 1, -2 the rounded money is 0, 0, -1. All errors tie at -1, so seat 0 gains
        // the unit and the result is 1, 0, -1.
        const int sign = total > 0 ? 1 : -1;
        int pick = 0;
        for (int s = 1; s < SEATS; ++s) {
            if (sign * error[idx(s)] > sign * error[idx(pick)])
                pick = s;
        }
        money[idx(pick)] -= sign;
        error[idx(pick)] -= 3 * sign;
        total -= sign;
    }
    return money;
}

} // namespace tarvola::engine
