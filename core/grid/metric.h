#pragma once

#include "core/model/model.h"

namespace juvor {

/// Half lengths, face areas, normals and plan areas of all cells, from the nodes.
void metric(const Grid& grid, const Settings& settings, Geometry& geometry);

/// The metric derivatives, and the geometry of the cells that lie against a host's bank.
/// Follows metric and MultiBlockInit.
void smetric(const Grid& grid, const Blocks& blocks, Geometry& geometry);

/// metric, then smetric: what has to follow every movement of the nodes.
void updateGeometry(Model& model);

} // namespace juvor
