#pragma once

#include "core/model/model.h"

namespace juvor {

/// Writes "porosity": for every bed cell, the porous layer that the points of "geodata" form above it.
/// On a failure it returns false, an earlier file stays, and the log "boogie.por" gives the reason; a file
/// that cannot be written is a WriteError.
[[nodiscard]] bool porbed(const Grid& grid, const Settings& settings);

} // namespace juvor
