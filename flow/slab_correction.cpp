#include "core/base/loops.h"
#include "flow/linear_system.h"
#include "flow/stencil.h"
#include "flow/tridiagonal.h"

#include <span>
#include <vector>

namespace juvor {
namespace {

/// The sum of the equations of some cells, for a correction that is the same in all of them.
template <typename Real>
struct SlabEquation {
    Real centre = 0, lower = 0, upper = 0, residual = 0;

    void add(const SlabEquation<double>& part)
    {
        centre += part.centre;
        lower += part.lower;
        upper += part.upper;
        residual += part.residual;
    }
};

/// The couplings of a cell along one axis, without those to cells outside the range.
double innerCoupling(double lower, double upper, int index, Range range)
{
    return (index == range.first ? 0.0 : lower) + (index == range.last ? 0.0 : upper);
}

template <int AxisNumber, bool SecondOrder>
SlabEquation<double> cellEquation(const Stencil<SecondOrder>& s, const Box& cells, Cell c, double residual)
{
    const std::ptrdiff_t p = s.position(c.i, c.j, c.k);
    const double alongI = innerCoupling(s.ae[p], s.aw[p], c.i, cells.i);
    const double alongJ = innerCoupling(s.as[p], s.an[p], c.j, cells.j);
    const double alongK = innerCoupling(s.ab[p], s.at[p], c.k, cells.k);
    if constexpr (AxisNumber == 0)
        return {s.ap[p] - alongK - alongJ, s.ae[p], s.aw[p], residual};
    else if constexpr (AxisNumber == 1)
        return {s.ap[p] - alongK - alongI, s.as[p], s.an[p], residual};
    else
        return {s.ap[p] - alongJ - alongI, s.ab[p], s.at[p], residual};
}

/// The residuals of the cells of a column from `first` up. No cell waits for another, so that the loop runs
/// on whole vectors; out of line, the compiler keeps in mind that the residuals alias nothing.
template <bool SecondOrder>
[[gnu::noinline]] void takeResiduals(const Stencil<SecondOrder>& s, const double* f, std::ptrdiff_t first,
                                     int levels, const Reach& reach, double* __restrict residuals)
{
    for (int level = 0; level < levels; ++level)
        residuals[level] = s.residual(f, first + level, reach);
}

/// Sums the equations of plane i along each grid line that lies within a slab: by level for slabs across k,
/// else by row. The residuals of a column come first, and then the sums, in the order of the cells.
template <int AxisNumber, bool SecondOrder>
void sumPlane(const Stencil<SecondOrder> stencil, const double* f, const Box cells, int i,
              std::span<SlabEquation<double>> lines)
{
    thread_local std::vector<double> residuals;
    residuals.resize(cells.k.size());
    std::ranges::fill(lines, SlabEquation<double>{});
    for (int j = cells.j.first; j <= cells.j.last; ++j) {
        takeResiduals(stencil, f, stencil.position(i, j, cells.k.first), cells.k.size(), stencil.reach(i, j),
                      residuals.data());
        SlabEquation<double> row;
        for (int k = cells.k.first; k <= cells.k.last; ++k)
            if (stencil.ap[stencil.position(i, j, k)] < kFixedCell)
                (AxisNumber == 2 ? lines[k] : row)
                    .add(cellEquation<AxisNumber>(stencil, cells, {i, j, k}, residuals[k - cells.k.first]));
        if (AxisNumber != 2)
            lines[j] = row;
    }
}

/// The equation of every slab. The short grid lines are summed in parallel; the long sums over them are kept
/// in extended precision, since a pivot is told from rounding noise by them.
void sumSlabs(const LinearSystem& system, const Field3& field, Axis across,
              std::vector<SlabEquation<long double>>& slabs)
{
    const Box& cells = system.cells;
    const Range lines = across == kAxisK ? cells.k : cells.j;
    const std::size_t linesPerPlane = lines.last + 1;
    thread_local std::vector<SlabEquation<double>> storage;
    storage.resize((cells.i.last + 1) * linesPerPlane);
    const auto linesOf = [&, all = std::span(storage)](int i) {
        return all.subspan(i * linesPerPlane, linesPerPlane);
    };

    const double* const f = field.values().data();
    withStencil(system, [&](const auto& stencil) {
        forEachPlane(cells, [&](int i) {
            if (across == kAxisI)
                sumPlane<0>(stencil, f, cells, i, linesOf(i));
            else if (across == kAxisJ)
                sumPlane<1>(stencil, f, cells, i, linesOf(i));
            else
                sumPlane<2>(stencil, f, cells, i, linesOf(i));
        });
    });

    slabs.resize(across.of(cells).last + 1);
    for (int slab = across.of(cells).first; slab <= across.of(cells).last; ++slab) {
        SlabEquation<long double> sum;
        const Range parts = across == kAxisI ? lines : cells.i;
        for (int part = parts.first; part <= parts.last; ++part)
            sum.add(across == kAxisI ? linesOf(slab)[part] : linesOf(part)[slab]);
        slabs[slab] = sum;
    }
}

void solveSlabs(const std::vector<SlabEquation<long double>>& slabs, Range range,
                std::vector<double>& corrections)
{
    // The pressure correction is fixed only up to a constant, which shows as a vanishing last pivot.
    constexpr long double kSmallestRelativePivot = 1e-10;

    Tridiagonal& solver = Tridiagonal::upTo(range.last);
    solver.fix(range.first - 1, 0.0);
    for (int n = range.first; n <= range.last; ++n) {
        const auto& [centre, lower, upper, residual] = slabs[n];
        const long double pivot = solver.pivot(n, centre, lower);
        const bool vanishes = std::abs(pivot / (centre + kTiny)) < kSmallestRelativePivot;
        solver.eliminate<long double>(n, vanishes ? kHuge : pivot, lower, upper, residual);
    }
    corrections.assign(range.last + 2, 0.0);
    for (int n = range.last; n >= range.first; --n)
        corrections[n] = solver.substitute(n, corrections[n + 1]);
}

} // namespace

void correctSlabs(const LinearSystem& system, Field3& f, Axis across, const Flags3* active)
{
    // Kept from call to call, so that an iteration allocates nothing.
    thread_local std::vector<SlabEquation<long double>> slabs;
    thread_local std::vector<double> storage;
    sumSlabs(system, f, across, slabs);
    solveSlabs(slabs, across.of(system.cells), storage);

    const std::span<const double> corrections = storage;
    const Range levels = system.cells.k;
    forEachColumn(system.cells, [&](int i, int j) {
        const double* correction = &corrections[across.of(Cell{i, j, levels.first})];
        const int step = across == kAxisK ? 1 : 0;
        double* const column = &f(i, j, levels.first);
        const auto* const flags = active == nullptr ? nullptr : &(*active)(i, j, levels.first);
        for (int level = 0; level < levels.size(); ++level, correction += step)
            if (flags == nullptr || flags[level] != 0)
                column[level] += *correction;
    });
}

} // namespace juvor
