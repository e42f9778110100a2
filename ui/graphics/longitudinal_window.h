#pragma once

#include "ui/graphics/profile_scales.h"

namespace juvor {

struct Workspace;

/// The vertical section along the grid line j = ynode, with arrows or with profiles of the selected variable.
/// The top of a porous bed is shown only while a flow computation runs.
Picture longitudinalPicture(const Model& model, const View& view, const WidthDivisors& divisors,
                            bool flowRuns);

void LongThread(Workspace& workspace);

} // namespace juvor
