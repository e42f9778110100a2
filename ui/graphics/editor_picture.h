#pragma once

#include "core/model/model.h"
#include "ui/graphics/plan.h"

#include <optional>
#include <span>

/// What the grid editor shows: the nodes as they are edited, which other windows see only once they are
/// applied.
namespace juvor {

/// The cells, a star at each fixed node, a square at each attraction, and the terrain points in five colours
/// from the lowest (red) to the highest (blue).
Picture editorPicture(const Model& model, const PlanMapping& mapping, std::span<const Vector3> terrain);

/// The first node, by i and then by j, that is drawn less than five pixels from the mouse in both directions.
std::optional<Column> nodeAt(const Grid& grid, const PlanMapping& mapping, Point mouse);

} // namespace juvor
