#pragma once

#include "core/model/model.h"

namespace juvor {

/// Marks the two-dimensional columns and the outblocked cells.
void markCells(const Grid& grid, const Geometry& geometry, const Settings& settings, Walls& walls);

/// Flags the walls of the outblocked boxes, the bed, the roof and the banks, opens the banks at the joints,
/// and applies the W 4 records, in this order.
void flagWalls(const Grid& grid, const Blocks& blocks, const Settings& settings, Walls& walls);

} // namespace juvor
