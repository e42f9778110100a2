#pragma once

#include "core/model/model.h"

namespace juvor {

/// The square root of the water density, as the wall laws round it.
inline constexpr double kRootDensity = 31.62;

/// The least k that a wall law works with, m2/s2.
inline constexpr double kLeastWallKinen = 1e-9;

/// Replaces wap and source of every cell at a wall by the terms of the rough-wall log law, summed over all
/// walls of the cell: friction on the tangential velocity, production and dissipation of k, a fixed epsilon.
void wallall(const Model& model, DiscreteEquation& eq);

/// The same from the nearest wall of each cell alone.
void wall(const Model& model, DiscreteEquation& eq);

/// The least value that the wall law of the momentum equations gives ln(30 y / ks).
double leastLogOfWallLaw(const Settings& settings);

/// The columns whose bed cell is so thin beside its roughness that the wall law of the momentum equations
/// holds ln(30 y / ks) at its least value. Their bed friction then depends on the height of the cell.
ThinBedCells thinBedCells(const Model& model);

} // namespace juvor
