// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <vector>

namespace tarvola::engine {

/**
 * The score sheet of one game: pool and mountain per seat and the whists each seat wrote against
 * each other seat. Writes of one hand accumulate until commit(), which appends the new totals to
 * the column histories and records which columns changed. Owned by the Table.
 */
class ScoreSheet
{
public:
    static constexpr int SEATS = 3;
    /// Bits of changed(): the column that changed in the last committed hand.
    static constexpr unsigned MOUNT = 1;
    static constexpr unsigned POOL = 2;
    static constexpr unsigned WHIST1 = 4;
    static constexpr unsigned WHIST2 = 8;
    /// Whists written per point of pool given to an opponent.
    static constexpr int WHISTS_PER_POINT = 10;

    explicit ScoreSheet(int maxPool = 16);

    /// Adds to the seat's pool. Points beyond the full pool go to an open opponent's pool (the
    /// next seat clockwise first) with 10 whists per point written against him; with no open
    /// pool left they come off the seat's own mountain.
    void addPool(int seat, int points);
    void addMountain(int seat, int points);
    void addWhists(int from, int against, int whists);
    /// Closes the hand: appends each changed total to its column and sets the changed bits.
    void commit();

    int maxPool() const { return _maxPool; }
    int pool(int seat) const { return _pool[idx(seat)]; }
    int mountain(int seat) const { return _mount[idx(seat)]; }
    int whists(int from, int against) const { return _whists[idx(from)][idx(against)]; }

    /// Column histories, oldest first; each starts with 0 and gains an entry per changing hand.
    const std::vector<int> &mountColumn(int seat) const { return _mountColumn[idx(seat)]; }
    const std::vector<int> &poolColumn(int seat) const { return _poolColumn[idx(seat)]; }
    /// Whists of the seat against seat + 1 and against seat + 2 (mod 3).
    const std::vector<int> &whist1Column(int seat) const { return _whist1Column[idx(seat)]; }
    const std::vector<int> &whist2Column(int seat) const { return _whist2Column[idx(seat)]; }
    /// Bit set of MOUNT, POOL, WHIST1, WHIST2 for the last committed hand.
    unsigned changed(int seat) const { return _changed[idx(seat)]; }

    bool poolFull(int seat) const { return pool(seat) >= _maxPool; }
    /// Every pool is full: the game is over.
    bool finished() const;

    /// Three times each seat's score in whists: 3 Σ_j (W[i][j] − W[j][i]) + 10 (ΣM − 3 M_i).
    /// Exact whole numbers; they sum to zero.
    std::array<long long, SEATS> scoresTimesThree() const;
    /// Money per seat: score × stake, rounded once to whole units and adjusted to sum to zero.
    std::array<long long, SEATS> settlement(int stake) const;

private:
    static std::size_t idx(int seat) { return static_cast<std::size_t>(seat); }

    int _maxPool;
    std::array<int, SEATS> _pool{};
    std::array<int, SEATS> _mount{};
    std::array<std::array<int, SEATS>, SEATS> _whists{};
    std::array<std::vector<int>, SEATS> _mountColumn;
    std::array<std::vector<int>, SEATS> _poolColumn;
    std::array<std::vector<int>, SEATS> _whist1Column;
    std::array<std::vector<int>, SEATS> _whist2Column;
    std::array<unsigned, SEATS> _changed{};
};

} // namespace tarvola::engine
