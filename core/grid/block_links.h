#pragma once

#include "core/model/model.h"

namespace juvor {

/// Builds and checks the links between the blocks, and the neighbours of every column.
void MultiBlockInit(const Grid& grid, const Settings& settings, Blocks& blocks);

} // namespace juvor
