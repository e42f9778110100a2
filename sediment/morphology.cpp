#include "sediment/morphology.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "sediment/bed_change_steps.h"
#include "sediment/options.h"
#include "sediment/reservoir_filling.h"
#include "sediment/steady_iteration.h"
#include "sediment/water_column.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace juvor {
namespace {

struct Step {
    double seconds = 1e20;
    std::optional<Column> limitedBy;
    bool movesBed = false; ///< else the step has no length
};

/// The time in which the first column has moved by MaxBedChange times half its depth. A column whose bed
/// stays sets none.
Step longestStep(const Model& model)
{
    Step step;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        if (!isActive(model.walls, i, j) || model.sediment.BedMove(i, j) == 0.0)
            return;
        step.movesBed = true;
        const double allowed =
            model.settings.MaxBedChange * 0.5 * waterDepth(model.grid, model.geometry, i, j);
        const double seconds = std::abs(allowed / (model.sediment.BedMove(i, j) + kTiny));
        if (seconds < step.seconds)
            step = {seconds, Column{i, j}};
    });
    return step;
}

constexpr std::string_view kBedStays = "The bed does not move: no column rises or falls";

void takeStep(Model& model, const Step& step)
{
    const double seconds = step.movesBed ? step.seconds : 0.0;
    showMessage(step.movesBed ? format("lTimeStep: %lf sec.", seconds) : std::string(kBedStays));
    model.sediment.stime = seconds;
    forEachColumn(model.grid.cells(), [&](int i, int j) { model.sediment.BedMove(i, j) *= seconds; });
}

void reportStep(const Model& model, const Step& step)
{
    listBedMoves(model, isVerbose(model.settings));
    if (!step.movesBed) {
        logText("%s\nTime step: none\n", kBedStays);
        return;
    }
    if (const std::optional<Column> column = step.limitedBy)
        logText("Max bedlevchange = %lf meter\nfor i= %d j=%d \n", model.sediment.BedMove(*column), column->i,
                column->j);
    else
        logText("Warning: Maximum bedlevel change not reached\n");
    logText("Time step: %lf seconds\n", model.sediment.stime);
}

} // namespace

Outcome morphology(Model& model)
{
    beginBedChange(model, "morphology");
    if (Outcome outcome = suspsed(model); outcome.failed())
        return outcome;

    computeBedChanges(model, 1.0); // for one second: the rates
    const Step step = longestStep(model);
    takeStep(model, step);
    if (model.settings.fillsReservoir()) {
        accelerateFilling(model);
        redistributeDeposit(model);
    }
    smoothDeposit(model);
    checkArithmetic("the bed change");
    handOverBedMove(model);

    if (!isQuiet(model.settings))
        reportStep(model, step);
    endBedChange(model);
    return {};
}

} // namespace juvor
