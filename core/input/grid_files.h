#pragma once

#include "core/model/model.h"

namespace juvor {

/// Reads the position of every node on every level from "XCYC".
void ReadXCYC(Grid& grid);

/// Writes the plan grid and its bed to "koordina.new"; a failure is shown in the monitor.
void writekoor(const Grid& grid, const Settings& settings);

} // namespace juvor
