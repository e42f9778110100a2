#include "ui/workers.h"

#include "core/base/status.h"
#include "core/results/exports.h"
#include "core/results/result_file.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/run_string.h"
#include "ui/saving.h"

#include <mutex>
#include <string_view>
#include <utility>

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
    std::unique_lock alone(workspace.computation, std::try_to_lock);
    if (!alone.owns_lock()) {
        // Menu computations exclude each other by their flags: what runs is the run string.
        showMessage(" waiting for the run string to end ");
        alone.lock();
    }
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

/// A writer of the File menu; its message box comes after the flag is clear, so that the user can try again.
void save(Workspace& workspace, BusyFlag& flag, const std::function<Outcome(Model&)>& write)
{
    Outcome outcome;
    const std::optional<WriteError> unwritten =
        attemptSave(workspace, [&](Model& model) { outcome = write(model); });
    report(outcome);
    flag = false;
    if (unwritten)
        reportUnwritten(*unwritten, nullptr);
}

/// Tells of the file that the computation went on without, if any, as a writer of the File menu does. Comes
/// after the computation, which should not wait for the user.
void reportLostFile(Workspace& workspace)
{
    const std::optional<WriteError> lost =
        workspace.withModel([](Model& model) { return std::exchange(model.lostFile, std::nullopt); });
    if (lost)
        reportUnwritten(*lost, nullptr);
}

} // namespace

void InitialThread(Workspace& workspace)
{
    {
        const std::scoped_lock alone(workspace.computation);
        startModel(workspace);
        report(executeRunString(workspace, [&] { showBedChanges(workspace); }));
    }
    reportLostFile(workspace);
}

void MBFlowThread(Workspace& workspace)
{
    compute(workspace, workspace.flags.gFlagFlow, "W");
    reportLostFile(workspace);
}

void SedimentThread(Workspace& workspace)
{
    if (compute(workspace, workspace.flags.gFlagSedim, "IS"))
        showBedChanges(workspace);
    reportLostFile(workspace);
}

void ReadThread(Workspace& workspace)
{
    transferResult(workspace, workspace.flags.gFlagRead, 'R');
}

void WriteResThread(Workspace& workspace)
{
    save(workspace, workspace.flags.gFlagWriteR, [](Model& model) {
        sprintflow(model);
        return Outcome{};
    });
}

void WriteThread(Workspace& workspace)
{
    save(workspace, workspace.flags.gFlagWriteX, [](Model& model) {
        writespider(model);
        return Outcome{};
    });
}

} // namespace juvor
