#pragma once

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/model/model.h"

#include <string>

/// What the sediment routines ask of a column of cells.
namespace juvor {

/// The level of the cell on the bed. The solvers leave it to the bed-cell rules.
inline constexpr int kBedCell = 2;

/// The level of conc that holds the equilibrium concentration over a bed of that size alone.
inline constexpr int kEquilibrium = 0;

inline bool isActive(const Walls& walls, int i, int j)
{
    return walls.OBlok(i, j, kBedCell) != 0;
}

/// The sum of the cell heights, m.
inline double waterDepth(const Grid& grid, const Geometry& geometry, int i, int j)
{
    double depth = 0.0;
    for (int k = kBedCell; k <= grid.znumber; ++k)
        depth += 2.0 * geometry.m_dist_z(i, j, k);
    return depth;
}

/// The cells that the solvers work on.
inline Box cellsAboveBed(const Grid& grid)
{
    return {{2, grid.xnumber}, {2, grid.ynumber}, {kBedCell + 1, grid.znumber}};
}

/// The columns of unknowns with the inflow and the outflow row.
inline Box cellsAndEndRows(const Grid& grid)
{
    return {{1, grid.xnumber + 1}, {2, grid.ynumber}, {2, grid.znumber}};
}

/// Like forEachColumn, for visit(std::string& text, i, j). What the visits append to the text reaches the log
/// in the order of the columns.
template <typename Visit>
void logOverColumns(const Box& box, const Visit& visit)
{
    const std::string text = reduceOverColumns<std::string>(
        box, visit, [](std::string& total, const std::string& plane) { total += plane; });
    if (!text.empty())
        appendToLog(text);
}

} // namespace juvor
