#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// The time-dependent run: iterGlobalMax steps of TimeStep, each of which moves the grid and is recorded in
/// "loggfil". With FlagTFS the flow and its surface take the same steps; otherwise the fluxes stay.
Outcome morphology_tsc(Model& model);

} // namespace juvor
