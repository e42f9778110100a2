#include "sediment/morphology_tsc.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/bed_update.h"
#include "core/grid/grid_check.h"
#include "flow/water_solve.h"
#include "sediment/bed_cell_rules.h"
#include "sediment/bed_change_steps.h"
#include "sediment/bed_composition.h"
#include "sediment/bed_concentration.h"
#include "sediment/coefficients.h"
#include "sediment/concentrations.h"
#include "sediment/reservoir_filling.h"
#include "sediment/setting_check.h"
#include "sediment/solvers.h"

#include <utility>

namespace juvor {
namespace {

Outcome advanceFlow(Model& model)
{
    const long steps = std::exchange(model.settings.iterGlobalMax, model.iteration.Iter);
    Outcome outcome = WaterSolve(model);
    model.settings.iterGlobalMax = steps;
    return outcome.failed() ? outcome : checkSedimentSettings(model.settings);
}

/// The water that each cell holds, per time step; m3/s. It is kept for the step, so that both sides of the
/// equation agree even if a window moves the grid between two passes.
Field3 addStorage(Model& model)
{
    Field3 storage(model.equation.source.extents());
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        storage(i, j, k) = model.geometry.volume(i, j, k) / model.settings.TimeStep;
        for (int size = 1; size <= model.settings.lnumber; ++size)
            model.sediment.ap[size](i, j, k) += storage(i, j, k);
    });
    return storage;
}

Outcome advanceConcentrations(Model& model)
{
    const Settings& settings = model.settings;
    model.sediment.conc_old = model.sediment.conc;
    bedslope_corr(model);
    coeffe_setup(model);
    coeffe_setup2(model);
    const Field3 storage = addStorage(model);
    computeBedConcentrations(model);
    checkArithmetic("the sediment coefficients");

    BedCellRules rules(model);
    for (int pass = 0; pass < settings.iter_morph; ++pass) {
        showMessage(format("Iter, %d   ", pass));
        for (int size = 1; size <= settings.lnumber; ++size) {
            improveConcentrations(model, size, &storage);
            rules.apply(model, size);
        }
        sumOverSizes(model.grid, model.sediment);
        checkArithmetic("the sediment iteration");

        if (Outcome outcome = pauseForOthers(settings); outcome.failed())
            return outcome;
    }
    return {};
}

Outcome moveBed(Model& model)
{
    computeBedChanges(model, model.settings.TimeStep);
    smoothDeposit(model);
    mixIntoActiveLayer(model);
    checkArithmetic("the bed change");
    handOverBedMove(model);

    if (const std::optional<std::string> fault = describeRegridFault(model.grid, model.settings)) {
        logText("%s\n", *fault);
        showMessage(*fault);
        return {fault};
    }
    bedchange(model);
    return {};
}

Outcome takeTimeStep(Model& model, long number)
{
    if (Outcome outcome = pauseForOthers(model.settings); outcome.failed())
        return outcome;
    model.sediment.stime += model.settings.TimeStep;
    if (model.settings.FlagTFS == 1)
        if (Outcome outcome = advanceFlow(model); outcome.failed())
            return outcome;
    if (Outcome outcome = advanceConcentrations(model); outcome.failed())
        return outcome;
    logText("Iter %d\n", number);
    return moveBed(model);
}

} // namespace

Outcome morphology_tsc(Model& model)
{
    beginBedChange(model, "morphology_tsc");
    const long steps = model.settings.iterGlobalMax;
    model.iteration.Iter = 1;
    for (long number = 0; number < steps; ++number)
        if (Outcome outcome = takeTimeStep(model, number); outcome.failed())
            return outcome;

    listBedMoves(model, false);
    logText("Time: %lf seconds\n", model.sediment.stime);
    endBedChange(model);
    return {};
}

} // namespace juvor
