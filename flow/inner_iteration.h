#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// The largest normalised residual, and the lowest equation that has it.
struct LargestResidual {
    double ResMax = 0.0;
    int equation = kEquationU;
};

LargestResidual largestResidual(const Iteration& iteration);

/// One round of the pressure-correction method over all equations, from the boundary values as they stand,
/// with its lines in the log and the monitor. Returns how the computation ends, if it ends here; that is by
/// convergence unless the Outcome has failed.
std::optional<Outcome> innerIteration(Model& model);

} // namespace juvor
