#pragma once

#include "core/model/model.h"

#include <string>

namespace juvor {

/// Moves the surface node of a column by `rise`; the bed stays, and the nodes between keep their proportions.
void stretchColumn(Grid& grid, Column node, double rise);

/// After the surface has moved: new geometry, boundary values and fluxes, with the discharge unchanged.
void followSurface(Model& model);

/// The surface levels along the two centre lines, a line each.
std::string centreLineLevels(const Grid& grid);

} // namespace juvor
