#pragma once

#include "ui/workspace.h"

namespace juvor {

/// The monitor, the first start, the run string and the main window, until the user closes that. Workers and
/// other windows may still be running afterwards. Needs a running application.
void runWindows(Workspace& workspace);

/// The program with windows. Ends the process when the main window has been closed.
void runWindowed();

} // namespace juvor
