#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// The flow computation: iterates until the field has converged, has failed or iterGlobalMax is reached.
/// Writes the result file unless it failed; a result that cannot be written is the model's lostFile, and
/// ends nothing. Lets other threads at the model between inner iterations.
Outcome WaterSolve(Model& model);

} // namespace juvor
