#include "flow/wall_laws.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/linear_system.h"
#include "flow/turbulence.h"
#include "flow/wall_flags.h"

#include <limits>

namespace juvor {
namespace {

/// A wall as the log law of one cell sees it.
struct WallContact {
    Axis axis;
    int side;        ///< of the cell: -1 the face towards the lower index, 1 towards the higher
    double y;        ///< distance from the cell centre, m
    bool isBed;      ///< the bed has its own roughness, and its sediment damps the turbulence
    double kinen;    ///< m2/s2
    double leastLog; ///< keeps the law usable where the roughness reaches the cell centre
};

constexpr double kLeastLog = 0.01;

/// That of the momentum equations beside the nearest wall.
constexpr double kLeastLogNearest = 1.0;

/// The log law of a rough wall gives no velocity at ks / 30 from the wall.
constexpr double kRoughWallShare = 30.0;

/// The log law at y from the wall: u / u* = ln(30 y / ks) / kappa.
double logOfHeight(double y, double ks)
{
    return std::log(kRoughWallShare * y / ks);
}

/// The distance from the wall at which the logarithm reaches a value.
double heightOfLog(double value, double ks)
{
    return ks * std::exp(value) / kRoughWallShare;
}

void addWallTerms(const Model& model, Cell c, const WallContact& contact, DiscreteEquation& eq)
{
    const auto [i, j, k] = c;
    const double kappa = contact.isBed ? Xkappa / (1.0 + 2.5 * model.sediment.conc[0](i, j, 2)) : Xkappa;
    const double rootCmu = std::sqrt(cMu(model.settings));
    const double shearVelocity = std::sqrt(rootCmu * contact.kinen);
    if (eq.Equation == kEquationEpsilon) {
        eq.wap(c) += kHuge;
        eq.source(c) += kHuge * cube(shearVelocity) / (kappa * contact.y);
        return;
    }

    const double ks = contact.isBed ? model.walls.Xks(i, j) : model.settings.XksWall;
    const double uPlus = std::max(logOfHeight(contact.y, ks), contact.leastLog) / kappa;
    const double friction =
        kRootDensity * std::sqrt(kWaterDensity) * shearVelocity / uPlus; // stress per speed
    const Vector3 velocity = model.flow.velocity(c);
    if (eq.Equation == kEquationK) {
        const double volumeOverY = model.geometry.volume(i, j, k) / contact.y;
        eq.wap(c) += kWaterDensity * rootCmu * shearVelocity * uPlus * volumeOverY;
        eq.source(c) += friction * dot(velocity, velocity) * volumeOverY;
        return;
    }

    // The friction acts on the whole velocity through wap; the source gives back the part normal to the wall.
    const auto [axis, face] = faceOf(model.blocks, contact.axis, c, contact.side);
    const Vector3 normal = axis.normal(model.geometry, face);
    const double drag = friction * axis.area(model.geometry)(face);
    eq.wap(c) += drag;
    eq.source(c) += drag * dot(velocity, normal) * normal[eq.Equation - kEquationU];
}

/// Clears the terms of each cell at a wall, then calls visit(cell).
template <typename Visit>
void restartWallCells(const Model& model, DiscreteEquation& eq, const Visit& visit)
{
    if (eq.Equation < kEquationU || eq.Equation > kEquationEpsilon || eq.Equation == kEquationPressure)
        fail(Exit::Refused, format("Error in wall, Equation = %d\n", eq.Equation));
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        if (model.walls.Wall(i, j, k) != 0) {
            eq.wap(i, j, k) = eq.source(i, j, k) = 0.0;
            visit(Cell{i, j, k});
        }
    });
}

double wallDistance(const Model& model, Axis axis, Cell c)
{
    return sideOfWall(model.walls, axis, c) != 0 ? axis.dist(model.geometry)(c)
                                                 : std::numeric_limits<double>::max();
}

double nearestWallDistance(const Model& model, Cell c)
{
    return std::min(
        {wallDistance(model, kAxisI, c), wallDistance(model, kAxisJ, c), wallDistance(model, kAxisK, c)});
}

void checkWallDistances(const Model& model, int Equation)
{
    const std::optional<Cell> c = findCell(model.grid.cells(), [&](int i, int j, int k) {
        return model.walls.Wall(i, j, k) != 0 && nearestWallDistance(model, {i, j, k}) < 1e-10;
    });
    if (!c)
        return;
    std::string text = "Error, too small Mdist in wall\n";
    if (Equation == kEquationK)
        appendFormat(text, "Mdist(%d,%d,%d,%d) = %e\n", c->i, c->j, c->k, Equation,
                     nearestWallDistance(model, *c));
    fail(Exit::Refused, text);
}

} // namespace

void wallall(const Model& model, DiscreteEquation& eq)
{
    restartWallCells(model, eq, [&](Cell c) {
        const double kinen = std::max(model.flow.kinen(c), kLeastWallKinen);
        forEachWalledFace(model.walls, c, [&](Axis axis, int side) {
            const bool isBed = axis == kAxisK && side < 0 && c.k == 2;
            addWallTerms(model, c, {axis, side, axis.dist(model.geometry)(c), isBed, kinen, kLeastLog}, eq);
        });
    });
}

void wall(const Model& model, DiscreteEquation& eq)
{
    constexpr double kEquallyNear = 0.0001;
    checkWallDistances(model, eq.Equation);
    const double leastLog = eq.Equation <= kEquationW ? kLeastLogNearest : kLeastLog;
    restartWallCells(model, eq, [&](Cell c) {
        const double Mdist = nearestWallDistance(model, c);
        const auto isNearest = [&](Axis axis) {
            return wallDistance(model, axis, c) - Mdist < kEquallyNear * Mdist;
        };
        const Axis nearest = isNearest(kAxisI) ? kAxisI : isNearest(kAxisJ) ? kAxisJ : kAxisK;
        addWallTerms(model, c,
                     {nearest, sideOfWall(model.walls, nearest, c), Mdist, c.k == 2,
                      std::max(model.flow.kinen(c), 0.0), leastLog},
                     eq);
    });
}

double leastLogOfWallLaw(const Settings& settings)
{
    return settings.FlagWallAll == 0 ? kLeastLog : kLeastLogNearest;
}

ThinBedCells thinBedCells(const Model& model)
{
    const double leastLog = leastLogOfWallLaw(model.settings);
    const Grid& grid = model.grid;
    ThinBedCells thin;
    forEachColumnInOrder(grid.cells(), [&](int i, int j) {
        const double ks = model.walls.Xks(i, j);
        const double y = model.geometry.m_dist_z(i, j, 2);
        if (model.walls.OBlok(i, j, 2) == 0 || logOfHeight(y, ks) >= leastLog)
            return;
        ++thin.columns;
        thin.leastHeight = std::max(thin.leastHeight, 2.0 * heightOfLog(leastLog, ks));
    });
    return thin;
}

} // namespace juvor
