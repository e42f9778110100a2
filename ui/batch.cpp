/*
 * Makes a grid file if it is missing and can be made, starts the model and computes, turning
 * failures into exceptions.
 */
#include "ui/batch.h"

#include "core/base/fatal_error.h"
#include "core/input/control_reader.h"
#include "ui/default_grid.h"
#include "ui/run_string.h"
#include "ui/terminal_monitor.h"

namespace juvor {

void runBatch()
{
    const TerminalMonitor monitor;
    Workspace workspace;
    // Must precede startModel, so the sizes come from a prescan.
    if (prescanGridSizes(workspace.model) && needsDefaultGrid(workspace.model))
        if (const std::optional<PlanExtent> extent = surveyedExtent(workspace.model.grid))
            writeDefaultGrid(workspace.model.grid, *extent);

    startModel(workspace);
    if (const Outcome outcome = executeRunString(workspace); outcome.failed())
        throw FatalError(Exit::ComputationFailed, *outcome.failure);
    // Checked last, so a lost file does not hide a failed computation.
    if (workspace.model.lostFile)
        throw *workspace.model.lostFile;
}

} // namespace juvor
