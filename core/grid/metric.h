#pragma once

#include "core/model/model.h"

namespace juvor {

// Anything smaller ends the program.
inline constexpr double kSmallestFace = 0.5e-10;    ///< m2
inline constexpr double kShortestSideEdge = 1e-5;   ///< m, against a host's bank
inline constexpr double kSmallestSideFace = 0.5e-5; ///< m2, against a host's bank

/// Half lengths, face areas, normals and plan areas of all cells, from the nodes.
void metric(const Grid& grid, const Settings& settings, Geometry& geometry);

/// The metric derivatives, and the geometry of the cells that lie against a host's bank.
/// Follows metric and MultiBlockInit.
void smetric(const Grid& grid, const Blocks& blocks, Geometry& geometry);

/// Gives the ghost node line `to` the levels of cross-section `from`.
void copyNodeLevels(Grid& grid, int from, int to);

/// What has to follow every movement of the nodes: the ghost node line 0, metric and smetric.
void updateGeometry(Model& model);

} // namespace juvor
