#pragma once

#include "core/model/outcome.h"
#include "ui/workspace.h"

#include <functional>

namespace juvor {

/// The start sequence: from the input files to a model that is ready to compute. Sets gFlagInit.
/// The grid sizes must be in the model already (prescanGridSizes).
void startModel(Workspace& workspace);

/// Attempts what one letter of the run string does in the first pass. Touches no busy flag.
Outcome executeRunLetter(Workspace& workspace, char letter);
/// The same on a model that the caller holds; its fatal errors are the caller's.
Outcome executeRunLetter(Model& model, char letter);

/// Executes the run string of "control", each letter under the lock, up to the first step that fails.
/// `showBedChange` is called, without the lock, after a sediment computation of the last pass.
Outcome executeRunString(Workspace& workspace, const std::function<void()>& showBedChange = {});

} // namespace juvor
