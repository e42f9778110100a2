#pragma once

#include "core/model/model.h"

#include <functional>
#include <stop_token>

namespace juvor {

/// Is told of each node whose bed level has just changed.
using BedWatcher = std::function<void(Column)>;

/// Sets the bed level of every node from the points of "geodata"; the higher levels stay. The log
/// "boogie.bed" tells how each level was found, or why none was, and counts the points that lie outside the
/// grid: they are used like the others. `settings` place the added blocks.
/// Between node lines it lets others at the model, and ends if asked to stop; the levels set so far stay.
void BedInterThread(Grid& grid, const Settings& settings, const std::stop_token& stop,
                    const BedWatcher& onChange = {});

} // namespace juvor
