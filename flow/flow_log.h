#pragma once

#include "core/model/model.h"

namespace juvor {

/// Logs the assembled equation of the G 14 cells that ask for it; `f` is its field.
void logDebugDumps(const Model& model, const Field3& f);

/// Logs the specific energy of the G 9 cross-section, if there is one: its mean head above the bed, m.
void logSpecificEnergy(const Model& model);

/// Writes the pressure force on the sides of each outblocked box to "forcelog".
void logForces(const Model& model);

/// Adds the block of a time step to a file that starts anew with time step 1; false if that failed.
[[nodiscard]] bool recordTimeStep(const std::string& name, long Iter, std::string_view text);

} // namespace juvor
