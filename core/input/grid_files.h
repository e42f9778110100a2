#pragma once

#include "core/base/scanner.h"
#include "core/model/model.h"

namespace juvor {

/// The directions in which "koordina" holds only every second grid line: its line m is grid line 2m - 1.
struct CoarseLines {
    bool alongI = false;
    bool alongJ = false;
};

/// A file that no model can do without; ends the program if it is missing.
Scanner openRequiredInput(std::string_view name);

/// Sets all nodes from "koordina" and the vertical distribution, and with option X from "XCYC".
void readGrid(Grid& grid, const Settings& settings, CoarseLines coarse);

/// Reads the position of every node on every level from "XCYC".
void ReadXCYC(Grid& grid);

/// Writes the plan grid, its bed and the roof of a closed conduit to "koordina.new";
/// a failure is a WriteError.
void writekoor(const Grid& grid, const Settings& settings);

} // namespace juvor
