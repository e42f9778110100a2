#include "flow/transport_equations.h"

#include "core/base/arithmetic.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/coefficients.h"
#include "flow/equation_solver.h"
#include "flow/flow_log.h"
#include "flow/linear_system.h"
#include "flow/porous_bed.h"
#include "flow/pressure_correction.h"
#include "flow/pressure_gradient.h"
#include "flow/source_terms.h"
#include "flow/turbulence.h"
#include "flow/wall_laws.h"

namespace juvor {
namespace {

void setNeighbourCoefficients(Model& model, int Equation)
{
    model.equation.Equation = Equation;
    GammaCalc(model.grid, model.settings, Equation, model.flow);
    isSecondOrder(model, Equation) ? coeffe_SOU(model, model.equation) : coeffe_flow(model, model.equation);
}

void applyWallLaws(Model& model)
{
    model.settings.FlagWallAll == 0 ? wallall(model, model.equation) : wall(model, model.equation);
}

/// The terms that all five equations share.
void addCommonTerms(Model& model, const Field3& old)
{
    addJointTerms(model.settings, model.flow, model.equation);
    if (model.settings.isTransient())
        addTransientTerms(model, old, model.equation);
    if (model.settings.FlagBedPoros)
        extra_source(model);
}

double neighbourSum(const DiscreteEquation& eq, Cell c, bool secondOrder)
{
    const double near = eq.ae(c) + eq.aw(c) + eq.an(c) + eq.as(c) + eq.wat(c) + eq.wab(c);
    return secondOrder ? near + eq.aee(c) + eq.aww(c) + eq.ann(c) + eq.ass(c) + eq.att(c) + eq.abb(c) : near;
}

/// Completes the centre coefficient, and under-relaxes the equation towards the present field.
void relax(const Model& model, const Field3& f, double alpha, DiscreteEquation& eq)
{
    const bool secondOrder = isSecondOrder(model, eq.Equation);
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        const Cell c{i, j, k};
        eq.wap(c) = (neighbourSum(eq, c, secondOrder) + eq.wap(c)) / alpha;
        eq.source(c) += (1.0 - alpha) * f(c) * eq.wap(c);
    });
}

void solve(Model& model, Field3& f)
{
    DiscreteEquation& eq = model.equation;
    for (const OutBlockData& record : model.settings.OutBlock)
        forEachCell(record.box(), [&](int i, int j, int k) { eq.wap(i, j, k) += kHuge; });
    Residual(model, f);
    if (model.settings.blockcorr[eq.Equation] == 1)
        BlockCorrection(model, f);
    for (int call = 0; call < model.settings.sweeps[eq.Equation]; ++call)
        solveOnce(model, f);
    checkArithmetic("the solver", eq.Equation);
}

void assembleMomentum(Model& model, const Field3& velocity, const Field3& old)
{
    DiscreteEquation& eq = model.equation;
    forEachCell(model.grid.cellsAndGhosts(),
                [&](int i, int j, int k) { eq.wap(i, j, k) = eq.source(i, j, k) = 0.0; });
    applyWallLaws(model);
    pressure_source(model, eq);
    addBoxDrag(model, velocity, eq);
    if (eq.Equation == kEquationW)
        addWeight(model, eq);
    addCommonTerms(model, old);
    relax(model, velocity, model.iteration.relaxVelocity, eq);
    checkArithmetic("the assembly", eq.Equation);
}

Outcome checkCentreCoefficients(const Grid& grid, const DiscreteEquation& eq)
{
    const std::optional<Cell> c =
        findCell(grid.cells(), [&](int i, int j, int k) { return eq.wap(i, j, k) < 1e-30; });
    if (!c)
        return {};
    const std::string text = format("Error, wap(%d,%d,%d) = %e\n", c->i, c->j, c->k, eq.wap(*c));
    appendToLog(text);
    return {text};
}

/// How readily a cell answers a pressure force. That of the u equation stands for all three directions.
void setMobilities(const Model& model, DiscreteEquation& eq)
{
    const bool secondOrder = isSecondOrder(model, kEquationU);
    const bool simplec = usesSimplec(model);
    const bool byFlux = model.settings.RelaxRhieChow < 0.0;
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        const Cell c{i, j, k};
        eq.invAP(c) = 1.0 / eq.wap(c);
        if (simplec)
            eq.invAPC(c) = 1.0 / (eq.wap(c) - neighbourSum(eq, c, secondOrder));
        if (byFlux) {
            double inAndOut = kTiny;
            for (const Axis axis : kAxes)
                inAndOut +=
                    std::abs(axis.flux(model.flow)(axis.shifted(c, -1))) + std::abs(axis.flux(model.flow)(c));
            eq.invFlow(c) = 2.0 / inAndOut;
        }
    });
}

void solveTurbulenceEquation(Model& model, int Equation, Field3& f, const Field3& old, double alpha)
{
    setNeighbourCoefficients(model, Equation);
    turbulence(model, model.equation);
    applyWallLaws(model);
    addCommonTerms(model, old);
    relax(model, f, alpha, model.equation);
    solve(model, f);
}

void boundFromBelow(const Grid& grid, double least, Field3& f)
{
    const Box all{{0, grid.xnumber + 1}, {0, grid.ynumber + 1}, {0, grid.znumber + 1}};
    forEachCell(all, [&](int i, int j, int k) { f(i, j, k) = std::max(f(i, j, k), least); });
}

} // namespace

Outcome solveMomentum(Model& model)
{
    Flow& flow = model.flow;
    DiscreteEquation& eq = model.equation;
    setNeighbourCoefficients(model, kEquationU);
    for (const int Equation : {kEquationU, kEquationV, kEquationW}) {
        const Axis component = kAxes[Equation - kEquationU];
        Field3& velocity = component.pick(flow.xvel, flow.yvel, flow.zvel);
        eq.Equation = Equation;
        assembleMomentum(model, velocity, component.pick(flow.xvel_old, flow.yvel_old, flow.zvel_old));
        if (Equation == kEquationU) {
            if (Outcome outcome = checkCentreCoefficients(model.grid, eq); outcome.failed())
                return outcome;
            setMobilities(model, eq);
        }
        solve(model, velocity);
        for (const OutBlockData& record : model.settings.OutBlock)
            forEachCell(record.box(), [&](int i, int j, int k) { velocity(i, j, k) = 0.0; });
        logDebugDumps(model, velocity);
    }
    return {};
}

void solveTurbulence(Model& model)
{
    constexpr double kLeastKinen = 1e-12;   // m2/s2
    constexpr double kLeastEpsilon = 1e-14; // m2/s3
    Flow& flow = model.flow;

    solveTurbulenceEquation(model, kEquationK, flow.kinen, flow.kinen_old, model.iteration.relaxK);
    if (isSecondOrder(model, kEquationK))
        boundFromBelow(model.grid, kLeastKinen, flow.kinen);
    logDebugDumps(model, flow.kinen);

    solveTurbulenceEquation(model, kEquationEpsilon, flow.epsilon, flow.epsilon_old,
                            model.iteration.relaxEpsilon);
    boundFromBelow(model.grid, kLeastEpsilon, flow.epsilon);
    logDebugDumps(model, flow.epsilon);
}

} // namespace juvor
