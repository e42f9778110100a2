#pragma once

#include "core/model/model.h"

namespace juvor {

/// One call of the solver for one size, on the cells above the bed cells; no concentration is left negative.
/// In a time step, `storage` is the volume of each cell per TimeStep, which carries conc_old into the source.
void improveConcentrations(Model& model, int size, const Field3* storage = nullptr);

} // namespace juvor
