#pragma once

#include "flow/linear_system.h"

#include <cstddef>

namespace juvor {

/// How far the horizontal neighbours of a column lie from it in the storage of a field.
struct Reach {
    std::ptrdiff_t e, w, s, n;
    std::ptrdiff_t ee, ww, ss, nn;
};

/// A LinearSystem as the inner loops of the solvers need it. All fields have the same extents, so one
/// position `p` addresses a cell in each of them.
template <bool SecondOrder>
struct Stencil {
    explicit Stencil(const LinearSystem& system)
        : neighbours(system.neighbours), rowStep(system.ap.extents()[2]),
          planeStep(system.ap.extents()[1] * rowStep), ae(start(system.ae)), aw(start(system.aw)),
          as(start(system.as)), an(start(system.an)), ab(start(system.ab)), at(start(system.at)),
          ap(start(system.ap)), source(start(system.source))
    {
        if constexpr (SecondOrder) {
            aee = start(system.far->aee), aww = start(system.far->aww);
            ass = start(system.far->ass), ann = start(system.far->ann);
            abb = start(system.far->abb), att = start(system.far->att);
        }
    }

    std::ptrdiff_t position(int i, int j, int k) const { return i * planeStep + j * rowStep + k; }

    /// The reach of a column that has no link to another block.
    Reach plainReach() const
    {
        return {-planeStep,     planeStep,     -rowStep,     rowStep,
                -2 * planeStep, 2 * planeStep, -2 * rowStep, 2 * rowStep};
    }

    Reach reach(int i, int j) const
    {
        const Neighbours& around = neighbours(i, j);
        const auto to = [&](Column c) { return position(c.i - i, c.j - j, 0); };
        return {to(around.e),  planeStep,     to(around.s),  to(around.n),
                to(around.ee), 2 * planeStep, to(around.ss), to(around.nn)};
    }

    double alongI(const double* f, std::ptrdiff_t p, const Reach& r) const
    {
        return ae[p] * f[p + r.e] + aw[p] * f[p + r.w];
    }
    double alongJ(const double* f, std::ptrdiff_t p, const Reach& r) const
    {
        return as[p] * f[p + r.s] + an[p] * f[p + r.n];
    }
    double alongK(const double* f, std::ptrdiff_t p) const { return ab[p] * f[p - 1] + at[p] * f[p + 1]; }

    /// The source and, in a second-order equation, the terms of the cells two steps away.
    double remote(const double* f, std::ptrdiff_t p, const Reach& r) const
    {
        if constexpr (SecondOrder)
            return source[p] + (aee[p] * f[p + r.ee] + aww[p] * f[p + r.ww]) +
                   (ass[p] * f[p + r.ss] + ann[p] * f[p + r.nn]) + (abb[p] * f[p - 2] + att[p] * f[p + 2]);
        return source[p];
    }

    double rightHandSide(const double* f, std::ptrdiff_t p, const Reach& r) const
    {
        return remote(f, p, r) + alongI(f, p, r) + alongJ(f, p, r) + alongK(f, p);
    }

    double residual(const double* f, std::ptrdiff_t p, const Reach& r) const
    {
        return rightHandSide(f, p, r) - ap[p] * f[p];
    }

    static const double* start(const Field3& field) { return field.values().data(); }

    const Field<Neighbours, 2>& neighbours;
    std::ptrdiff_t rowStep, planeStep;
    const double *ae, *aw, *as, *an, *ab, *at, *ap, *source;
    const double *aee{}, *aww{}, *ass{}, *ann{}, *abb{}, *att{};
};

/// Calls work(stencil) with the stencil of the system's order.
template <typename Work>
auto withStencil(const LinearSystem& system, const Work& work)
{
    return system.far ? work(Stencil<true>(system)) : work(Stencil<false>(system));
}

} // namespace juvor
