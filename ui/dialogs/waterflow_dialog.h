#pragma once

#include "platform/window.h"
#include "ui/workspace.h"

namespace juvor {

/// The settings of the flow solver. A running computation takes them up at its next inner iteration.
void editWaterflow(const platform::Window& owner, Workspace& workspace);

} // namespace juvor
