#pragma once

#include "core/model/model.h"

namespace juvor {

/// Writes "XCYC.LAS": the main solver settings, the inflow profiles and the coordinates of all nodes.
void writeSolverDeck(const Model& model);

} // namespace juvor
