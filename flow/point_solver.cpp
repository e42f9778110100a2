#include "core/base/wavefront.h"
#include "flow/linear_system.h"
#include "flow/stencil.h"

#include <algorithm>
#include <vector>

namespace juvor {
namespace {

/// Relaxes the cells of the column that starts at `first`, upwards for Sign 1 and downwards for -1. Each
/// update has to wait for the one before it, so that value enters last, by one product and one sum; the
/// processor works ahead on the rest meanwhile, and the division is out of the wait.
template <int Sign, bool SecondOrder>
[[gnu::always_inline]] inline void relaxColumn(const Stencil<SecondOrder>& s, double* f, std::ptrdiff_t first,
                                               int levels, const Reach& r)
{
    const double* const behind = Sign > 0 ? s.ab : s.at;
    const double* const ahead = Sign > 0 ? s.at : s.ab;
    double previous = f[first - Sign];
    for (int level = 0; level < levels; ++level) {
        const std::ptrdiff_t p = first + level * Sign;
        if (s.ap[p] != 0.0) [[likely]] {
            const double share = 1.0 / s.ap[p];
            const double others =
                s.remote(f, p, r) + s.alongI(f, p, r) + s.alongJ(f, p, r) + ahead[p] * f[p + Sign];
            f[p] = share * others + share * behind[p] * previous;
        }
        previous = f[p];
    }
}

/// A band of a team's wavefront has at least this many rows. Bands of one row hand the sweep on twice as
/// often, which on the bend costs more than their shorter fill saves.
constexpr int kFewestRowsInBand = 2;

/// Relaxes a part of the grid in the plain order, or in its reverse for Sign -1.
template <int Sign, bool SecondOrder>
void relaxPart(const Stencil<SecondOrder>& stencil, double* f, const Box& part, bool hasLinks)
{
    const auto nth = [](Range range, int n) { return Sign > 0 ? range.first + n : range.last - n; };
    for (int plane = 0; plane < part.i.size(); ++plane)
        for (int row = 0; row < part.j.size(); ++row) {
            const int i = nth(part.i, plane);
            const int j = nth(part.j, row);
            const Reach reach = hasLinks ? stencil.reach(i, j) : stencil.plainReach();
            relaxColumn<Sign>(stencil, f, stencil.position(i, j, nth(part.k, 0)), part.k.size(), reach);
        }
}

template <bool SecondOrder>
void relaxPart(const Stencil<SecondOrder>& stencil, double* f, const Box& part, bool forward, bool hasLinks)
{
    forward ? relaxPart<1>(stencil, f, part, hasLinks) : relaxPart<-1>(stencil, f, part, hasLinks);
}

/// Where the links between blocks are, and how a sweep has to respect them.
class SweepPlan {
public:
    void make(const LinearSystem& system)
    {
        const Box& cells = system.cells;
        linked_.assign(cells.i.last + 1, false);
        blocks_.assign(1, cells);
        nearestLink_.assign(cells.i.last + 1, 0);
        for (int i = cells.i.first; i <= cells.i.last; ++i)
            for (int j = cells.j.first; j <= cells.j.last; ++j)
                noteLinks(i, j, system.neighbours(i, j));

        // A new block starts at each plane that is linked to an earlier plane of the block so far.
        for (int i = cells.i.first + 1; i <= cells.i.last; ++i)
            if (nearestLink_[i] >= blocks_.back().i.first && nearestLink_[i] < i) {
                blocks_.back().i.last = i - 1;
                blocks_.push_back({{i, cells.i.last}, cells.j, cells.k});
            }
    }

    bool hasLinks(Range planes) const
    {
        return std::any_of(linked_.begin() + planes.first, linked_.begin() + planes.last + 1,
                           [](char linked) { return linked != 0; });
    }

    /// Runs of planes with no link among them, so that a wavefront may cross each; in ascending order.
    const std::vector<Box>& blocks() const { return blocks_; }

private:
    void noteLinks(int i, int j, const Neighbours& around)
    {
        const auto note = [&](Column actual, Column plain) {
            if (actual == plain)
                return;
            linked_[i] = true;
            const auto [earlier, later] = std::minmax(i, actual.i);
            if (earlier != later && later < std::ssize(nearestLink_))
                nearestLink_[later] = std::max(nearestLink_[later], earlier);
        };
        note(around.e, {i - 1, j}), note(around.ee, {i - 2, j});
        note(around.s, {i, j - 1}), note(around.ss, {i, j - 2});
        note(around.n, {i, j + 1}), note(around.nn, {i, j + 2});
    }

    std::vector<char> linked_;
    std::vector<int> nearestLink_; ///< by plane: the last plane before it that it shares a link with
    std::vector<Box> blocks_;
};

template <bool SecondOrder>
void sweepBlocks(const Stencil<SecondOrder>& stencil, double* f, const SweepPlan& plan, int teamSize,
                 int sweeps, Order first)
{
    const std::vector<Box>& blocks = plan.blocks();
    Wavefront wavefront;
    inTeam(teamSize, [&](TeamMember member) {
        bool forward = first == Order::Forward;
        for (int sweep = 0; sweep < sweeps; ++sweep, forward = !forward)
            for (std::size_t n = 0; n < blocks.size(); ++n) {
                const Box& block = blocks[forward ? n : blocks.size() - 1 - n];
                wavefront.sweepBands(
                    member, block, forward, kFewestRowsInBand, [&](Range planes, Range rows) {
                        relaxPart(stencil, f, {planes, rows, block.k}, forward, plan.hasLinks(planes));
                    });
            }
    });
}

} // namespace

void sweepPoints(const LinearSystem& system, Field3& f, int sweeps, Order first)
{
    // Kept from call to call, so that an iteration allocates nothing.
    thread_local SweepPlan plan;
    plan.make(system);

    const int teamSize = teamSizeFor(system.cells.size());
    withStencil(system, [&](const auto& stencil) {
        sweepBlocks(stencil, f.values().data(), plan, teamSize, sweeps, first);
    });
}

void sweepPart(const LinearSystem& system, Field3& f, const Box& part, Order order)
{
    withStencil(system, [&](const auto& stencil) {
        relaxPart(stencil, f.values().data(), part, order == Order::Forward, true);
    });
}

} // namespace juvor
