#pragma once

#include "core/model/model.h"

namespace juvor {

/// Writes "conres"; a failure is a WriteError.
void writeConRes(const Grid& grid, const Sediment& sediment);

/// Reads "conres.pre"; false, with the concentrations untouched, if it is missing or of another kind.
bool readConRes(const Grid& grid, Sediment& sediment);

} // namespace juvor
