#pragma once

#include "core/model/model.h"

namespace juvor {

/// The state from which a sediment computation starts: equilibrium bed concentrations, Rouse profiles scaled
/// to the given inflow, point sources, the values of "conres.pre", and on request a bed graded by the shear.
void suspinit(Model& model);

} // namespace juvor
