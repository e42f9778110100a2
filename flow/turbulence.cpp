#include "flow/turbulence.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/axis.h"

#include <numeric>
#include <span>
#include <vector>

namespace juvor {
namespace {

constexpr double kWaterViscosity = 0.001; // kg/(m s)

// The turbulent Prandtl numbers that are not 1, and their rounded inverses.
constexpr double kPrandtlEpsilon = 1.3;
constexpr double kInversePrandtlEpsilon = 0.7692;
constexpr double kPrandtlRng = 0.719;
constexpr double kInversePrandtlRng = 1.39;

double inversePrandtl(const Settings& settings, int Equation)
{
    if (settings.TurbulenceModel == kRngModel)
        return Equation >= kEquationK ? kInversePrandtlRng : 1.0;
    return Equation == kEquationEpsilon ? kInversePrandtlEpsilon : 1.0;
}

/// A neighbour, with its half length along the line that joins it to the cell.
struct Beside {
    Cell cell;
    double dist;
};

/// The difference between the velocities at two opposite faces of a cell.
Vector3 velocityDifference(const Flow& flow, const Beside& below, const Beside& own, const Beside& above)
{
    const double a = own.dist / (own.dist + above.dist);
    const double b = own.dist / (own.dist + below.dist);
    return a * flow.velocity(above.cell) - b * flow.velocity(below.cell) + (b - a) * flow.velocity(own.cell);
}

/// Viscosity times the squared strain rate times the volume, W.
double production(const Model& model, Cell c)
{
    const Geometry& g = model.geometry;
    const Flow& flow = model.flow;
    const auto [i, j, k] = c;
    const Neighbours& around = model.blocks.neighbours(i, j);
    const auto beside = [](const Field3& dist, Column column, int level) {
        return Beside{{column.i, column.j, level}, dist(column, level)};
    };
    // Across a link the host's j direction continues as the added block's i direction.
    const auto besideInJ = [&](Column column) {
        return beside(column.i == c.i ? g.m_dist_y : g.m_dist_x, column, c.k);
    };

    const Vector3 alongI =
        velocityDifference(flow, beside(model.blocks.hasHost(i, j) ? g.m_dist_y : g.m_dist_x, around.e, k),
                           {c, g.m_dist_x(c)}, beside(g.m_dist_x, {i + 1, j}, k));
    const Vector3 alongJ =
        velocityDifference(flow, besideInJ(around.s), {c, g.m_dist_y(c)}, besideInJ(around.n));
    const Vector3 alongK = velocityDifference(flow, beside(g.m_dist_z, {i, j}, k - 1), {c, g.m_dist_z(c)},
                                              beside(g.m_dist_z, {i, j}, k + 1));

    const Vector3 areaI = kAxisI.areaVector(g, c);
    const Vector3 areaJ = kAxisJ.areaVector(g, c);
    const Vector3 areaK = kAxisK.areaVector(g, c);
    // The gradients of the three components, times the volume.
    const Vector3 u = alongI.x * areaI + alongJ.x * areaJ + alongK.x * areaK;
    const Vector3 v = alongI.y * areaI + alongJ.y * areaJ + alongK.y * areaK;
    const Vector3 w = alongI.z * areaI + alongJ.z * areaJ + alongK.z * areaK;
    const double strain = 2.0 * (square(u.x) + square(v.y) + square(w.z)) + square(u.y + v.x) +
                          square(u.z + w.x) + square(v.z + w.y);
    return flow.gama(c) * strain / g.volume(i, j, k);
}

/// The sink constant of epsilon in the RNG model (Yakhot and Orszag), which falls in rapidly strained flow.
double rngC2(double strainRate, double kinen, double epsilon)
{
    const double eta = std::min(strainRate * kinen / (epsilon + kTiny), 1e30);
    return 1.68 + 0.085 * cube(eta) * (1.0 - eta / 4.38) / (1.0 + 0.012 * cube(eta));
}

/// Turns the production, which the source holds, into the terms of the equation.
void setProductionAndSink(const Model& model, Cell c, DiscreteEquation& eq)
{
    const Flow& flow = model.flow;
    const bool rng = model.settings.TurbulenceModel == kRngModel;
    const double volume = model.geometry.volume(c.i, c.j, c.k);
    const double decayRate = flow.epsilon(c) / (flow.kinen(c) + kTiny);
    if (eq.Equation == kEquationK) {
        eq.wap(c) = kWaterDensity * volume * decayRate;
        eq.source(c) *= rng ? kPrandtlRng : 1.0;
    } else if (rng) {
        constexpr double kC1 = 1.42;
        const double strainRate = std::sqrt(eq.source(c) / volume / flow.gama(c));
        const double c2 = rngC2(strainRate, flow.kinen(c), flow.epsilon(c));
        // Beyond eta of about 5.4 C2* is negative: that part of the sink is a source, kept explicit so
        // that the centre coefficient stays positive.
        eq.wap(c) = std::max(c2, 0.0) * kWaterDensity * volume * decayRate;
        eq.source(c) *= kC1 * kPrandtlRng * decayRate;
        eq.source(c) += std::max(-c2, 0.0) * kWaterDensity * volume * decayRate * flow.epsilon(c);
    } else {
        constexpr double kC1 = 1.44;
        constexpr double kC2 = 1.92;
        eq.wap(c) = kC2 * kWaterDensity * volume * decayRate;
        eq.source(c) *= kC1 * kPrandtlEpsilon * decayRate;
    }
}

/// By plane, the plane whose production a cell takes. The cells before a joint have no neighbour of their own
/// block beyond them, so they take that of the cells before them, joint after joint.
std::span<const int> producingPlanes(const Grid& grid, const Settings& settings)
{
    // Kept from call to call, so that an iteration allocates nothing.
    thread_local std::vector<int> planes;
    planes.resize(grid.xnumber + 2);
    std::iota(planes.begin(), planes.end(), 0);
    for (int joint = 1; joint <= settings.MBNo; ++joint)
        planes[settings.MBSkjot[joint]] = planes[settings.MBSkjot[joint] - 1];
    return planes;
}

} // namespace

void GammaCalc(const Grid& grid, const Settings& settings, int Equation, Flow& flow)
{
    const double laminar = kWaterViscosity + settings.ArtEddyVisc;
    const double eddyFactor = kWaterDensity * cMu(settings);
    const double scale = inversePrandtl(settings, Equation);
    const double toDiffusivity = 1.0 / (kWaterDensity * settings.Schmidt);
    const Box turbulent =
        solvesTurbulence(settings) ? kAxisK.with(grid.cells(), {2, grid.znumber + 1}) : Box{};
    forEachCell(grid.cellsAndGhosts(), [&](int i, int j, int k) {
        const Cell c{i, j, k};
        flow.gama(c) =
            turbulent.contains(c)
                ? scale * (laminar + eddyFactor * square(flow.kinen(c)) / (flow.epsilon(c) + kTiny))
                : laminar;
        flow.diff(c) = toDiffusivity * flow.gama(c);
    });
}

void turbulence(const Model& model, DiscreteEquation& eq)
{
    if (!solvesTurbulence(model.settings))
        return;
    if (eq.Equation != kEquationK && eq.Equation != kEquationEpsilon)
        fail(Exit::Refused, format("Error in turbulence calc., Equation = %d\n", eq.Equation));

    const std::span<const int> producing = producingPlanes(model.grid, model.settings);
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        eq.source(i, j, k) = production(model, {producing[i], j, k});
        setProductionAndSink(model, {i, j, k}, eq);
    });
}

} // namespace juvor
