#pragma once

#include "core/model/model.h"

/// The vertical grid: the levels of a node column lie at fixed shares of its depth (data set G 3).
namespace juvor {

/// Sets the levels above the bed of one node column; the depth is in m.
void spreadLevels(Grid& grid, const Settings& settings, Column node, double depth);

/// Spreads the levels anew between the edited bed and the unchanged surface. A column whose bed has reached
/// the surface stays as it is, so that the user can still put the bed right.
void respaceLevels(Grid& grid, const Settings& settings);

} // namespace juvor
