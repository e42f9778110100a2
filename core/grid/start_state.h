#pragma once

#include "core/model/model.h"

namespace juvor {

/// The start state of an open channel: backwater levels, vertical grid, velocities, diffusivity, bed shear.
void initial(Model& model);

/// Lays the water surface and the vertical grid of an open channel anew over the present bed (run letter V).
/// The flow field stays.
void renewWaterLevels(Model& model);

/// The start state of a closed conduit.
void initial_tunnel(Model& model);

/// From the input files to a model with its start state, block links and complete geometry.
/// Starts from the grid sizes that the model holds (prescanGridSizes).
void buildModel(Model& model);

} // namespace juvor
