#pragma once

#include "ui/workspace.h"

namespace juvor {

/// Shows the main window and carries out its commands until the user closes it.
void runMainWindow(Workspace& workspace);

} // namespace juvor
