#include "sediment/morphology_tsc.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/bed_update.h"
#include "core/grid/grid_check.h"
#include "core/grid/metric.h"
#include "core/results/lost_file.h"
#include "core/results/result_file.h"
#include "flow/flow_log.h"
#include "flow/water_solve.h"
#include "sediment/bed_cell_rules.h"
#include "sediment/bed_change_steps.h"
#include "sediment/bed_composition.h"
#include "sediment/bed_concentration.h"
#include "sediment/coefficients.h"
#include "sediment/concentrations.h"
#include "sediment/options.h"
#include "sediment/reservoir_filling.h"
#include "sediment/setting_check.h"
#include "sediment/solvers.h"
#include "sediment/water_column.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

/// `step` names the step on the monitor.
Outcome advanceConcentrations(Model& model, std::string_view step)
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
        showMessage(format("Iter, %d   %s", pass, step));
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

/// Names, in one line, what F 30, F 23 and the run string ask for that a run in time does not do; nothing if
/// it does all.
std::optional<std::string> unusedInTime(const Settings& settings)
{
    const BedOptions asked = bedOptionsOf(settings);
    const bool hasGradientRule =
        asked.gradient == BedGradient::Zero || asked.gradient == BedGradient::Extrapolated;
    std::vector<std::string> unused;
    std::string bedValues;
    for (const auto& [isUnused, place] : {std::pair{asked.sorting != Sorting::None, "2"},
                                          {hasGradientRule, "3"},
                                          {asked.underInflowValue, "5"},
                                          {asked.combinedRule, "6"}})
        if (isUnused)
            bedValues += bedValues.empty() ? std::string(place) : format(", %s", place);
    if (!bedValues.empty())
        unused.push_back(format(bedValues.size() == 1 ? "F 30 value %s" : "F 30 values %s", bedValues));
    if (settings.fillsReservoir())
        unused.push_back("F 23 value 1");
    if (settings.runLetters().find('B') != std::string_view::npos)
        unused.push_back("the letter B");
    if (unused.empty())
        return std::nullopt;
    std::string notice = "Not used in a run in time: " + unused.front();
    for (std::size_t next = 1; next < unused.size(); ++next)
        notice += "; " + unused[next];
    return notice;
}

/// What a step changes, as it was before it, to go back to should the step be refused: the bed changes, the
/// time and the concentrations, and with the transient flow the flow, the grid that its surface moves,
/// "result", "surflog" and "forcelog".
class StateBeforeStep {
public:
    explicit StateBeforeStep(const Model& model)
        : BedMove_(model.sediment.BedMove), bedlevchange_(model.sediment.bedlevchange),
          stime_(model.sediment.stime)
    {
        if (model.settings.FlagTFS == 1)
            flow_ = FlowState{model.flow,
                              model.grid.xval,
                              model.grid.yval,
                              model.grid.zval,
                              model.iteration.Iter,
                              model.iteration.MaxResidual,
                              TimeStepRecordsMark(model.iteration.Iter)};
    }

    /// The concentrations are those that the step kept in conc_old.
    void restore(Model& model) const
    {
        Sediment& sediment = model.sediment;
        sediment.BedMove = BedMove_;
        sediment.bedlevchange = bedlevchange_;
        sediment.stime = stime_;
        sediment.conc = sediment.conc_old;
        if (!flow_)
            return;
        model.flow = flow_->flow;
        // The plan too: a window may have folded it during the step, and no geometry stands on a folded plan.
        model.grid.xval = flow_->xval;
        model.grid.yval = flow_->yval;
        model.grid.zval = flow_->zval;
        model.iteration.Iter = flow_->Iter;
        model.iteration.MaxResidual = flow_->MaxResidual;
        metric(model.grid, model.settings, model.geometry);
        smetric(model.grid, model.blocks, model.geometry);
        model.iteration.FlagGridChange = true;
        writeOrGoOn(model, [&] { sprintflow(model); });
        flow_->records.cutBack();
    }

private:
    struct FlowState {
        Flow flow;
        Field2 xval;
        Field2 yval;
        Field3 zval;
        long Iter;
        PerEquation<double> MaxResidual;
        TimeStepRecordsMark records;
    };

    Field2 BedMove_;
    std::vector<Field2> bedlevchange_;
    double stime_;
    std::optional<FlowState> flow_;
};

/// The column whose bed moves furthest, in metres or for its depth.
struct LargestMove {
    Column column{2, 2};
    double move = 0.0;  ///< m
    double depth = 0.0; ///< m
    double share = 0.0; ///< of the depth
};

LargestMove largestMove(const Model& model, bool forItsDepth)
{
    LargestMove largest;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        if (!isActive(model.walls, i, j))
            return;
        const double move = model.sediment.BedMove(i, j);
        const double depth = waterDepth(model.grid, model.geometry, i, j);
        const double share = std::abs(move) / depth;
        if (forItsDepth ? share > largest.share : std::abs(move) > std::abs(largest.move))
            largest = {{i, j}, move, depth, share};
    });
    return largest;
}

/// The columns that move by more than MaxBedChange times half their depth, as a quasi-steady step may.
int columnsBeyondAllowance(const Model& model)
{
    int count = 0;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        if (isActive(model.walls, i, j) &&
            std::abs(model.sediment.BedMove(i, j)) > allowedBedMove(model, i, j))
            ++count;
    });
    return count;
}

/// A bed that rises above its water, or falls by more than its depth in one step, is no result. The step
/// that F 8 would allow a quasi-steady run is the remedy.
Outcome judgeBedChange(const Model& model, long step)
{
    const double seconds = model.settings.TimeStep;
    const double allowedSeconds = longestStep(model, seconds).seconds;
    if (const LargestMove largest = largestMove(model, true); largest.share > 1.0) {
        const std::string fault = format(
            "Error, step %ld (%lf s) moves the bed at i=%d j=%d by %lf m in %lf m of water: F 8 allows "
            "steps of up to %g s",
            step, model.sediment.stime, largest.column.i, largest.column.j, largest.move, largest.depth,
            allowedSeconds);
        return {fault};
    }
    if (const int count = columnsBeyondAllowance(model); count > 0)
        logText("Warning, step %ld moves %d columns by more than F 8 allows a step (%g of half the depth): "
                "it allows steps of up to %.9g s\n",
                step, count, model.settings.MaxBedChange, allowedSeconds);
    return {};
}

/// The bed change of the step, or why it cannot be applied.
Outcome judgeStep(const Model& model, long step)
{
    Outcome outcome = judgeBedChange(model, step);
    return outcome.failed() ? outcome : Outcome{describeRegridFault(model.grid, model.settings)};
}

/// `step` counts from 1 to `steps`.
Outcome moveBed(Model& model, long step, long steps, const StateBeforeStep& before)
{
    computeBedChanges(model, model.settings.TimeStep);
    limitErosionToWhatSettled(model);
    Field2 mostGiven = mostGivenInSmoothing(model);
    smoothDeposit(model, mostGiven);
    takeSmoothedDepositFromSizes(model);
    checkArithmetic("the bed change");
    if (Outcome outcome = judgeStep(model, step); outcome.failed()) {
        before.restore(model);
        logText("%s\n", *outcome.failure);
        showMessage(*outcome.failure);
        return outcome;
    }
    recordSettled(model);
    mixIntoActiveLayer(model);
    handOverBedMove(model);
    bedchange(model);
    const LargestMove largest = largestMove(model, false);
    const std::string done =
        format("Step %ld of %ld, %g s: largest bed change %.3e m at i=%d j=%d", step, steps,
               model.sediment.stime, largest.move, largest.column.i, largest.column.j);
    logText("%s\n", done);
    showMessage(done);
    return {};
}

Outcome takeTimeStep(Model& model, long number, long steps)
{
    if (Outcome outcome = pauseForOthers(model.settings); outcome.failed())
        return outcome;
    const StateBeforeStep before(model);
    model.sediment.stime += model.settings.TimeStep;
    if (model.settings.FlagTFS == 1)
        if (Outcome outcome = advanceFlow(model); outcome.failed())
            return outcome;
    const std::string step = format("step %ld of %ld, %g s", number + 1, steps, model.sediment.stime);
    if (Outcome outcome = advanceConcentrations(model, step); outcome.failed())
        return outcome;
    logText("Iter %d\n", number);
    return moveBed(model, number + 1, steps, before);
}

} // namespace

Outcome morphology_tsc(Model& model)
{
    beginBedChange(model, "morphology_tsc");
    if (const std::optional<std::string> notice = unusedInTime(model.settings)) {
        logText("%s\n", *notice);
        showMessage(*notice);
    }
    startSettledRecord(model);
    const long steps = model.settings.iterGlobalMax;
    model.iteration.Iter = 1;
    double runVolume = 0.0; // m3
    for (long number = 0; number < steps; ++number) {
        if (Outcome outcome = takeTimeStep(model, number, steps); outcome.failed())
            return outcome;
        runVolume += depositVolume(model);
    }

    listBedMoves(model, false);
    logText("Time: %lf seconds\n", model.sediment.stime);
    endBedChange(model);
    logText("Total change in bed levels over the run: %e qubic meters\n", runVolume);
    return {};
}

} // namespace juvor
