#pragma once

#include "core/model/model.h"

namespace juvor {

/// Asks for what a first control file holds. True if the user pressed OK and the control reader would take
/// the sizes and the hydraulic values; otherwise all of these stay. OK always stores the title.
bool editMain(Model& model);

} // namespace juvor
