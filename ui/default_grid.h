#pragma once

#include "core/model/model.h"
#include "core/terrain/terrain_points.h"

#include <optional>

namespace juvor {

/// Whether the reader will accept the grid sizes and the number of sediment sizes that the model holds.
bool hasUsableSizes(Model& model);

/// Whether a first "koordina" should be made: it is missing, and the model holds usable sizes.
/// A file made from other sizes would block every later start.
bool needsDefaultGrid(Model& model);

/// The sides, m, over which evenly spaced lines still make cells when they are read back from "koordina".
struct SpanLimits {
    double least;
    double greatest; ///< also of a coordinate
};
SpanLimits spanLimits(int lines);

/// Whether evenly spaced nodes over the rectangle still make cells when they are read back from "koordina".
bool holdsDefaultGrid(const Grid& grid, const PlanExtent& extent);

/// The rectangle that the points of "geodata" span; nothing if there is no file or it cannot hold the grid.
std::optional<PlanExtent> surveyedExtent(const Grid& grid);

/// Writes "koordina" with evenly spaced nodes over the rectangle and the bed at level 0.
void writeDefaultGrid(const Grid& grid, const PlanExtent& extent);

} // namespace juvor
