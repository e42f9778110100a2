#pragma once

#include "ui/workspace.h"

#include <string_view>

/// The sound files around the one that is tried, and runs that are kept short.
namespace juvor::fuzz {

/// Writes the "control" of a channel of 5 by 4 by 4 nodes with two sediment sizes, with further data sets.
void writeSmallControl(std::string_view dataSets = "");

/// Writes a "koordina" that suits the sizes, the joints and the roof of "control", whatever those are.
void writeFittingGrid();

/// Whether a G 1 of "control" asks for a grid that fits in memory, but would make a run slow.
bool asksForLargeGrid();

/// The program's start sequence; then every count of iterations is cut down to two or so.
void startShortRun(Workspace& workspace);

/// Executes the letters as a run string. A failed step is thrown, as in batch mode.
void execute(Workspace& workspace, std::string_view letters);

} // namespace juvor::fuzz
