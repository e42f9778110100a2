#pragma once

#include "core/base/index.h"
#include "core/base/parallel.h"

#include <array>
#include <atomic>

namespace juvor {

/// Lets a team sweep a box with the result of the serial order, where each cell depends on the cells before
/// it along i, j and k. Every member owns a slab of i-planes and follows its upstream neighbour through bands
/// of j-rows. One object serves one team, whose members must all make the same sweeps.
class Wavefront {
public:
    static constexpr int kLargestTeam = 64;

    /// Calls visit(i, rows) for this member's part of the box. No member starts before the whole team has
    /// finished the sweep before.
    template <typename Visit>
    void sweep(TeamMember member, const Box& box, bool forward, int bandRows, const Visit& visit)
    {
        const Range slab = member.shareOf(box.i);
        const int upstream = member.number + (forward ? -1 : 1);
        const bool leads = upstream < 0 || upstream == member.teamSize;
        unsigned done = progress_[member.number].bands.load(std::memory_order_relaxed);
        if (leads)
            for (int other = 0; other < member.teamSize; ++other)
                waitFor(other, done);

        for (int offset = 0; offset < box.j.size(); offset += bandRows) {
            const int firstRow = forward ? box.j.first + offset : box.j.last - offset - bandRows + 1;
            const Range rows = Range{firstRow, firstRow + bandRows - 1}.within(box.j);
            if (!leads)
                waitFor(upstream, done + 1);
            for (int plane = 0; plane < slab.size(); ++plane)
                visit(forward ? slab.first + plane : slab.last - plane, rows);
            publish(member.number, ++done);
        }
    }

private:
    /// On a cache line of its own.
    struct alignas(64) Progress {
        std::atomic<unsigned> bands{0};
    };

    void waitFor(int member, unsigned bands) const;
    void publish(int member, unsigned bands);

    std::array<Progress, kLargestTeam> progress_;
};

} // namespace juvor
