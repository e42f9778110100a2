/*
 * Rebuilds the total concentration in slot 0 from the fields of the separate sizes, one column at
 * a time.
 */
#include "sediment/concentrations.h"

#include "core/base/loops.h"

namespace juvor {

void sumOverSizes(const Grid& grid, Sediment& sediment)
{
    const int top = grid.znumber + 1;
    Field3& sum = sediment.conc[0];
    withTeam(grid.cells().size(), [&] {
        forEachColumn(grid.cellsAndGhosts(), [&](int i, int j) {
            for (int k = kEquilibrium; k <= top; ++k)
                sum(i, j, k) = 0.0;
            // Slot 0 is the sum itself; reading it here would count it twice.
            for (const Field3& conc : std::span(sediment.conc).subspan(1))
                for (int k = kEquilibrium; k <= top; ++k)
                    sum(i, j, k) += conc(i, j, k);
        });
    });
}

} // namespace juvor
