/*
 * Builds the model at the start and carries out the run string, whose letters each stand for a
 * computation or a file transfer. In executeRunString each letter passes through executeStep,
 * which holds the busy flag, then executeRunLetter, which takes the lock and checks the
 * arithmetic, and ends in the switch of executeLetter. startModel must come first, since the
 * letters work on the model that it builds.
 */
#include "ui/run_string.h"

#include "core/base/arithmetic.h"
#include "core/grid/bed_update.h"
#include "core/grid/grid_check.h"
#include "core/grid/start_state.h"
#include "core/input/build_model.h"
#include "core/input/grid_files.h"
#include "core/results/lost_file.h"
#include "core/results/result_file.h"
#include "flow/startup.h"
#include "flow/water_solve.h"
#include "sediment/sediment_run.h"

namespace juvor {
namespace {

/// The editor may have spoilt the grid since the last step; no geometry can be computed on that.
Outcome moveGrid(Model& model, void (*move)(Model&))
{
    // A described fault makes the outcome a failed one; the move is then skipped and the grid
    // stays as it is.
    const Outcome outcome{describeRegridFault(model.grid, model.settings)};
    if (!outcome.failed())
        move(model);
    return outcome;
}

Outcome executeLetter(Model& model, char letter)
{
    switch (letter) {
    case 'W':
        return WaterSolve(model);
    case 'I':
        return setUpSediment(model);
    case 'S':
        return computeSediment(model);
    case 'B':
        // A run in time has moved the bed after each of its steps; B would move it by the last one again.
        return model.settings.FlagTSC == 1 ? Outcome{} : moveGrid(model, bedchange);
    case 'V':
        return model.settings.isOpenChannel() ? moveGrid(model, renewWaterLevels) : Outcome{};
    case 'M':
        writeOrGoOn(model, [&] { sprintflow(model); });
        break;
    case 'R':
        readres(model);
        break;
    case 'X':
        ReadXCYC(model.grid);
        model.settings.FlagXCYC = true;
        break;
    }
    // Letters without a case also end here: they do nothing and count as successful.
    return {};
}

/// The flag that a letter holds while it runs, if any.
BusyFlag* flagOf(BusyFlags& flags, char letter)
{
    switch (letter) {
    case 'W':
        return &flags.gFlagFlow;
    case 'I':
    case 'S':
        return &flags.gFlagSedim;
    case 'M':
        return &flags.gFlagWriteR;
    case 'R':
        return &flags.gFlagRead;
    default:
        return nullptr;
    }
}

Outcome executeStep(Workspace& workspace, char letter)
{
    BusyFlag* const flag = flagOf(workspace.flags, letter);
    if (flag != nullptr)
        *flag = true;
    const Outcome outcome = executeRunLetter(workspace, letter);
    if (flag != nullptr)
        *flag = false;
    return outcome;
}

} // namespace

Outcome executeRunLetter(Model& model, char letter)
{
    // Cleared first, so that the check below concerns this letter alone. A letter that has failed
    // keeps its own reason and is not checked.
    clearArithmeticFaults();
    const Outcome outcome = executeLetter(model, letter);
    if (!outcome.failed())
        checkArithmetic(std::string("run letter ") + letter);
    return outcome;
}

void startModel(Workspace& workspace)
{
    workspace.withModel([](Model& model) {
        clearArithmeticFaults();
        buildModel(model);
        startup(model);
    });
    // Set only when the model is complete, because the menu tests this flag without taking the
    // lock.
    workspace.flags.gFlagInit = true;
}

Outcome executeRunLetter(Workspace& workspace, char letter)
{
    // The lambda passes a Model, which selects the overload that takes no lock; attempt holds it
    // already.
    return workspace.attempt([letter](Model& model) { return executeRunLetter(model, letter); });
}

Outcome executeRunString(Workspace& workspace, const std::function<void()>& showBedChange)
{
    // Copied under the lock, so that later changes to the settings cannot alter a run under way.
    // With the letters "RWS" and two passes the steps are R, W, S, W, S, and showBedChange follows
    // the second S only. With zero passes nothing runs and the outcome is a success.
    const auto [letters, passes] = workspace.withModel([](const Model& model) {
        return std::pair{std::string(model.settings.runLetters()), model.settings.IterF2};
    });

    for (int done = 0; done < passes; ++done)
        for (const char letter : letters) {
            const int pass = done + 1;
            if (letter == 'R' && pass > 1)
                continue;
            if (const Outcome outcome = executeStep(workspace, letter); outcome.failed())
                return outcome;
            if (letter == 'S' && pass == passes && showBedChange)
                showBedChange();
        }
    return {};
}

} // namespace juvor
