#pragma once

#include "core/model/model.h"

/// The plan-grid generators of the grid editor. They move xval, yval and the bed level in place, and leave
/// the higher node levels and the geometry to the caller.
namespace juvor {

/// Boundary: divides the four boundary lines evenly between their ends, fixed nodes, links and joints.
void sides(Grid& grid, const Settings& settings, const Blocks& blocks);

/// Elliptic: smooths the interior in plan under the attractions. Fixed nodes, the node lines on either side
/// of a joint and all bed levels stay.
void elliptic(Grid& grid, const Settings& settings, const Blocks& blocks);

/// Transfinite I: straight, evenly divided cross-sections between the banks.
void Itransfinite(Grid& grid);

/// Transfinite J: straight, evenly divided lines between the first and the last cross-section.
void Jtransfinite(Grid& grid);

/// Transfinite M: the mean of the two.
void Mtransfinite(Grid& grid);

/// Average: relaxes every interior node that is not fixed towards the mean of its diagonal neighbours.
void transfinite(Grid& grid, const Settings& settings);

} // namespace juvor
