#pragma once

#include "core/model/model.h"

namespace juvor {

/// Spaces the levels in the plan boxes of the Z data sets of "control" anew, reads P 3 again and renews the
/// start state. To be run after the grid has been read.
void gridchange(Model& model);

} // namespace juvor
