#pragma once

#include "core/model/model.h"

namespace juvor {

/// The host of the cell in row j of the first column of an added block (1..MBNo), and the cell behind that
/// host. On the right bank the block's j runs with the host's i, on the left bank against it.
Blocks::HostLink hostLink(const Grid& grid, const Settings& settings, int block, int j);

/// Builds and checks the links between the blocks, and the neighbours of every column.
/// The joints and their hosts must lie inside the grid, as kread ensures.
void MultiBlockInit(const Grid& grid, const Settings& settings, Blocks& blocks);

} // namespace juvor
