/*
 * Measures how well a field satisfies the assembled equation and improves it by slab corrections,
 * point sweeps or line solutions. The functions reach the coefficients in model.equation through a
 * LinearSystem, and model.equation.Equation tells them which equation these belong to. An equation
 * must therefore be assembled before it is measured or solved, and finished before the next one
 * overwrites it. Residual writes to model.iteration, while the solvers change just the field
 * passed in.
 */
#include "flow/equation_solver.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/linear_system.h"

#include <functional>

namespace juvor {
namespace {

LinearSystem systemOf(const Model& model, bool withFar)
{
    const DiscreteEquation& eq = model.equation;
    LinearSystem system{
        model.grid.cells(), model.blocks.neighbours, eq.ae, eq.aw, eq.as, eq.an, eq.wab, eq.wat, eq.wap,
        eq.source};
    if (withFar)
        system.far.emplace(LinearSystem::Far{eq.aee, eq.aww, eq.ass, eq.ann, eq.abb, eq.att});
    return system;
}

// The far coefficients also have to be allocated; the pressure correction uses six neighbours
// whatever the settings say.
bool asksForSecondOrder(const Model& model, int Equation)
{
    return Equation != kEquationPressure && model.settings.sou[Equation] == 1 && !model.equation.aee.empty();
}

/// The equation as it was assembled: v and w take the scheme of u, whatever their own K 6 entries say.
/// Far coefficients that were not assembled for it are left over from another equation and never count.
LinearSystem ownSystem(const Model& model)
{
    return systemOf(model, isSecondOrder(model, model.equation.Equation));
}

// The residual of the pressure equation is its source, which the second line prints in any case,
// so it is left out of the first.
void logLargeResidual(const Model& model, const Field3& f, Cell c, double residual)
{
    const DiscreteEquation& eq = model.equation;
    const Flow& flow = model.flow;
    const bool brief = eq.Equation == kEquationPressure;
    std::string text = format("Large residual for f(%d,%d,%d,%d)", c.i, c.j, c.k, eq.Equation);
    text += brief ? "\n" : format(" : %le\n", residual);
    appendFormat(text, "f = %e, source = %e, wap = %e\n", f(c), eq.source(c), eq.wap(c));
    if (!brief)
        appendFormat(text, "flow3 = %e, flow2 = %e, flow1 = %e\nxvel = %e, yvel = %e, zvel = %e\n",
                     flow.flow3(c), flow.flow2(c), flow.flow1(c), flow.xvel(c), flow.yvel(c), flow.zvel(c));
    appendToLog(text);
}

/// A diverging iteration finds thousands of such cells in every equation; the first of a run show where.
void logLargeResiduals(const Model& model, const Field3& f, double limit, int& listed)
{
    // The counter lives in the model and carries over between calls: with 97 cells listed before,
    // 10 new ones give 3 entries and 7 in the closing count.
    constexpr int kListedCells = 100;
    const DiscreteEquation& eq = model.equation;
    const LinearSystem system = ownSystem(model);
    int unlisted = 0;
    forEachCellInOrder(system.cells, [&](int i, int j, int k) {
        const Cell c{i, j, k};
        const bool pressure = eq.Equation == kEquationPressure;
        // A cell with so large a wap is held at its value, and its residual says nothing about
        // convergence.
        if (!pressure && eq.wap(c) >= kFixedCell)
            return;
        const double residual = std::abs(pressure ? eq.source(c) : residualAt(system, f, c));
        if (residual <= limit)
            return;
        if (listed < kListedCells) {
            ++listed;
            logLargeResidual(model, f, c, residual);
        } else {
            ++unlisted;
        }
    });
    if (unlisted > 0)
        logText("Large residual for %d more cells of equation %d, not listed: a run lists the first %d\n",
                unlisted, eq.Equation, kListedCells);
}

/// The pressure correction starts from 0, so its residual is the mass imbalance.
ResidualSize measureImbalances(const Model& model)
{
    const auto addCell = [&](ResidualSize& size, int i, int j, int k) {
        const double imbalance = std::abs(model.equation.source(i, j, k));
        size.add({imbalance, imbalance});
    };
    return reduceOverCells<ResidualSize>(model.grid.cells(), addCell, std::mem_fn(&ResidualSize::add));
}

/// Relaxes once more the columns whose twelve neighbours reach across a link.
void sweepLinkedColumns(const Model& model, const LinearSystem& system, Field3& f)
{
    // The second neighbour lies two cells away, so two columns on each side of a link count: at j
    // = 3 it is j = 1, beyond the first row of cells at j = 2.
    const Blocks& blocks = model.blocks;
    forEachColumnInOrder(system.cells, [&](int i, int j) {
        if (blocks.hasHost(i, j) || blocks.hasHost(i - 1, j) || (j <= 3 && blocks.Pj1MultiBlock(i).i != 0) ||
            (j >= model.grid.ynumber - 1 && blocks.Pj2MultiBlock(i).i != 0))
            sweepPart(system, f, {{i, i}, {j, j}, system.cells.k}, Order::Forward);
    });
}

} // namespace

bool isSecondOrder(const Model& model, int Equation)
{
    return asksForSecondOrder(model, Equation <= kEquationW ? kEquationU : Equation);
}

void Residual(Model& model, const Field3& f)
{
    const int Equation = model.equation.Equation;
    const ResidualSize size =
        Equation == kEquationPressure ? measureImbalances(model) : measureResiduals(ownSystem(model), f);
    checkArithmetic("the assembly", Equation);

    const double norm = model.iteration.NormResidual[Equation];
    // The setting times the share of the norm that falls to one node: 50 with a norm of 1000 over
    // 10000 nodes gives 5.
    const double limit = model.settings.InputErrorLimit * norm / double(model.grid.nodes().size());
    if (size.largest > limit)
        logLargeResiduals(model, f, limit, model.iteration.largeResidualsListed);
    if (norm < 1e-10)
        fail(Exit::Refused, "Error residual not set\n", "next to no flow through the model (W 1, G 7)");
    // The entry holds the sum over the cells as a fraction of the norm, not the largest residual.
    model.iteration.MaxResidual[Equation] = size.sum / norm;
}

void BlockCorrection(const Model& model, Field3& f)
{
    // A shift of whole slabs could make epsilon negative.
    const int Equation = model.equation.Equation;
    if (Equation == kEquationEpsilon)
        return;
    const bool streamwiseLast = model.settings.MBNo == 0 && !isSecondOrder(model, Equation);
    const LinearSystem system = ownSystem(model);
    // Each axis starts from the field that the one before has corrected, so their order affects
    // the result.
    for (const Axis across : streamwiseLast ? std::array{kAxisJ, kAxisK, kAxisI} : kAxes)
        correctSlabs(system, f, across);
}

void WaterGaussSeidel(const Model& model, Field3& f)
{
    // GaussIter counts pairs of sweeps. The far coefficients stay out, which is why solveOnce
    // sends second-order equations elsewhere.
    sweepPoints(systemOf(model, false), f, 2 * model.settings.GaussIter);
}

void WaterGaussSOU(const Model& model, Field3& f)
{
    constexpr int kDoubleSweeps = 19;
    const LinearSystem system = systemOf(model, true);
    if (model.settings.MBNo == 0)
        return sweepPoints(system, f, 2 * kDoubleSweeps);

    sweepPoints(system, f, 1, Order::Forward);
    // The sweeps add up as for a single block: 1 before the loop, 2 in each of 18 rounds and 1 in
    // the last make 38.
    for (int remaining = kDoubleSweeps - 1; remaining >= 0; --remaining) {
        sweepLinkedColumns(model, system, f);
        // The backward sweep of this round and the forward sweep of the next.
        sweepPoints(system, f, remaining > 0 ? 2 : 1, Order::Backward);
    }
}

void WaterTDMA(const Model& model, Field3& f)
{
    const LinearSystem system = ownSystem(model);
    for (const Axis along : kAxes)
        solveLines(system, f, along);
}

// Second-order equations get the point solver with far coefficients whatever lcray says; it
// chooses between points and lines for the rest.
void solveOnce(const Model& model, Field3& f)
{
    if (isSecondOrder(model, model.equation.Equation))
        WaterGaussSOU(model, f);
    else if (model.settings.lcray == 'Y')
        WaterGaussSeidel(model, f);
    else
        WaterTDMA(model, f);
}

} // namespace juvor
