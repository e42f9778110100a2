/*
 * Turns menu choices into work on the shared Workspace. Short work runs under the workspace lock
 * in the window's own thread, while long work is described by a Job and handed to
 * workspace.threads. The busy flags decide whether a job may run beside the others, and the worker
 * clears its own flag when it is done. Saves and jobs have no effect until startModel has set
 * gFlagInit.
 */
#include "ui/main_window.h"

#include "core/base/status.h"
#include "core/input/control_writer.h"
#include "core/input/grid_files.h"
#include "core/results/concentration_file.h"
#include "core/terrain/porosity_file.h"
#include "platform/message_box.h"
#include "ui/dialogs/sediment_dialogs.h"
#include "ui/dialogs/waterflow_dialog.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/main_menu.h"
#include "ui/saving.h"
#include "ui/workers.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace juvor {
namespace {

/// Work that the menu starts in a thread of its own.
struct Job {
    using Flag = BusyFlag BusyFlags::*;

    // Runs in the new thread and must clear the job's flag before it returns, or the menu would
    // refuse this job from then on.
    void (*worker)(Workspace&);
    Flag flag;
    std::vector<Flag> excludedBy; ///< beside its own flag
    std::string_view mc_program;
    std::string_view mc_message; ///< empty leaves the last message
};

const Job kReadResult = {ReadThread, &BusyFlags::gFlagRead, {&BusyFlags::gFlagFlow}, " Reading result file "};
const Job kWriteResult = {WriteResThread,
                          &BusyFlags::gFlagWriteR,
                          {&BusyFlags::gFlagRead},
                          " WriteRes             ",
                          " writing result file "};
const Job kWriteExports = {WriteThread, &BusyFlags::gFlagWriteX, {}, " Writing XCYC file "};
// While a sediment job holds gFlagSedim, for example, choosing this job ends in refuse(); a
// running write of the result file does not hinder it.
const Job kFlow = {MBFlowThread,
                   &BusyFlags::gFlagFlow,
                   {&BusyFlags::gFlagSedim, &BusyFlags::gFlagRead},
                   " Water flow calculation "};
const Job kSediment = {SedimentThread,
                       &BusyFlags::gFlagSedim,
                       {&BusyFlags::gFlagFlow, &BusyFlags::gFlagRead},
                       " Suspended Sediments "};

class MainProcedure : public platform::WindowProcedure {
public:
    MainProcedure(Workspace& workspace, const platform::Window& window)
        : workspace_(workspace), window_(window)
    {
    }

    void onCommand(int id) override
    {
        // An id that is no graphics command is taken for a MainCommand; one without a case in
        // carryOut passes through the switch without effect.
        if (const GraphicsCommand* graphics = findGraphicsCommand(id))
            open(*graphics);
        else
            carryOut(static_cast<MainCommand>(id));
    }

private:
    void carryOut(MainCommand command)
    {
        switch (command) {
        case MainCommand::ReadControl:
            return; // "control" is read once, at the start
        case MainCommand::WriteControl:
            return save(writeControl);
        case MainCommand::WriteKoordina:
            return save([](Model& model) { writekoor(model.grid, model.settings); });
        case MainCommand::ReadConres:
            return ifModelExists([](Model& model) { readConRes(model.grid, model.sediment); });
        case MainCommand::WriteConres:
            return save([](Model& model) { writeConRes(model.grid, model.sediment); });
        case MainCommand::MakePorosity:
            return makePorosityFile();
        case MainCommand::ReadResult:
            return start(kReadResult);
        case MainCommand::WriteResult:
            return start(kWriteResult);
        case MainCommand::WriteExports:
            return start(kWriteExports);
        case MainCommand::Flow:
            return start(kFlow);
        case MainCommand::Sediment:
            return start(kSediment);
        case MainCommand::WaterflowParameters:
            return editWaterflow(window_, workspace_);
        case MainCommand::SedimentData:
            return editSedimData(window_, workspace_);
        case MainCommand::SedimentParameters:
            return editSedimParam(window_, workspace_);
        case MainCommand::Help:
            return inform("On-line help is not implemented yet. Please use the User's Manual");
        }
    }

    // Until gFlagInit is set the initial thread may still be building the model, so the command is
    // dropped without a message.
    void ifModelExists(const std::function<void(Model&)>& work)
    {
        if (workspace_.flags.gFlagInit)
            workspace_.perform(work);
    }

    void save(const std::function<void(Model&)>& write)
    {
        if (!workspace_.flags.gFlagInit)
            return;
        // attemptSave has released the lock by now, which must not be held while the message box
        // is open.
        if (const std::optional<WriteError> unwritten = attemptSave(workspace_, write))
            reportUnwritten(*unwritten, &window_);
    }

    void start(const Job& job)
    {
        BusyFlags& flags = workspace_.flags;
        const bool excluded =
            std::ranges::any_of(job.excludedBy, [&](Job::Flag flag) { return (flags.*flag).load(); });
        // The order matters: claim comes last because it takes the job's own flag, and a refusal
        // for another reason must leave that flag clear for later attempts.
        if (!flags.gFlagInit || excluded || !claim(flags.*job.flag))
            return refuse();

        setProgram(job.mc_program);
        if (!job.mc_message.empty())
            setMessage(job.mc_message);
        show();
        // The lambda copies the worker's address but only refers to the workspace. That reference
        // stays valid because the workspace destroys its threads first, and their destructor waits
        // for the work to end.
        workspace_.threads.start([&workspace = workspace_, worker = job.worker] { worker(workspace); });
    }

    void open(const GraphicsCommand& command)
    {
        if (!openGraphicsWindow(workspace_, command, &window_) && !command.refusesSilently)
            refuse();
    }

    void makePorosityFile()
    {
        if (!workspace_.flags.gFlagInit)
            return;
        // Comes before attemptSave, so that no box is open while the lock is held.
        inform("Have started to make porosity file.\nPlease wait for next dialog box");
        // Stays false if the work fails without a WriteError, as after a fatal error on an edited
        // grid, so that the last box then tells of an error and not of success.
        bool made = false;
        const std::optional<WriteError> unwritten =
            attemptSave(workspace_, [&](Model& model) { made = porbed(model.grid, model.settings); });
        if (unwritten)
            return reportUnwritten(*unwritten, &window_);
        inform(made ? "Porosity file is made successfully"
                    : "An error occured during porosity file making, see file 'boogie.por' ");
    }

    void refuse()
    {
        inform("The model you are trying to start is currently blocked by another process",
               platform::Icon::Error);
    }

    void inform(const std::string& text, platform::Icon icon = platform::Icon::None)
    {
        platform::messageBox(&window_, text, "Information message", icon);
    }

    Workspace& workspace_;
    const platform::Window& window_;
};

} // namespace

void runMainWindow(Workspace& workspace)
{
    // Hardly more than the title bar and the menu bar.
    platform::Window window(
        {.title = "JUVOR 1.3", .menu = mainMenu(), .size = {400, 12}, .position = platform::Point{30, 300}});
    // Keeps references to the window and the workspace, so it is made after the window and goes
    // before it.
    MainProcedure procedure(workspace, window);
    window.run(procedure);
}

} // namespace juvor
