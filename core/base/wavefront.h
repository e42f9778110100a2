#pragma once

#include "core/base/index.h"
#include "core/base/parallel.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace juvor {

/// Lets a team sweep a box with the result of the serial order, where each cell depends on the cells before
/// it along i, j and k. Every member owns a slab of i-planes and follows its upstream neighbour through bands
/// of j-rows. One object serves one team, whose members must all make the same sweeps. Where a visit throws,
/// the members that wait for its member throw PartnerThrew instead, so that the team ends.
class Wavefront {
public:
    /// Calls visit(i, rows) for this member's part of the box. No member starts before the whole team has
    /// finished the sweep before.
    template <typename Visit>
    void sweep(TeamMember member, const Box& box, bool forward, const Visit& visit)
    {
        sweepBands(member, box, forward, 1, [&](Range planes, Range rows) {
            for (int plane = 0; plane < planes.size(); ++plane)
                visit(forward ? planes.first + plane : planes.last - plane, rows);
        });
    }

    /// The same by visit(planes, rows) for a band of at least `fewestRows` rows across all planes of this
    /// member; the visit must give the result of visiting them plane by plane.
    template <typename Visit>
    void sweepBands(TeamMember member, const Box& box, bool forward, int fewestRows, const Visit& visit)
    {
        const Range slab = member.shareOf(box.i);
        const int upstream = member.number + (forward ? -1 : 1);
        const bool leads = upstream < 0 || upstream == member.teamSize;
        long done = progress_[member.number].bands.load(std::memory_order_relaxed);
        // The sweep before has ended at one of the two ends of the team: at this member, or at the other.
        if (leads)
            waitFor(member.teamSize - 1 - member.number, done);

        const int bandRows = std::max(fewestRows, rowsInBand(box.j.size(), member.teamSize));
        for (int offset = 0; offset < box.j.size(); offset += bandRows) {
            const int firstRow = forward ? box.j.first + offset : box.j.last - offset - bandRows + 1;
            const Range rows = Range{firstRow, firstRow + bandRows - 1}.within(box.j);
            if (!leads)
                waitFor(upstream, done + 1);
            try {
                visit(slab, rows);
            } catch (...) {
                failed_.store(true, std::memory_order_relaxed);
                throw;
            }
            progress_[member.number].bands.store(++done, std::memory_order_release);
        }
    }

private:
    /// On a cache line of its own.
    struct alignas(64) Progress {
        std::atomic<long> bands{0};
    };

    /// A narrow band lets the next member start sooner; a wide one streams better from memory.
    static int rowsInBand(int rows, int teamSize)
    {
        return teamSize == 1 ? rows : std::max(1, rows / (3 * teamSize));
    }

    void waitFor(int member, long bands) const;

    std::array<Progress, kLargestTeam> progress_;
    std::atomic<bool> failed_ = false; ///< a visit has thrown
};

} // namespace juvor
