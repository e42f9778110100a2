/*
 * Runs the flow computation from the first grid check to the writing of the result. An empty
 * Ending lets the loops go on, while a filled one travels up from any step through outerIteration
 * to WaterSolve. Each pass takes up what other threads have changed, does one inner iteration and
 * then looks after the surface and the bed shear. The flags and the counter in model.iteration
 * link these steps, and the geometry must be brought up to date before anything that reads it.
 */
#include "flow/water_solve.h"

#include "core/base/arithmetic.h"
#include "core/base/fair_lock.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/grid_check.h"
#include "core/grid/metric.h"
#include "core/model/arrays.h"
#include "core/results/lost_file.h"
#include "core/results/result_file.h"
#include "flow/boundary.h"
#include "flow/face_fluxes.h"
#include "flow/flow_log.h"
#include "flow/free_surface.h"
#include "flow/inner_iteration.h"
#include "flow/pressure_correction.h"
#include "flow/startup.h"
#include "flow/turbulence.h"

#include <utility>

namespace juvor {
namespace {

/// Nothing while the computation goes on.
using Ending = std::optional<Outcome>;

// A time step ends its inner iterations early once the largest residual is below this.
constexpr double kTimeStepConverged = 0.002;
// From this residual on, the surface of a transient computation stays where it is for the time
// step.
constexpr double kLargestResidualToMoveSurface = 10000.0;
constexpr int kLogLawModel = 3;

// Reports the failure here, once, so that callers need only pass the result on. An outcome without
// failure becomes nullopt and stops nothing.
Ending endOnFailure(const Outcome& outcome)
{
    if (!outcome.failed())
        return std::nullopt;
    logText("%s\n", trimmed(*outcome.failure));
    showMessage(*outcome.failure);
    return outcome;
}

/// The editor may spoil the grid at any time, and no geometry can be computed on that.
Ending endOnGridFault(const Model& model)
{
    return endOnFailure({describeGridFault(model.grid, model.settings)});
}

void updateBoundary(Model& model)
{
    boundary(model.grid, model.geometry, model.settings, model.flow);
    checkArithmetic("the boundary values");
}

void updateFluxes(Model& model)
{
    waterflow(model, model.flow);
    checkArithmetic("the face fluxes");
}

void noteSimplecFallback(const Model& model)
{
    if (model.settings.simple != 'Y' && !usesSimplec(model))
        logText("SIMPLEC needs a velocity relaxation below 1, using SIMPLE\n");
}

/// The bed may have moved since the field was computed; without records, only the fluxes tell the discharge.
void start(Model& model)
{
    // FlagInitialized is read and set in one go: the first run computes boundary values and
    // fluxes, later ones keep the field they find.
    Iteration& iteration = model.iteration;
    startup(model);
    if (!std::exchange(iteration.FlagInitialized, true)) {
        updateBoundary(model);
        updateFluxes(model);
    } else if (model.settings.IO.empty()) {
        keepInflowDischarge(model.grid, model.geometry, model.flow);
        updateBoundary(model);
    }
    // Clearing the flag here keeps the first takeUpChanges from repeating fvalloc for the same
    // change.
    if (std::exchange(iteration.FlagFlowParamChange, false))
        fvalloc(model);
    noteSimplecFallback(model);
    // With FlagTSC at 1 the count goes on from where it stands. If that is already beyond
    // iterGlobalMax, WaterSolve does no iteration at all.
    if (model.settings.FlagTSC != 1)
        iteration.Iter = 1;
    iteration.largeResidualsListed = 0;
    if (model.settings.FlagTFS == 1 && iteration.Iter <= 1)
        warnOfLongSurfaceSteps(model);
}

// The geometry comes first, because the discharge and the boundary values are computed from it.
void takeUpNewGrid(Model& model)
{
    Grid& grid = model.grid;
    updateGeometry(model);
    startup(model);
    if (model.settings.IO.empty())
        keepInflowDischarge(grid, model.geometry, model.flow);
    updateBoundary(model);
    updateFluxes(model);
    forEachCell(grid.nodes(), [&](int i, int j, int k) {
        grid.Xc(i, j, k) = grid.xval(i, j);
        grid.Yc(i, j, k) = grid.yval(i, j);
    });
}

/// Gives the windows their turn, and takes up what they and the surface updates have changed.
Ending takeUpChanges(Model& model)
{
    Iteration& iteration = model.iteration;
    // The flags are read only after the others have had their turn, so a change made just now is
    // taken up in this pass.
    letOthersIn();
    setProgram(" ZU-Deda             ");
    if (iteration.FlagGridChange) {
        // On a fault FlagGridChange stays set, since the geometry has not followed the grid.
        if (Ending ending = endOnGridFault(model))
            return ending;
        iteration.FlagGridChange = false;
        takeUpNewGrid(model);
    }
    if (std::exchange(iteration.FlagFlowParamChange, false)) {
        fvalloc(model);
        setRelaxation(model.settings, iteration);
        noteSimplecFallback(model);
    }
    return std::nullopt;
}

// Must run once per time step, before its first inner iteration. Repeated later, it would replace
// the old values by unfinished ones of the new step.
void keepOldFields(Flow& flow)
{
    flow.xvel_old = flow.xvel;
    flow.yvel_old = flow.yvel;
    flow.zvel_old = flow.zvel;
    flow.kinen_old = flow.kinen;
    flow.epsilon_old = flow.epsilon;
}

/// From the velocity of the bed cell, N/m2.
double logLawBedShear(const Model& model, int i, int j)
{
    // The 1e-7 avoids a division by zero roughness, and the floor of 1.1 keeps the logarithm above
    // zero. A distance of 0.1 with a roughness of 0.03 gives about 100, one of 0.001 with 0.3
    // gives 0.1 and is raised to 1.1.
    const double height =
        std::max(30.0 * model.geometry.m_dist_z(i, j, 2) / (model.walls.Xks(i, j) + 1e-7), 1.1);
    const double speedSquared = square(model.flow.xvel(i, j, 2)) + square(model.flow.yvel(i, j, 2));
    return kWaterDensity * square(Xkappa) * speedSquared / square(std::log(height));
}

// Index 2 in k is the bed cell. With a turbulence model that fits neither branch, bedshear keeps
// its values.
void updateBedShear(Model& model)
{
    forEachColumn({{1, model.grid.xnumber + 1}, model.grid.cells().j}, [&](int i, int j) {
        if (solvesTurbulence(model.settings))
            model.flow.bedshear(i, j) = kShearPerEnergy * model.flow.kinen(i, j, 2);
        else if (model.settings.TurbulenceModel == kLogLawModel)
            model.flow.bedshear(i, j) = logLawBedShear(model, i, j);
    });
}

Ending adjustSteadySurface(Model& model, bool& skipLogged)
{
    const Settings& settings = model.settings;
    // IterSurface is tested before the modulo, which would otherwise divide by zero. A value of 50
    // makes iterations 50, 100 and 150 due, provided that the residual is below ConvSurface.
    const bool due = settings.FlagTFS == 0 && settings.IterSurface >= 1 &&
                     model.iteration.Iter % settings.IterSurface == 0 &&
                     largestResidual(model.iteration).ResMax < settings.ConvSurface;
    if (!due)
        return std::nullopt;
    if (settings.iSurf == 0) {
        // The flag lives in WaterSolve, so the line is logged once per computation and not at each
        // due iteration.
        if (!std::exchange(skipLogged, true))
            logText("Surface not updated, no G 6 data set gives a reference point\n");
        return std::nullopt;
    }
    Ending ending = endOnGridFault(model);
    return ending ? ending : endOnFailure(surface(model));
}

Ending moveTransientSurface(Model& model)
{
    if (model.settings.FlagTFS != 1 ||
        largestResidual(model.iteration).ResMax >= kLargestResidualToMoveSurface)
        return std::nullopt;
    Ending ending = endOnGridFault(model);
    if (!ending) {
        // The forces are logged before the surface moves, while grid and field still belong
        // together.
        logForces(model);
        surface_tfs(model);
    }
    return ending;
}

/// One iteration of a steady computation, or one time step.
Ending outerIteration(Model& model, bool& surfaceSkipLogged)
{
    const Settings& settings = model.settings;
    // A dialog may turn the time steps on between two inner iterations.
    bool hasOldFields = false;
    // Only a transient computation can leave this loop early by its residual; a steady one does
    // all TransInnerIter passes unless something ends it.
    for (int done = 0; done < settings.TransInnerIter; ++done) {
        if (Ending ending = takeUpChanges(model))
            return ending;
        if (settings.isTransient() && !std::exchange(hasOldFields, true))
            keepOldFields(model.flow);
        // Decided once from the cells for every loop inside: each loop deciding from its own count left the
        // members of a team started for the whole grid spinning.
        const Ending stopped = withTeam(model.grid.cells().size(), [&]() -> Ending {
            // Skipped only in the first pass of iteration 1. The second pass, with Iter 1 and done
            // 1, already runs it.
            if (model.iteration.Iter != 1 || done > 0)
                updateBoundary(model);
            if (Ending ending = innerIteration(model))
                return ending;
            if (Ending ending = adjustSteadySurface(model, surfaceSkipLogged))
                return ending;
            updateBedShear(model);
            return std::nullopt;
        });
        // A return inside the lambda leaves only the lambda, so its ending has to be passed on
        // here.
        if (stopped)
            return stopped;
        if (settings.isTransient() && largestResidual(model.iteration).ResMax < kTimeStepConverged)
            break;
    }
    // Without inner iterations takeUpChanges is never reached, and other threads would wait for
    // the model until the computation ends.
    if (settings.TransInnerIter < 1)
        letOthersIn();
    return moveTransientSurface(model);
}

} // namespace

Outcome WaterSolve(Model& model)
{
    if (const Ending fault = endOnGridFault(model))
        return *fault;
    // The dialog of the flow parameters may have asked for it.
    if (model.settings.correctsTransientPressureInSlabs())
        return *endOnFailure({std::string(Settings::kNoSlabsUnderTransientSurface)});
    model.equation.holdsSediment = false;
    start(model);
    Ending ending;
    bool surfaceSkipLogged = false;
    while (!ending && model.iteration.Iter <= model.settings.iterGlobalMax) {
        ending = outerIteration(model, surfaceSkipLogged);
        // Iter stays at the iteration that brought the ending.
        if (!ending)
            ++model.iteration.Iter;
    }
    // An ending without failure goes on to the result file, just as running out of iterations
    // does.
    if (ending && ending->failed())
        return *ending;
    checkArithmetic("the flow computation");
    writeOrGoOn(model, [&] { sprintflow(model); });
    return {};
}

} // namespace juvor
