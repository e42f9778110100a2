#pragma once

#include "platform/window.h"
#include "ui/workspace.h"

namespace juvor {

/// The transport formula, the options of the sediment scheme and of the bed, and the iteration limits.
void editSedimParam(const platform::Window& owner, Workspace& workspace);

/// Inflow, diameter and fall velocity of the first seven sizes.
void editSedimData(const platform::Window& owner, Workspace& workspace);

} // namespace juvor
