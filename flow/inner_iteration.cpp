/*
 * Carries out one iteration of the flow: momentum, pressure correction, turbulence if it is
 * solved, then a report and a verdict. The equations share model.equation, so each is assembled,
 * measured and solved before the next takes its place. The mass imbalance comes back from
 * correctPressure as a value, because a later equation may overwrite the source it was read from.
 * innerIteration returns nothing while the iterations should go on, an empty Outcome on
 * convergence and one with a message on failure.
 */
#include "flow/inner_iteration.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "flow/axis.h"
#include "flow/equation_solver.h"
#include "flow/face_fluxes.h"
#include "flow/flow_log.h"
#include "flow/linear_system.h"
#include "flow/pressure_correction.h"
#include "flow/transport_equations.h"
#include "flow/turbulence.h"

#include <functional>

namespace juvor {
namespace {

constexpr double kConverged = 0.001;
constexpr double kDiverged = 1e10;
constexpr double kLargestMassDefect = 0.01; // kg/s

/// The mass imbalance before the correction, kg/s.
struct Imbalance {
    double Cont = 0.0;   ///< of all cells together
    double DefMax = 0.0; ///< the largest of a single cell
    Cell cell{2, 2, 2};  ///< the first that has it

    // Serves for a single cell and for merging partial results. Cells of -3 and 3 kg/s give a Cont
    // of 0 but a DefMax of 3; a tie keeps the earlier cell.
    void add(const Imbalance& other)
    {
        Cont += other.Cont;
        if (other.DefMax > DefMax) {
            DefMax = other.DefMax;
            cell = other.cell;
        }
    }
};

Imbalance measureImbalance(const Grid& grid, const Field3& netInflow)
{
    const auto addCell = [&](Imbalance& imbalance, int i, int j, int k) {
        imbalance.add({netInflow(i, j, k), std::abs(netInflow(i, j, k)), {i, j, k}});
    };
    return reduceOverCells<Imbalance>(grid.cells(), addCell, std::mem_fn(&Imbalance::add));
}

/// Under a transient surface the top layer keeps its pressure and takes up the imbalance.
void assemblePressureCorrection(const Model& model, DiscreteEquation& eq)
{
    const Box cells = model.grid.cells();
    const int top = model.grid.znumber;
    const bool freeTop = model.settings.FlagTFS == 1;
    pressure_correction(model, eq);
    forEachColumn(cells, [&](int i, int j) {
        // Without this coefficient the layer below no longer feels the top one. It has to be
        // cleared before wap is summed, or it would still count there.
        if (freeTop)
            eq.wat(i, j, top - 1) = eq.source(i, j, top) = 0.0;
        for (int k = cells.k.first; k <= cells.k.last; ++k) {
            const Cell c{i, j, k};
            // With kHuge as the divisor and no source, the correction in the top layer stays next
            // to 0.
            eq.wap(c) = freeTop && k == top
                            ? kHuge
                            : eq.ae(c) + eq.aw(c) + eq.as(c) + eq.an(c) + eq.wab(c) + eq.wat(c);
        }
    });
}

Imbalance correctPressure(Model& model)
{
    DiscreteEquation& eq = model.equation;
    eq.Equation = kEquationPressure;
    // The source is the imbalance of these fluxes, so they are renewed from the latest velocities
    // before the assembly.
    waterflow(model, model.flow);
    assemblePressureCorrection(model, eq);
    Residual(model, eq.f);

    // Residual took this start for granted when it measured the source alone.
    forEachCell(model.grid.cells(), [&](int i, int j, int k) { eq.f(i, j, k) = 0.0; });
    for (int call = 0; call < model.settings.sweeps[kEquationPressure]; ++call) {
        if (model.settings.blockcorr[kEquationPressure] == 1)
            BlockCorrection(model, eq.f);
        solveOnce(model, eq.f);
    }
    checkArithmetic("the solver", kEquationPressure);

    SimpleCorrections(model, model.flow);
    // The source is still that of the assembly, from before the corrections.
    const Imbalance imbalance = measureImbalance(model.grid, eq.source);
    checkArithmetic("the corrections", kEquationPressure);
    logSpecificEnergy(model);
    logDebugDumps(model, eq.f);
    return imbalance;
}

void report(const Model& model, const Imbalance& imbalance)
{
    const Iteration& iteration = model.iteration;
    const PerEquation<double>& r = iteration.MaxResidual;
    const Cell c = imbalance.cell;
    const Vector3 u = model.flow.velocity(c);
    logText("Iter: %ld, Resid: %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e\n"
            "Cont: %8.2e, DefMax: %8.2e, U,V,W(%d,%d,%d): %8.2e %8.2e %8.2e\n",
            iteration.Iter, r[1], r[2], r[3], r[4], r[5], r[6], imbalance.Cont, imbalance.DefMax, c.i, c.j,
            c.k, u.x, u.y, u.z);

    const auto [ResMax, equation] = largestResidual(iteration);
    setResiduals(r);
    showMessage(format("%ld ResMax: %8.2e for eq: %d", iteration.Iter, ResMax, equation));
}

void logBoundaryFluxes(const Grid& grid, const Flow& flow)
{
    // Layer 1 holds the faces before the first cells, xnumber and znumber those behind the last; a
    // positive flux runs along the axis.
    const auto total = [&](Axis axis, int face) {
        return sumOverCells(axis.with(grid.cells(), {face, face}),
                            [&](int i, int j, int k) { return axis.flux(flow)(i, j, k); });
    };
    logText("Fluxes: %lf %lf %lf\n", total(kAxisI, 1), total(kAxisI, grid.xnumber),
            total(kAxisK, grid.znumber));
}

std::string announce(const std::string& verdict)
{
    logText("%s\n", verdict);
    setMessage(verdict + "  ");
    return verdict;
}

std::optional<Outcome> judge(const Model& model, const Imbalance& imbalance)
{
    const double ResMax = largestResidual(model.iteration).ResMax;
    // Tested first, so a converged solution is accepted whatever its mass defect.
    if (ResMax < kConverged) {
        announce("Solution converged");
        return Outcome{};
    }
    if (ResMax > kDiverged)
        return Outcome{announce("Solution diverged")};
    // Cont keeps its sign, so this catches a net gain or loss of the whole grid. A transient
    // surface takes up the imbalance and is exempt.
    if (std::abs(imbalance.Cont) > kLargestMassDefect && model.settings.FlagTFS != 1) {
        const Outcome outcome{announce("Error in continuity")};
        logBoundaryFluxes(model.grid, model.flow);
        return outcome;
    }
    return std::nullopt;
}

} // namespace

LargestResidual largestResidual(const Iteration& iteration)
{
    // The search skips the entries before kEquationU, but the index counts from the start of the
    // array and so is the equation number.
    const auto largest =
        std::max_element(iteration.MaxResidual.begin() + kEquationU, iteration.MaxResidual.end());
    return {*largest, int(largest - iteration.MaxResidual.begin())};
}

std::optional<Outcome> innerIteration(Model& model)
{
    // The threads that share the loops stay together for the whole iteration.
    return withTeam(model.grid.cells().size(), [&]() -> std::optional<Outcome> {
        if (const Outcome outcome = solveMomentum(model); outcome.failed()) {
            showMessage(*outcome.failure);
            return outcome;
        }
        const Imbalance imbalance = correctPressure(model);
        // Comes after the correction to work with the corrected flow, and before the report so
        // that its residuals are included.
        if (solvesTurbulence(model.settings))
            solveTurbulence(model);
        report(model, imbalance);
        return judge(model, imbalance);
    });
}

} // namespace juvor
