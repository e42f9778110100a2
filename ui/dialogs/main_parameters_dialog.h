#pragma once

#include "core/model/model.h"

namespace juvor {

/// Asks for what a first control file holds. OK takes only sizes and hydraulic values that the control
/// reader would take, and stores them with the title: true then. Otherwise nothing changes.
bool editMain(Model& model);

} // namespace juvor
