#include "core/base/wavefront.h"
#include "flow/linear_system.h"
#include "flow/stencil.h"

#include <algorithm>
#include <vector>

namespace juvor {
namespace {

/// Rows in a band. More of them keep a core busier; fewer let the next thread start sooner.
constexpr int kBandRowsAlone = 8;
constexpr int kBandRowsInTeam = 4;

/// Relaxes some rows of one plane, all of the same reach. The cells of an anti-diagonal j + k do not depend
/// on each other, so the processor overlaps their updates, and the result is still that of the plain loops.
template <int Sign, bool SecondOrder>
void relaxBand(const Stencil<SecondOrder> stencil, double* f, const Box& band, const Reach reach)
{
    const int rows = band.j.size();
    const int levels = band.k.size();
    const std::ptrdiff_t corner = Sign > 0 ? stencil.position(band.i.first, band.j.first, band.k.first)
                                           : stencil.position(band.i.first, band.j.last, band.k.last);
    for (int diagonal = 0; diagonal < rows + levels - 1; ++diagonal) {
        const int lastRow = std::min(diagonal, rows - 1);
        for (int row = std::max(0, diagonal - levels + 1); row <= lastRow; ++row) {
            const std::ptrdiff_t p = corner + Sign * (diagonal + row * (stencil.rowStep - 1));
            if (stencil.ap[p] != 0.0)
                f[p] = stencil.rightHandSide(f, p, reach) / stencil.ap[p];
        }
    }
}

template <bool SecondOrder>
void relaxBand(const Stencil<SecondOrder>& stencil, double* f, const Box& band, const Reach& reach,
               bool forward)
{
    forward ? relaxBand<1>(stencil, f, band, reach) : relaxBand<-1>(stencil, f, band, reach);
}

/// Relaxes the columns of a part of the grid one by one, each with its own reach.
template <bool SecondOrder>
void relaxColumns(const Stencil<SecondOrder>& stencil, double* f, const Box& part, bool forward)
{
    for (int plane = 0; plane < part.i.size(); ++plane)
        for (int row = 0; row < part.j.size(); ++row) {
            const int i = forward ? part.i.first + plane : part.i.last - plane;
            const int j = forward ? part.j.first + row : part.j.last - row;
            relaxBand(stencil, f, {{i, i}, {j, j}, part.k}, stencil.reach(i, j), forward);
        }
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

    bool hasLinks(int plane) const { return linked_[plane]; }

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
    const int bandRows = teamSize == 1 ? kBandRowsAlone : kBandRowsInTeam;
    const std::vector<Box>& blocks = plan.blocks();
    Wavefront wavefront;
    inTeam(teamSize, [&](TeamMember member) {
        bool forward = first == Order::Forward;
        for (int sweep = 0; sweep < sweeps; ++sweep, forward = !forward)
            for (std::size_t n = 0; n < blocks.size(); ++n) {
                const Box& block = blocks[forward ? n : blocks.size() - 1 - n];
                wavefront.sweep(member, block, forward, bandRows, [&](int i, Range rows) {
                    const Box band{{i, i}, rows, block.k};
                    if (plan.hasLinks(i))
                        relaxColumns(stencil, f, band, forward);
                    else
                        relaxBand(stencil, f, band, stencil.plainReach(), forward);
                });
            }
    });
}

} // namespace

void sweepPoints(const LinearSystem& system, Field3& f, int sweeps, Order first)
{
    // Kept from call to call, so that an iteration allocates nothing.
    thread_local SweepPlan storage;
    SweepPlan& plan = storage;
    plan.make(system);

    const int teamSize = std::min(teamSizeFor(system.cells.size()), Wavefront::kLargestTeam);
    withStencil(system, [&](const auto& stencil) {
        sweepBlocks(stencil, f.values().data(), plan, teamSize, sweeps, first);
    });
}

void sweepPart(const LinearSystem& system, Field3& f, const Box& part, Order order)
{
    withStencil(system, [&](const auto& stencil) {
        relaxColumns(stencil, f.values().data(), part, order == Order::Forward);
    });
}

} // namespace juvor
