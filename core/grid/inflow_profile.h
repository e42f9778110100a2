#pragma once

#include "core/model/model.h"

#include <vector>

namespace juvor {

struct Turbulence {
    double kinen;   ///< m2/s2
    double epsilon; ///< m2/s3
};

/// The turbulence of uniform flow in the inflow column between the nodes (1, j-1) and (1, j), indexed by
/// k = 2..znumber. The eddy viscosity rises linearly from its wall value in the bed cell to the depth average
/// at 0.3 of the depth; the energy falls linearly to half its wall value at the surface.
/// Still water and a dry column have no turbulence.
std::vector<Turbulence> inflowTurbulence(const Grid& grid, const Sections& sections, const Settings& settings,
                                         int j);

} // namespace juvor
