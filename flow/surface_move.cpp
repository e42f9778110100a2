/*
 * Moves the grid nodes with the water surface and brings the quantities that depend on them up to
 * date. Callers stretch the columns first and then call followSurface once.
 */
#include "flow/surface_move.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/grid/metric.h"
#include "flow/boundary.h"
#include "flow/face_fluxes.h"

namespace juvor {

void stretchColumn(Grid& grid, Column node, double rise)
{
    // With a depth of 2 m and a rise of 0.1 m the stretch is 0.05, so a node 1 m above the bed
    // rises 0.05 m. The depth must not be zero.
    const double stretch = rise / grid.depth(node);
    for (int k = 2; k <= grid.znumber; ++k)
        grid.zval(node, k) += (grid.zval(node, k) - grid.zval(node, 1)) * stretch;
}

void followSurface(Model& model)
{
    checkArithmetic("the movement of the water surface");
    updateGeometry(model);
    // Needs the new geometry, and must precede waterflow so that the fluxes are computed from the
    // rescaled inflow.
    const InflowScaling inflow = keepInflowDischarge(model.grid, model.geometry, model.flow);
    appendToLog(format("Inflow ratio change = %lf\nFlux1 = %e, Flux2 = %e\n", inflow.ratio, inflow.wanted,
                       inflow.found),
                Exit::MissingInput);
    model.iteration.FlagGridChange = true;
    boundary(model.grid, model.geometry, model.settings, model.flow);
    waterflow(model, model.flow);
    checkArithmetic("the fluxes under the moved water surface");
}

std::string centreLineLevels(const Grid& grid)
{
    std::string text;
    const auto addLevel = [&](int i, int j) {
        appendFormat(text, "WL(%d,%d) = %e\n", i, j, grid.zval(i, j, grid.znumber));
    };
    for (int j = 1; j <= grid.ynumber; ++j)
        addLevel(grid.xnumber / 2, j);
    for (int i = 1; i <= grid.xnumber; ++i)
        addLevel(i, grid.ynumber / 2);
    return text;
}

} // namespace juvor
