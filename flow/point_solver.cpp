#include "core/base/loops.h"
#include "core/base/wavefront.h"
#include "flow/linear_system.h"
#include "flow/stencil.h"

#include <algorithm>
#include <array>
#include <vector>

namespace juvor {
namespace {

/// The near terms of a cell's equation side by side, so that an update reads one cache line.
struct alignas(64) NearTerms {
    double ae, aw, as, an, ab, at, source;
    double share; ///< 1 / ap, and 0 in a cell that keeps its value
};

/// The far terms of a second-order equation, on a line of their own.
struct alignas(64) FarTerms {
    double aee, aww, ass, ann, abb, att;
};

template <bool SecondOrder>
NearTerms nearTerms(const Stencil<SecondOrder>& s, std::ptrdiff_t p)
{
    return {s.ae[p], s.aw[p], s.as[p],     s.an[p],
            s.ab[p], s.at[p], s.source[p], s.ap[p] != 0.0 ? 1.0 / s.ap[p] : 0.0};
}

template <bool SecondOrder>
FarTerms farTerms(const Stencil<SecondOrder>& s, std::ptrdiff_t p)
{
    return {s.aee[p], s.aww[p], s.ass[p], s.ann[p], s.abb[p], s.att[p]};
}

/// The equations of a box of cells laid side by side, in the order of the plain loops. Laying them out takes
/// about as long as a sweep, which the sweeps repay when there are several.
class SweptEquations {
public:
    static constexpr bool kSideBySide = true;

    template <bool SecondOrder>
    void make(const Stencil<SecondOrder>& s, const Box& cells, int teamSize)
    {
        box_ = cells;
        rowStep_ = cells.k.size();
        planeStep_ = cells.j.size() * rowStep_;
        near_.resize(cells.size());
        if (SecondOrder)
            far_.resize(cells.size());
        inTeam(teamSize, [&](TeamMember member) {
            const Range planes = member.shareOf(cells.i);
            forEachCellInOrder({planes, cells.j, cells.k}, [&](int i, int j, int k) {
                const std::ptrdiff_t p = s.position(i, j, k);
                const std::ptrdiff_t q = place(i, j, k);
                near_[q] = nearTerms(s, p);
                if constexpr (SecondOrder)
                    far_[q] = farTerms(s, p);
            });
        });
    }

    std::ptrdiff_t place(int i, int j, int k) const
    {
        return (i - box_.i.first) * planeStep_ + (j - box_.j.first) * rowStep_ + (k - box_.k.first);
    }
    std::ptrdiff_t rowStep() const { return rowStep_; }
    std::ptrdiff_t planeStep() const { return planeStep_; }
    const NearTerms& near(std::ptrdiff_t q) const { return near_[q]; }
    const FarTerms& far(std::ptrdiff_t q) const { return far_[q]; }

private:
    Box box_;
    std::ptrdiff_t rowStep_ = 0, planeStep_ = 0;
    std::vector<NearTerms> near_;
    std::vector<FarTerms> far_;
};

/// The equations where the assembly left them, for a sweep or two that would not repay laying them out.
template <bool SecondOrder>
struct AssembledEquations {
    static constexpr bool kSideBySide = false;

    std::ptrdiff_t place(int i, int j, int k) const { return s.position(i, j, k); }
    std::ptrdiff_t rowStep() const { return s.rowStep; }
    std::ptrdiff_t planeStep() const { return s.planeStep; }
    NearTerms near(std::ptrdiff_t p) const { return nearTerms(s, p); }
    FarTerms far(std::ptrdiff_t p) const { return farTerms(s, p); }

    const Stencil<SecondOrder>& s;
};

template <bool SecondOrder>
AssembledEquations(const Stencil<SecondOrder>&) -> AssembledEquations<SecondOrder>;

/// Where a column starts in the field and in the equations.
struct ColumnStart {
    std::ptrdiff_t field, equation;
};

/// The source and, in a second-order equation, the terms of the cells two steps away.
template <bool SecondOrder, typename Equations>
[[gnu::always_inline]] inline double remote(const Equations& equations, std::ptrdiff_t q, double source,
                                            const double* f, std::ptrdiff_t p, const Reach& r)
{
    if constexpr (SecondOrder) {
        const FarTerms& b = equations.far(q);
        return source + (b.aee * f[p + r.ee] + b.aww * f[p + r.ww]) +
               (b.ass * f[p + r.ss] + b.ann * f[p + r.nn]) + (b.abb * f[p - 2] + b.att * f[p + 2]);
    }
    return source;
}

/// How many columns of an anti-diagonal are relaxed together.
constexpr int kColumnsTogether = 4;

/// Relaxes the cells of `Width` columns side by side, upwards for Sign 1 and downwards for -1; the columns
/// lie `apart` from each other, and none reads another. Each update has to wait for the one before it in
/// its column, so that value enters last, by one product and one sum; the processor works ahead on the rest,
/// and on the other columns meanwhile.
template <int Sign, int Width, bool SecondOrder, typename Equations>
[[gnu::always_inline]] inline void relaxColumns(const Equations& equations, double* f, ColumnStart first,
                                                ColumnStart apart, int levels, const Reach& r)
{
    static_assert(Width <= kColumnsTogether, "the loop over the columns is unrolled that far");
    std::array<double, Width> previous;
    for (int column = 0; column < Width; ++column)
        previous[column] = f[first.field + column * apart.field - Sign];
    for (int level = 0; level < levels; ++level)
#pragma GCC unroll kColumnsTogether
        for (int column = 0; column < Width; ++column) {
            const std::ptrdiff_t p = first.field + column * apart.field + level * Sign;
            const std::ptrdiff_t q = first.equation + column * apart.equation + level * Sign;
            const NearTerms& a = equations.near(q);
            if (a.share != 0.0) [[likely]] {
                const double behind = Sign > 0 ? a.ab : a.at;
                const double ahead = Sign > 0 ? a.at : a.ab;
                const double others = remote<SecondOrder>(equations, q, a.source, f, p, r) +
                                      (a.ae * f[p + r.e] + a.aw * f[p + r.w]) +
                                      (a.as * f[p + r.s] + a.an * f[p + r.n]) + ahead * f[p + Sign];
                f[p] = a.share * others + a.share * behind * previous[column];
            }
            previous[column] = f[p];
        }
}

/// A band of a team's wavefront has anti-diagonals of at least this many columns; wider bands would make
/// the members wait longer for each other at every turn of the sweep.
constexpr int kFewestRowsInBand = 2;

/// Relaxes a part of the grid in the plain order, or in its reverse for Sign -1.
template <int Sign, bool SecondOrder, typename Equations>
void relaxPart(const Stencil<SecondOrder>& stencil, const Equations& equations, double* f, const Box& part,
               bool hasLinks)
{
    const auto nth = [](Range range, int n) { return Sign > 0 ? range.first + n : range.last - n; };
    const int levels = part.k.size();
    const auto start = [&](int i, int j) {
        const int k = nth(part.k, 0);
        return ColumnStart{stencil.position(i, j, k), equations.place(i, j, k)};
    };
    if (Equations::kSideBySide && !hasLinks) {
        // The neighbours of a column without links lie the same distance away, in all columns.
        const Reach reach = stencil.plainReach();
        const ColumnStart apart{Sign * (stencil.rowStep - stencil.planeStep),
                                Sign * (equations.rowStep() - equations.planeStep())};
        forEachAntiDiagonal<kColumnsTogether>(part.i, part.j, Sign > 0, [&](Column first, int count) {
            const ColumnStart at = start(first.i, first.j);
            switch (count) {
            case 4:
                return relaxColumns<Sign, 4, SecondOrder>(equations, f, at, apart, levels, reach);
            case 3:
                return relaxColumns<Sign, 3, SecondOrder>(equations, f, at, apart, levels, reach);
            case 2:
                return relaxColumns<Sign, 2, SecondOrder>(equations, f, at, apart, levels, reach);
            default:
                return relaxColumns<Sign, 1, SecondOrder>(equations, f, at, apart, levels, reach);
            }
        });
        return;
    }
    for (int plane = 0; plane < part.i.size(); ++plane)
        for (int row = 0; row < part.j.size(); ++row) {
            const int i = nth(part.i, plane);
            const int j = nth(part.j, row);
            const Reach reach = hasLinks ? stencil.reach(i, j) : stencil.plainReach();
            relaxColumns<Sign, 1, SecondOrder>(equations, f, start(i, j), {}, levels, reach);
        }
}

template <bool SecondOrder, typename Equations>
void relaxPart(const Stencil<SecondOrder>& stencil, const Equations& equations, double* f, const Box& part,
               bool forward, bool hasLinks)
{
    forward ? relaxPart<1>(stencil, equations, f, part, hasLinks)
            : relaxPart<-1>(stencil, equations, f, part, hasLinks);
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

template <bool SecondOrder, typename Equations>
void sweepBlocks(const Stencil<SecondOrder>& stencil, const Equations& equations, double* f,
                 const SweepPlan& plan, int teamSize, int sweeps, Order first)
{
    const std::vector<Box>& blocks = plan.blocks();
    Wavefront wavefront;
    inTeam(teamSize, [&](TeamMember member) {
        bool forward = first == Order::Forward;
        for (int sweep = 0; sweep < sweeps; ++sweep, forward = !forward)
            for (std::size_t n = 0; n < blocks.size(); ++n) {
                const Box& block = blocks[forward ? n : blocks.size() - 1 - n];
                wavefront.sweepBands(member, block, forward, kFewestRowsInBand,
                                     [&](Range planes, Range rows) {
                                         relaxPart(stencil, equations, f, {planes, rows, block.k}, forward,
                                                   plan.hasLinks(planes));
                                     });
            }
    });
}

} // namespace

void sweepPoints(const LinearSystem& system, Field3& f, int sweeps, Order first)
{
    // Laying the equations out costs about a sweep.
    constexpr int kSweepsThatRepayTheLayout = 4;
    // Kept from call to call, so that an iteration allocates nothing.
    thread_local SweepPlan plan;
    thread_local SweptEquations laidOut;
    plan.make(system);

    const int teamSize = teamSizeFor(system.cells.size());
    withStencil(system, [&](const auto& stencil) {
        if (sweeps < kSweepsThatRepayTheLayout)
            return sweepBlocks(stencil, AssembledEquations{stencil}, f.values().data(), plan, teamSize,
                               sweeps, first);
        laidOut.make(stencil, system.cells, teamSize);
        sweepBlocks(stencil, laidOut, f.values().data(), plan, teamSize, sweeps, first);
    });
}

void sweepPart(const LinearSystem& system, Field3& f, const Box& part, Order order)
{
    withStencil(system, [&](const auto& stencil) {
        relaxPart(stencil, AssembledEquations{stencil}, f.values().data(), part, order == Order::Forward,
                  true);
    });
}

} // namespace juvor
