/*
 * Brings the model to the state from which the flow is iterated. Cell marks and wall flags come
 * first, then the roughness, then the fields, the boundary records and the relaxation. The steps
 * that would overwrite a computed flow run only while FlagInitialized is unset, so a later call
 * renews walls, records and inflow but keeps the solution. Among the start values a later step
 * wins over an earlier one, which makes the order in startup() part of the result.
 */
#include "flow/startup.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/grid/inflow_profile.h"
#include "flow/axis.h"
#include "flow/boundary_records.h"
#include "flow/flow_inputs.h"
#include "flow/wall_flags.h"
#include "flow/wall_laws.h"

namespace juvor {
namespace {

/// Every cross-section starts with the turbulence of the inflow, and with its velocity along x alone.
void setStartFields(Model& model)
{
    const Grid& grid = model.grid;
    Flow& flow = model.flow;
    for (int j = 2; j <= grid.ynumber; ++j) {
        const std::vector<Turbulence> profile = inflowTurbulence(grid, model.sections, model.settings, j);
        // The range in i takes in the ghost sections 1 and xnumber + 1, which setStartGhosts
        // leaves alone.
        forEachCellInOrder({{1, grid.xnumber + 1}, {j, j}, grid.cells().k}, [&](int i, int, int k) {
            flow.kinen(i, j, k) = profile[k].kinen;
            flow.epsilon(i, j, k) = profile[k].epsilon;
            flow.zvel(i, j, k) = 0.0;
            // Section 1 keeps the yvel it already has, because it holds the inflow. xvel is not
            // touched in any section.
            if (i > 1)
                flow.yvel(i, j, k) = 0.0;
        });
    }
    flow.Pres.fill(0.0);
    model.equation.invAP.fill(0.0);
    forEachColumn(grid.cells(), [&](int i, int j) { model.sediment.conc[0](i, j, 2) = 0.0; });
}

// Bed and bank ghosts are set to rest. The layer above the surface keeps its velocity and gets
// only turbulence values, with an epsilon above zero.
void setStartGhosts(const Grid& grid, Flow& flow)
{
    constexpr double kSurfaceEpsilon = 0.0001; // m2/s3
    const auto bringToRest = [&](int i, int j, int k) {
        flow.setVelocity({i, j, k}, {});
        flow.kinen(i, j, k) = flow.epsilon(i, j, k) = 0.0;
    };
    const Box cells = grid.cells();
    forEachCell(kAxisK.with(cells, {1, 1}), bringToRest);
    forEachCell(kAxisJ.with(cells, {1, 1}), bringToRest);
    forEachCell(kAxisJ.with(cells, {grid.ynumber + 1, grid.ynumber + 1}), bringToRest);
    forEachColumn(cells, [&](int i, int j) {
        flow.kinen(i, j, grid.znumber + 1) = 0.0;
        flow.epsilon(i, j, grid.znumber + 1) = kSurfaceEpsilon;
    });
}

/// Strickler's relation, m.
double roughnessOf(double manning)
{
    // The argument stands in the denominator, so a larger value means a smoother wall: 50 gives
    // 0.52^6, about 0.02 m. It must not be zero.
    return std::pow(26.0 / manning, 6);
}

/// A roughness that was not given is taken from the inflow section and counts as given from then on.
void setRoughness(const Grid& grid, const Sections& sections, Settings& settings, Walls& walls)
{
    forEachColumn(grid.cells(), [&](int i, int j) {
        // Without a given roughness each column takes that of its own section. This has to run
        // before XksWall is filled in below, or section 0 would decide for all columns.
        walls.Xks(i, j) = settings.XksWall > 0.0 ? settings.XksWall : roughnessOf(sections.ManArray(i));
    });
    if (settings.XksWall <= 0.0) {
        settings.XksWall = roughnessOf(sections.ManArray(0));
        settings.XksWallDerived = true;
    }
    // Comes last, so that what it writes to the walls is not overwritten by the values above.
    readBedRoughness(grid, walls);
}

/// A slow flow through a single added block, and a push along the left bank where it joins.
void startAddedBlock(const Grid& grid, const Settings& settings, Flow& flow)
{
    const Range levels{2, grid.znumber + 1};
    forEachCell({{settings.MBSkjot[1] + 1, grid.xnumber}, grid.cells().j, levels}, [&](int i, int j, int k) {
        // Section 1 lies outside the range, so the values read here are not changed by the loop.
        flow.xvel(i, j, k) = flow.yvel(i, j, k) = 0.1 * flow.xvel(1, j, k);
    });
    // The sign of MBStart is dropped, as only its size serves as an index.
    const int firstHost = std::abs(settings.MBStart[1]);
    forEachCell({{firstHost, firstHost + grid.ynumber - 3}, {grid.ynumber, grid.ynumber}, levels},
                [&](int i, int j, int k) { flow.yvel(i, j, k) = 1.0; });
}

void setStartVelocityBoxes(const Grid& grid, const Settings& settings, Flow& flow)
{
    // Boxes are clipped to the inner cells, so ghosts keep their values. Where boxes overlap, the
    // later record wins.
    for (const MInitData& record : settings.MInit)
        forEachCell(record.box().within(grid.cells()), [&](int i, int j, int k) {
            flow.setVelocity({i, j, k}, {record.u, record.v, record.w});
        });
}

void setHydrostaticPressure(const Grid& grid, double InitPres, Flow& flow)
{
    const int top = grid.znumber;
    const double reference = grid.zval(std::min(top, grid.xnumber), 3, top);
    forEachCell(grid.cells(), [&](int i, int j, int k) {
        // The value is the same over the whole depth: it stands for the height of the surface
        // above the reference, not for the water above the cell. With InitPres 1, a surface 0.1 m
        // higher gives the pressure of 0.1 m of water.
        flow.Pres(i, j, k) = InitPres * kWaterDensity * kGravity * (grid.zval(i, j, top) - reference);
    });
}

/// Once, and again when the figures change: a run in time starts the flow at every step.
void noteThinBedCells(Model& model)
{
    // A porous bed turns a roughness higher than the bed cell into a layer.
    const ThinBedCells thin = model.settings.FlagBedPoros ? ThinBedCells{} : thinBedCells(model);
    if (thin.columns > 0 && thin != model.iteration.thinBedLogged)
        logText("Warning, the bed cell of %d columns is too thin for its roughness: the wall law takes "
                "ln(30y/ks) as %g there, and the bed friction depends on the grid. Bed cells of %.3g m "
                "would do\n",
                thin.columns, leastLogOfWallLaw(model.settings), thin.leastHeight);
    // Stored even when no column is thin, so that the warning returns if the same cells become
    // thin again later.
    model.iteration.thinBedLogged = thin;
}

} // namespace

void setRelaxation(const Settings& settings, Iteration& iteration)
{
    const Settings defaults;
    const auto factor = [&](int equation, double lowerLimit) {
        const double given = settings.relax[equation];
        // Both limits are exclusive. A factor of 0.005 falls back to the default for velocity but
        // is accepted for pressure, whose lower limit is 0.001.
        return lowerLimit < given && given < 2.0 ? given : defaults.relax[equation];
    };
    // The factor of the u equation serves all three velocity components.
    iteration.relaxVelocity = factor(kEquationU, 0.01);
    iteration.relaxPressure = factor(kEquationPressure, 0.001);
    iteration.relaxK = factor(kEquationK, 0.01);
    iteration.relaxEpsilon = factor(kEquationEpsilon, 0.01);
    logText("Relaxation: %lf %lf %lf %lf\n", iteration.relaxVelocity, iteration.relaxPressure,
            iteration.relaxK, iteration.relaxEpsilon);
}

void startup(Model& model)
{
    if (model.sections.avvelocity.empty())
        fail(Exit::FileOrMemory, "Error: In sinit: have not allocated arrays\n");
    const Grid& grid = model.grid;
    Settings& settings = model.settings;
    const bool firstRun = !model.iteration.FlagInitialized;

    markCells(grid, model.geometry, settings, model.walls);
    flagWalls(grid, model.blocks, settings, model.walls);
    setRoughness(grid, model.sections, settings, model.walls);
    noteThinBedCells(model);
    if (firstRun) {
        setStartFields(model);
        setStartGhosts(grid, model.flow);
    }
    // Checked here so that an arithmetic error in the start fields is not blamed on the later
    // steps.
    checkArithmetic("the start fields of the flow");
    applyBoundaryRecords(model);
    setRelaxation(settings, model.iteration);

    if (firstRun && settings.MBNo == 1)
        startAddedBlock(grid, settings, model.flow);
    readInflowVelocities(grid, !firstRun, model.flow);
    // Follows the inflow velocities, so a box that covers the same cells has the last word.
    if (firstRun)
        setStartVelocityBoxes(grid, settings, model.flow);
    if (firstRun && settings.InitPres > 0.001)
        setHydrostaticPressure(grid, settings.InitPres, model.flow);
    checkArithmetic("the flow start-up");
}

} // namespace juvor
