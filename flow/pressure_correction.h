#pragma once

#include "core/model/model.h"

namespace juvor {

/// Whether the corrections are those of SIMPLEC. Its factor exists only for an under-relaxed velocity.
bool usesSimplec(const Model& model);

/// The neighbour coefficients of the pressure-correction equation, and its source: the net mass inflow of
/// each cell, kg/s.
void pressure_correction(const Model& model, DiscreteEquation& eq);

/// Corrects the fluxes, the velocities and the pressure by the solved pressure correction.
void SimpleCorrections(const Model& model, Flow& flow);

} // namespace juvor
