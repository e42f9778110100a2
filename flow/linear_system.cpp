/*
 * Measures how well a field satisfies its equations, for one cell or as sum and maximum over the
 * whole box, with the stencil that withStencil chooses for the system.
 */
#include "flow/linear_system.h"

#include "core/base/loops.h"
#include "flow/stencil.h"

#include <functional>

namespace juvor {

double residualAt(const LinearSystem& system, const Field3& f, Cell cell)
{
    return withStencil(system, [&](const auto& stencil) {
        return stencil.residual(f.values().data(), f.offset(cell.i, cell.j, cell.k),
                                stencil.reach(cell.i, cell.j));
    });
}

ResidualSize measureResiduals(const LinearSystem& system, const Field3& f)
{
    return withStencil(system, [&](const auto& stencil) {
        const auto addColumn = [&, levels = system.cells.k](ResidualSize& size, int i, int j) {
            const Reach reach = stencil.reach(i, j);
            // A fixed cell would swamp the sum: with a centre coefficient of 1e30, an error of
            // 1e-10 counts as 1e20.
            for (int k = levels.first; k <= levels.last; ++k)
                if (const std::ptrdiff_t p = stencil.position(i, j, k); stencil.ap[p] < kFixedCell) {
                    const double residual = std::abs(stencil.residual(f.values().data(), p, reach));
                    // One cell is both its own sum and its own maximum; adding residuals 3 and 1
                    // gives 4 and 3.
                    size.add({residual, residual});
                }
        };
        return reduceOverColumns<ResidualSize>(system.cells, addColumn, std::mem_fn(&ResidualSize::add));
    });
}

} // namespace juvor
