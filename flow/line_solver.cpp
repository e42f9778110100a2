/*
 * Improves the field by solving whole grid lines one after another, so that each line already sees
 * the new values of those before it. The axis picks the direction and the order of the lines; each
 * line is then eliminated from its first cell to its last and substituted back into the field. All
 * lines share one solver, so a line has to finish its substitution before the next begins.
 */
#include "flow/linear_system.h"
#include "flow/stencil.h"
#include "flow/tridiagonal.h"

namespace juvor {
namespace {

/// The equation of a cell as the line through it sees it.
struct LineEquation {
    double lower, upper;
    std::ptrdiff_t toLower, toUpper;
    double constant;
};

template <int AxisNumber, bool SecondOrder>
LineEquation lineEquation(const Stencil<SecondOrder>& s, const double* f, std::ptrdiff_t p, const Reach& r)
{
    // Lower means the smaller index: e is the neighbour at i - 1, s the one at j - 1 and b the one
    // at k - 1. Everything off the line enters the constant at its present value.
    if constexpr (AxisNumber == 0)
        return {s.ae[p], s.aw[p], r.e, r.w, s.remote(f, p, r) + s.alongJ(f, p, r) + s.alongK(f, p)};
    else if constexpr (AxisNumber == 1)
        return {s.as[p], s.an[p], r.s, r.n, s.remote(f, p, r) + s.alongI(f, p, r) + s.alongK(f, p)};
    else
        return {s.ab[p], s.at[p], -1, 1, s.remote(f, p, r) + s.alongI(f, p, r) + s.alongJ(f, p, r)};
}

/// Solves the line whose two other indices are a and b.
template <int AxisNumber, bool SecondOrder>
void solveLine(const Stencil<SecondOrder>& stencil, double* f, Range line, int a, int b, Tridiagonal& solver)
{
    constexpr Axis kAxis{AxisNumber};
    const Cell unit = kAxis.shifted({}, 1);
    const std::ptrdiff_t step = stencil.position(unit.i, unit.j, unit.k);
    std::ptrdiff_t p = 0;
    double next = 0.0;
    for (int n = line.first; n <= line.last; ++n) {
        const Cell cell = kAxis.cell(n, a, b);
        p = stencil.position(cell.i, cell.j, cell.k);
        LineEquation eq = lineEquation<AxisNumber>(stencil, f, p, stencil.reach(cell.i, cell.j));
        if (n == line.first) {
            // The cell before the line is a known value, which gives the first elimination a row
            // to build on.
            solver.fix(n - 1, f[p + eq.toLower]);
        } else if (eq.toLower != -step) {
            // The line enters an added block, whose neighbour is the host cell.
            eq.constant += eq.lower * f[p + eq.toLower];
            // Cuts the tie to cell n - 1, which is next in the numbering but not the neighbour
            // here.
            eq.lower = 0.0;
        }
        // Such a cell has no equation to divide by; fixing it keeps its value and still lets its
        // neighbours use it.
        if (stencil.ap[p] == 0.0)
            solver.fix(n, f[p]);
        else
            solver.eliminate(n, solver.pivot(n, stencil.ap[p], eq.lower) + kTiny, eq.lower, eq.upper,
                             eq.constant);
        // Only the value from the last cell survives the loop: the one beyond the line's end, from
        // which the substitution starts.
        next = f[p + eq.toUpper];
    }
    for (int n = line.last; n >= line.first; --n, p -= step)
        f[p] = next = solver.substitute(n, next);
}

template <typename Visit>
void toAndFro(Range range, const Visit& visit)
{
    for (int n = range.first; n <= range.last; ++n)
        visit(n);
    // Starts one short of the end, so the turning point is visited once: 2..4 gives 2, 3, 4, 3, 2.
    for (int n = range.last - 1; n >= range.first; --n)
        visit(n);
}

} // namespace

void solveLines(const LinearSystem& system, Field3& field, Axis along)
{
    const Box& cells = system.cells;
    Tridiagonal& solver = Tridiagonal::upTo(along.of(cells).last);
    double* const f = field.values().data();
    withStencil(system, [&](const auto& stencil) {
        if (along == kAxisI)
            for (int k = cells.k.first; k <= cells.k.last; ++k)
                toAndFro(cells.j, [&](int j) { solveLine<0>(stencil, f, cells.i, j, k, solver); });
        else if (along == kAxisJ)
            for (int k = cells.k.first; k <= cells.k.last; ++k)
                toAndFro(cells.i, [&](int i) { solveLine<1>(stencil, f, cells.j, i, k, solver); });
        else
            for (int i = cells.i.first; i <= cells.i.last; ++i)
                toAndFro(cells.j, [&](int j) { solveLine<2>(stencil, f, cells.k, i, j, solver); });
    });
}

} // namespace juvor
