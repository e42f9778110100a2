#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// One quasi-steady step: iterates the concentrations to a steady state, and leaves in BedMove what their
/// deposition does to the bed in the time stime. The grid stays as it is.
Outcome morphology(Model& model);

} // namespace juvor
