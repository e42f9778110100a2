#include "ui/workers.h"

#include "core/base/status.h"
#include "core/results/exports.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/run_string.h"

#include <string_view>

namespace juvor {
namespace {

/// Shows the reason of a failure; true if there was none.
bool report(const Outcome& outcome)
{
    if (outcome.failed())
        setMessage(*outcome.failure);
    show();
    return !outcome.failed();
}

/// Executes run letters up to the first that fails, once no other computation runs.
bool compute(Workspace& workspace, BusyFlag& flag, std::string_view letters)
{
    const std::scoped_lock alone(workspace.computation);
    flag = true; // the run string may have cleared it meanwhile
    const bool succeeded = std::ranges::all_of(
        letters, [&](char letter) { return report(executeRunLetter(workspace, letter)); });
    flag = false;
    return succeeded;
}

void transferResult(Workspace& workspace, BusyFlag& flag, char letter)
{
    report(executeRunLetter(workspace, letter));
    flag = false;
}

} // namespace

void InitialThread(Workspace& workspace)
{
    const std::scoped_lock alone(workspace.computation);
    startModel(workspace);
    report(executeRunString(workspace, [&] { showBedChanges(workspace); }));
}

void MBFlowThread(Workspace& workspace)
{
    compute(workspace, workspace.flags.gFlagFlow, "W");
}

void SedimentThread(Workspace& workspace)
{
    if (compute(workspace, workspace.flags.gFlagSedim, "IS"))
        showBedChanges(workspace);
}

void ReadThread(Workspace& workspace)
{
    transferResult(workspace, workspace.flags.gFlagRead, 'R');
}

void WriteResThread(Workspace& workspace)
{
    transferResult(workspace, workspace.flags.gFlagWriteR, 'M');
}

void WriteThread(Workspace& workspace)
{
    workspace.perform(writespider);
    workspace.flags.gFlagWriteX = false;
}

} // namespace juvor
