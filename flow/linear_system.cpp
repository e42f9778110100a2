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
        const auto addCell = [&](ResidualSize& size, int i, int j, int k) {
            const std::ptrdiff_t p = stencil.position(i, j, k);
            if (stencil.ap[p] < kFixedCell) {
                const double residual = std::abs(stencil.residual(f.values().data(), p, stencil.reach(i, j)));
                size.add({residual, residual});
            }
        };
        return reduceOverCells<ResidualSize>(system.cells, addCell, std::mem_fn(&ResidualSize::add));
    });
}

} // namespace juvor
