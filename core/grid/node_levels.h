#pragma once

#include "core/model/model.h"

#include <optional>
#include <string>

/// The vertical grid: the levels of a node column lie at fixed shares of its depth (data set G 3).
namespace juvor {

bool isFullDepth(double percentage);

/// A message unless the shares rise to the full depth over the levels of this grid. G 3 may be missing, or a
/// later G 1 may have changed the number of levels.
std::optional<std::string> describeDistributionFault(const Grid& grid, const Settings& settings);

/// Sets all levels of one node column from its bed level and its depth, both in m.
void layLevels(Grid& grid, const Settings& settings, Column node, double bed, double depth);

/// Sets the levels above the bed of one node column; the depth is in m.
void spreadLevels(Grid& grid, const Settings& settings, Column node, double depth);

/// Spreads the levels anew between the edited bed and the unchanged surface. A column whose bed has reached
/// the surface stays as it is, so that the user can still put the bed right. Without G 3 any column does.
void respaceLevels(Grid& grid, const Settings& settings, Column node);

} // namespace juvor
