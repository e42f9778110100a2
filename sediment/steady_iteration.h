#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// Iterates the concentrations and the bed grading on a fixed flow field until the mass balance closes to
/// conv_morph, or for iter_morph passes. Lets other threads at the model between the passes.
Outcome suspsed(Model& model);

} // namespace juvor
