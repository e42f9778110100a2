/*
 * Improves the concentrations of one size by one call of an iterative solver. The source term is
 * filled first, then the coefficients are gathered into a linear system, which either the line
 * solver or the point solver works on, and at the end negative values are clipped. The source
 * array is shared by the sizes, so they have to be solved one after the other.
 */
#include "sediment/solvers.h"

#include "core/base/loops.h"
#include "core/base/status.h"
#include "flow/linear_system.h"
#include "sediment/concentrations.h"
#include "sediment/couplings.h"
#include "sediment/joint_inflow.h"
#include "sediment/options.h"
#include "sediment/water_column.h"

namespace juvor {
namespace {

// Without storage the source starts from 0, which is the steady case. With it, a cell of 2 m3 and
// a step of 10 s gives 0.2 times the old concentration.
void setSource(Model& model, int size, const Field3* storage)
{
    const Box cells = model.grid.cells();
    Field3& source = model.equation.source;
    forEachColumn(cells, [&](int i, int j) {
        for (int k = cells.k.first; k <= cells.k.last; ++k)
            source(i, j, k) = storage ? (*storage)(i, j, k) * model.sediment.conc_old[size](i, j, k) : 0.0;
        // This adds to the source, so it has to come after the loop that sets it anew.
        if (endsAtJoint(model.blocks, i, j))
            for (int k = cells.k.first; k <= cells.k.last; ++k)
                source(i, j, k) += jointLoad(model, size, {i, j, k});
    });
}

LinearSystem equationOf(const Model& model, int size)
{
    const DiscreteEquation& eq = model.equation;
    const Sediment& sediment = model.sediment;
    // The horizontal coefficients serve all sizes, while the vertical ones and ap belong to this
    // size.
    LinearSystem system{.cells = cellsAboveBed(model.grid),
                        .neighbours = model.blocks.neighbours,
                        .ae = eq.ae,
                        .aw = eq.aw,
                        .as = eq.as,
                        .an = eq.an,
                        .ab = sediment.ab[size],
                        .at = sediment.at[size],
                        .ap = sediment.ap[size],
                        .source = eq.source};
    if (sediment.secondOrder)
        system.far.emplace(
            LinearSystem::Far{eq.aee, eq.aww, eq.ass, eq.ann, sediment.cabb[size], sediment.catt[size]});
    return system;
}

void emptyOutblockedCells(const Model& model, Field3& conc)
{
    // The box is cut to the grid and its ghost cells, so a record that reaches beyond them cannot
    // write outside the array.
    for (const OutBlockData& record : model.settings.OutBlock)
        forEachCell(record.box().within(model.grid.cellsAndGhosts()),
                    [&](int i, int j, int k) { conc(i, j, k) = 0.0; });
}

void blockSedim(const Model& model, const LinearSystem& system, Field3& conc)
{
    for (const Axis across : {kAxisJ, kAxisK, kAxisI})
        correctSlabs(system, conc, across, &model.walls.OBlok);
}

/// Each plane to and fro, downstream and then upstream. A plane begins where the one before it has ended, so
/// threads cannot share this.
void sweepPlaneByPlane(const LinearSystem& system, Field3& conc)
{
    const Range planes = system.cells.i;
    const auto sweepPlane = [&](int i) {
        for (const Order order : {Order::Forward, Order::Backward})
            sweepPart(system, conc, kAxisI.with(system.cells, {i, i}), order);
    };
    // Planes 2 to 4 are visited in the order 2, 3, 4, 4, 3, 2, and each visit sweeps the plane
    // forward and then backward. Every plane thus meets fresh values from both sides.
    for (int i = planes.first; i <= planes.last; ++i)
        sweepPlane(i);
    for (int i = planes.last; i >= planes.first; --i)
        sweepPlane(i);
}

void sole_gauseid(const Model& model, const LinearSystem& system, Field3& conc)
{
    constexpr int kThereAndBack = 2;
    if (!isQuiet(model.settings))
        setProgram(" Gauss-Seidel sediment solver ");
    // The second-order system goes straight to the point sweeps, without the slab correction and
    // the emptying below.
    if (model.sediment.secondOrder)
        return sweepPoints(system, conc, kThereAndBack);

    blockSedim(model, system, conc);
    if (model.settings.MBNo > 0)
        return sweepPlaneByPlane(system, conc);
    emptyOutblockedCells(model, conc);
    sweepPoints(system, conc, kThereAndBack);
}

void sole_tdma(const Model& model, const LinearSystem& system, Field3& conc)
{
    if (!isQuiet(model.settings))
        setProgram(" TDMA sediment solver ");
    for (const Axis along : {kAxisJ, kAxisI, kAxisK}) {
        if (along == kAxisJ && model.settings.MBNo > 0)
            continue;
        // Emptied again before each direction, so that its lines start with zeros in these cells
        // whatever the direction before has left there.
        emptyOutblockedCells(model, conc);
        solveLines(system, conc, along);
    }
}

} // namespace

void improveConcentrations(Model& model, int size, const Field3* storage)
{
    // The threads that share the loops stay together for all of them, as they do for a whole steady pass.
    withTeam(model.grid.cells().size(), [&] {
        setSource(model, size, storage);
        const LinearSystem system = equationOf(model, size);
        Field3& conc = model.sediment.conc[size];
        // The line solver is taken for the first-order scheme only. With the second-order one,
        // FlagSedimSolver 1 still leads to Gauss-Seidel.
        if (model.settings.FlagSedimSolver == 1 && !model.sediment.secondOrder)
            sole_tdma(model, system, conc);
        else
            sole_gauseid(model, system, conc);
        forEachCell(model.grid.cells(), [&](int i, int j, int k) { conc(i, j, k) = clipped(conc(i, j, k)); });
    });
}

} // namespace juvor
