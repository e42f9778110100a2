#pragma once

#include "core/model/model.h"
#include "flow/wall_flags.h"

namespace juvor {

/// The mass flux through every face, from the cell velocities and pressures.
void waterflow(const Model& model, Flow& flow);

/// Sets the flux through every wall to 0.
void closeWalls(const Grid& grid, const Blocks& blocks, const Walls& walls, Flow& flow);

/// Sets the fluxes through all faces of the outblocked cells to 0.
void closeOutblockedCells(const Settings& settings, Flow& flow);

} // namespace juvor
