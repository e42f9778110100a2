#pragma once

#include "core/model/model.h"

namespace juvor {

/// From the input files to a model with its start state, block links and complete geometry.
/// Starts from the grid sizes that the model holds (prescanGridSizes).
void buildModel(Model& model);

} // namespace juvor
