/*
 * Runs one quasi-steady step: the concentrations are iterated first, then turned into rates of bed
 * change, and the longest step allowed turns the rates into metres. A failed iteration returns
 * before any bed change is computed.
 */
#include "sediment/morphology.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "sediment/bed_change_steps.h"
#include "sediment/options.h"
#include "sediment/reservoir_filling.h"
#include "sediment/steady_iteration.h"

#include <optional>
#include <string_view>

namespace juvor {
namespace {

constexpr std::string_view kBedStays = "The bed does not move: no column rises or falls";

void takeStep(Model& model, const Step& step)
{
    // A bed that does not move gets zero seconds, which clears BedMove as well as stime.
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
    const Step step = longestStep(model, 1.0);
    takeStep(model, step);
    // Filling multiplies both BedMove and stime, so it must come after takeStep has set them. The
    // spreading then works on the enlarged deposit.
    if (model.settings.fillsReservoir()) {
        accelerateFilling(model);
        redistributeDeposit(model);
    }
    smoothDeposit(model);
    checkArithmetic("the bed change");
    handOverBedMove(model);

    // Reported last, so that the time and the bed changes listed include the scaling and
    // smoothing.
    if (!isQuiet(model.settings))
        reportStep(model, step);
    endBedChange(model);
    return {};
}

} // namespace juvor
