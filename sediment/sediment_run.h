#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// Prepares a sediment computation on the present flow field: bed-slope factors, coefficients, near-bed and
/// start concentrations (run letter I).
Outcome setUpSediment(Model& model);

/// The time-dependent run if FlagTSC is 1, else one quasi-steady bed change (run letter S).
/// Makes up for a set-up that has never run. Lets other threads at the model between its passes.
Outcome computeSediment(Model& model);

} // namespace juvor
