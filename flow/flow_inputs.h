#pragma once

#include "core/model/model.h"

namespace juvor {

/// Gives the columns named in the optional file "bedrough" their roughness.
void readBedRoughness(const Grid& grid, Walls& walls);

/// Gives the inflow cells named in the optional file "innflow" their velocity, unless the flow field exists.
void readInflowVelocities(const Grid& grid, bool FlagInitialized, Flow& flow);

} // namespace juvor
