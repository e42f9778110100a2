#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// Steady flow: moves the water surface towards the levels that the pressure under it demands, about the
/// reference node of G 6. Fails if that would put it below the bed.
Outcome surface(Model& model);

/// The pressure at the water surface of a column of cells, extrapolated from its two top cells, Pa.
double surfacePressure(const Grid& grid, const Geometry& geometry, const Flow& flow, Column c);

/// Time-dependent flow: moves the water surface by what flowed into the top cells during the time step, and
/// records its levels in "surflog".
void surface_tfs(Model& model);

/// Logs a warning if the time step is longer than a surface wave, at sqrt(g h), takes to cross the cell
/// that it crosses soonest.
void warnOfLongSurfaceSteps(const Model& model);

} // namespace juvor
