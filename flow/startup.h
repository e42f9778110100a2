#pragma once

#include "core/model/model.h"

namespace juvor {

/// Sets walls, roughness, boundary records, residual norms and relaxation from the grid and the settings;
/// until FlagInitialized also the start fields.
void startup(Model& model);

} // namespace juvor
