#pragma once

#include "core/model/model.h"

namespace juvor {

/// Sets walls, roughness, boundary records, residual norms and relaxation from the grid and the settings;
/// until FlagInitialized also the start fields.
void startup(Model& model);

/// Takes the relaxation factors from the settings; one outside its range gives way to its default.
void setRelaxation(const Settings& settings, Iteration& iteration);

} // namespace juvor
