#pragma once

#include "core/model/outcome.h"
#include "tests/support/channel.h"

namespace juvor {

/// The 180 degree bend of the examples with its solver settings, on any grid.
Channel bend(int xnumber, int ynumber, int znumber);

/// A computation that fails ends the benchmark.
void require(const Outcome& outcome);

/// The model of a channel after a few flow iterations.
Model warmedUp(const Channel& channel);

/// The boundary values and one inner iteration.
void iterateFlow(Model& model);

} // namespace juvor
