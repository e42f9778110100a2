#pragma once

#include "core/model/model.h"

namespace juvor {

/// Reads the porous layer of each column from the porosity file. A roughness taller than the bed cell is cut
/// down to it, and the layer is made at least as thick as that roughness was.
void readPorousBed(const Grid& grid, const Geometry& geometry, const Settings& settings, Walls& walls);

} // namespace juvor
