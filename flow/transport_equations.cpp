/*
 * Assembles and solves the equations of the three velocity components, k and epsilon. They share
 * model.equation, so one must be solved before the next is assembled. Each passes through the same
 * stages: neighbour coefficients, wall laws, further terms, under-relaxation and solver sweeps.
 * The u equation also leaves behind the mobilities, which are taken from its relaxed centre
 * coefficients.
 */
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
    // Set first, because the later stages read the number from here to choose their joint flow,
    // order and solver settings.
    model.equation.Equation = Equation;
    GammaCalc(model.grid, model.settings, Equation, model.flow);
    isSecondOrder(model, Equation) ? coeffe_SOU(model, model.equation) : coeffe_flow(model, model.equation);
}

void applyWallLaws(Model& model)
{
    // A FlagWallAll of 0 selects wallall; any other value selects wall.
    model.settings.FlagWallAll == 0 ? wallall(model, model.equation) : wall(model, model.equation);
}

/// The terms that all five equations share, but the porous bed.
void addCommonTerms(const Model& model, const Field3& old, Cell c, DiscreteEquation& eq)
{
    addJointTerms(model.settings, model.flow, c, eq);
    if (model.settings.isTransient())
        addTransientTerms(model, old, c, eq);
}

/// The terms of the equation of a velocity component after the wall laws.
void addMomentumTerms(const Model& model, const Field3& velocity, const Field3& old, Cell c,
                      DiscreteEquation& eq)
{
    pressure_source(model, c, eq);
    addBoxDrag(model, velocity, c, eq);
    if (eq.Equation == kEquationW && !wallsBearTheWeight(model, c))
        addWeight(model, c, eq);
    addCommonTerms(model, old, c, eq);
}

double neighbourSum(const DiscreteEquation& eq, Cell c, bool secondOrder)
{
    const double near = eq.ae(c) + eq.aw(c) + eq.an(c) + eq.as(c) + eq.wat(c) + eq.wab(c);
    // The far coefficients are read only for a second-order equation, as the others do not use
    // them.
    return secondOrder ? near + eq.aee(c) + eq.aww(c) + eq.ann(c) + eq.ass(c) + eq.att(c) + eq.abb(c) : near;
}

/// Completes the centre coefficient, and under-relaxes the equation towards the present field.
void relax(double alpha, bool secondOrder, const Field3& f, Cell c, DiscreteEquation& eq)
{
    // Until here wap holds only what does not come from neighbours, such as storage and drag. This
    // may run only once per cell, since a second call would add the neighbours and divide again.
    eq.wap(c) = (neighbourSum(eq, c, secondOrder) + eq.wap(c)) / alpha;
    // Uses the wap just divided by alpha. With neighbours 8, other terms 2 and alpha 0.8, wap
    // becomes 12.5 and the source gains 2.5 f; once f stops changing, 12.5 f - 2.5 f is the
    // unrelaxed 10 f.
    eq.source(c) += (1.0 - alpha) * f(c) * eq.wap(c);
}

/// How readily a cell answers a pressure force. That of the u equation stands for all three directions.
class Mobilities {
public:
    explicit Mobilities(const Model& model)
        : flow_(model.flow), secondOrder_(isSecondOrder(model, kEquationU)), simplec_(usesSimplec(model)),
          byFlux_(model.settings.RelaxRhieChow < 0.0)
    {
    }

    // Expects a wap that is already relaxed and does not vanish.
    void set(Cell c, DiscreteEquation& eq) const
    {
        eq.invAP(c) = 1.0 / eq.wap(c);
        // Taking the neighbours out leaves the other terms and the share added by relaxation: 12.5
        // - 8 = 4.5 in the example of relax().
        if (simplec_)
            eq.invAPC(c) = 1.0 / (eq.wap(c) - neighbourSum(eq, c, secondOrder_));
        if (byFlux_) {
            // Starting from kTiny keeps the quotient finite in a cell without any flux.
            double inAndOut = kTiny;
            for (const Axis axis : kAxes)
                inAndOut += std::abs(axis.flux(flow_)(axis.shifted(c, -1))) + std::abs(axis.flux(flow_)(c));
            // The sum runs over all six faces and counts the through-flow twice, once in and once
            // out. With 3 entering and 3 leaving it is 6, and the result is 1/3.
            eq.invFlow(c) = 2.0 / inAndOut;
        }
    }

private:
    const Flow& flow_;
    bool secondOrder_, simplec_, byFlux_;
};

/// Adds terms(c) to the equation of each cell and relaxes it towards f; the u equation gives the mobilities
/// too, and the first cell whose centre coefficient vanishes. Each cell needs only its own values for that,
/// so one pass does it all, unless a porous bed has to run down whole columns in between.
template <typename Terms>
std::optional<Cell> completeEquation(Model& model, const Field3& f, double alpha, const Terms& terms)
{
    constexpr double kVanishing = 1e-30;
    DiscreteEquation& eq = model.equation;
    const Box cells = model.grid.cells();
    const bool secondOrder = isSecondOrder(model, eq.Equation);
    // Left empty for the other equations, which skips the check for a vanishing centre, so they
    // always return nothing.
    const std::optional<Mobilities> mobilities =
        eq.Equation == kEquationU ? std::optional(Mobilities(model)) : std::nullopt;

    using Found = std::optional<Cell>;
    const auto addTerms = [&](int i, int j) {
        for (int k = cells.k.first; k <= cells.k.last; ++k)
            terms(Cell{i, j, k});
    };
    const auto relaxColumn = [&](Found& vanishing, int i, int j) {
        for (int k = cells.k.first; k <= cells.k.last; ++k)
            relax(alpha, secondOrder, f, {i, j, k}, eq);
        for (int k = cells.k.first; mobilities && k <= cells.k.last; ++k) {
            // A negative centre coefficient counts as vanishing too. Such a cell keeps its former
            // mobilities, which avoids the division by zero.
            if (const Cell c{i, j, k}; eq.wap(c) < kVanishing)
                vanishing = vanishing ? vanishing : c;
            else
                mobilities->set(c, eq);
        }
    };
    // A cell already found is kept when partial results are merged.
    const auto first = [](Found& found, const Found& later) { found = found ? found : later; };
    if (!model.settings.FlagBedPoros)
        return reduceOverColumns<Found>(
            cells,
            [&](Found& vanishing, int i, int j) {
                addTerms(i, j);
                relaxColumn(vanishing, i, j);
            },
            first);
    forEachColumn(cells, addTerms);
    // Has to come between the two passes: relax() takes in only the terms present when it runs,
    // and this step works on the terms of all columns.
    extra_source(model);
    return reduceOverColumns<Found>(cells, relaxColumn, first);
}

void solve(Model& model, Field3& f)
{
    DiscreteEquation& eq = model.equation;
    // The huge centre coefficient presses the solution in blocked-out cells to almost zero. It is
    // added after the relaxation and the mobilities, so neither contains it.
    for (const OutBlockData& record : model.settings.OutBlock)
        forEachCell(record.box(), [&](int i, int j, int k) { eq.wap(i, j, k) += kHuge; });
    // Runs before the block correction and the sweeps, so it sees the field as it was before this
    // solution.
    Residual(model, f);
    if (model.settings.blockcorr[eq.Equation] == 1)
        BlockCorrection(model, f);
    for (int call = 0; call < model.settings.sweeps[eq.Equation]; ++call)
        solveOnce(model, f);
    checkArithmetic("the solver", eq.Equation);
}

/// A box may reach into the ghost cells, whose equations have no other term.
void addBoxDragToGhosts(const Model& model, const Field3& velocity, DiscreteEquation& eq)
{
    if (model.settings.VolSource.empty())
        return;
    const Box cells = model.grid.cells();
    forEachCell(model.grid.cellsAndGhosts(), [&](int i, int j, int k) {
        if (!cells.contains({i, j, k}))
            addBoxDrag(model, velocity, {i, j, k}, eq);
    });
}

/// Returns the first cell whose centre coefficient vanishes.
std::optional<Cell> assembleMomentum(Model& model, const Field3& velocity, const Field3& old)
{
    DiscreteEquation& eq = model.equation;
    // The ghosts are cleared as well, because addBoxDragToGhosts adds to them and would otherwise
    // pile up drag from one equation to the next.
    forEachCell(model.grid.cellsAndGhosts(),
                [&](int i, int j, int k) { eq.wap(i, j, k) = eq.source(i, j, k) = 0.0; });
    applyWallLaws(model);
    const std::optional<Cell> vanishing =
        completeEquation(model, velocity, model.iteration.relaxVelocity,
                         [&](Cell c) { addMomentumTerms(model, velocity, old, c, eq); });
    // Follows the relaxation, which covers inner cells only, so the ghost equations stay
    // unrelaxed.
    addBoxDragToGhosts(model, velocity, eq);
    checkArithmetic("the assembly", eq.Equation);
    return vanishing;
}

/// A cell that is coupled to nothing ends the computation.
Outcome refuseVanishingCentre(const DiscreteEquation& eq, const std::optional<Cell>& c)
{
    if (!c)
        return {};
    const std::string text = format("Error, wap(%d,%d,%d) = %e\n", c->i, c->j, c->k, eq.wap(*c));
    appendToLog(text);
    return {text};
}

void solveTurbulenceEquation(Model& model, int Equation, Field3& f, const Field3& old, double alpha)
{
    setNeighbourCoefficients(model, Equation);
    turbulence(model, model.equation);
    applyWallLaws(model);
    // The result can be ignored, because only the u equation looks for vanishing centres.
    completeEquation(model, f, alpha, [&](Cell c) { addCommonTerms(model, old, c, model.equation); });
    solve(model, f);
}

// Ghost cells are included. A NaN is not replaced, since std::max returns its first argument when
// the comparison is false.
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
    // Computed once for u and reused for v and w; below, only the equation number, wap and source
    // are set anew for each component.
    setNeighbourCoefficients(model, kEquationU);
    for (const int Equation : {kEquationU, kEquationV, kEquationW}) {
        // Relies on the numbers of the u, v and w equations being consecutive and in the order of
        // kAxes.
        const Axis component = kAxes[Equation - kEquationU];
        Field3& velocity = component.pick(flow.xvel, flow.yvel, flow.zvel);
        eq.Equation = Equation;
        const std::optional<Cell> vanishing =
            assembleMomentum(model, velocity, component.pick(flow.xvel_old, flow.yvel_old, flow.zvel_old));
        if (Equation == kEquationU)
            if (Outcome outcome = refuseVanishingCentre(eq, vanishing); outcome.failed())
                return outcome;
        solve(model, velocity);
        // The solver leaves only nearly zero in these cells; this makes the value exact.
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

    // k is solved first, so the epsilon equation is assembled with the new k.
    solveTurbulenceEquation(model, kEquationK, flow.kinen, flow.kinen_old, model.iteration.relaxK);
    // A second-order scheme can undershoot and give a negative k. Epsilon is bounded in either
    // case.
    if (isSecondOrder(model, kEquationK))
        boundFromBelow(model.grid, kLeastKinen, flow.kinen);
    logDebugDumps(model, flow.kinen);

    solveTurbulenceEquation(model, kEquationEpsilon, flow.epsilon, flow.epsilon_old,
                            model.iteration.relaxEpsilon);
    boundFromBelow(model.grid, kLeastEpsilon, flow.epsilon);
    logDebugDumps(model, flow.epsilon);
}

} // namespace juvor
