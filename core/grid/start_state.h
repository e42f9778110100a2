#pragma once

#include "core/model/model.h"

namespace juvor {

/// The start state of an open channel: backwater levels, vertical grid, velocities, diffusivity, bed shear.
/// The bed changes of "loggfil.pre" are replayed on the way. MultiBlockInit and smetric have to follow.
void initial(Model& model);

/// Lays the water surface and the vertical grid of an open channel anew over the present bed (run letter V),
/// and renews the geometry. The flow field stays, and "loggfil.pre" is not replayed a second time.
void renewWaterLevels(Model& model);

/// The start state of a closed conduit. A run that reads a result gets the geometry and the section values
/// only. MultiBlockInit and smetric have to follow.
void initial_tunnel(Model& model);

} // namespace juvor
