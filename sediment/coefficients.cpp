#include "sediment/coefficients.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "flow/coefficients.h"
#include "flow/linear_system.h"
#include "flow/power_law.h"
#include "flow/second_order.h"
#include "sediment/couplings.h"
#include "sediment/joint_inflow.h"
#include "sediment/options.h"
#include "sediment/water_column.h"

#include <utility>

namespace juvor {
namespace {

constexpr std::array kHorizontalAxes{kAxisI, kAxisJ};

/// The conductance of the face between a cell and the next along an axis, m3/s.
double conductanceOf(const Model& model, Axis axis, Cell lower, double area)
{
    const Field3& dist = axis.dist(model.geometry);
    const Field3& diff = model.flow.diff;
    const Cell upper = axis.shifted(lower, 1);
    return atFace(diff(lower), diff(upper), dist(lower), dist(upper)) * area / (dist(lower) + dist(upper));
}

void setPowerLawFaces(const Model& model, Axis axis, DiscreteEquation& eq)
{
    const Box cells = model.grid.cells();
    const Range along = axis.of(cells);
    forEachCell(axis.with(cells, {along.first - 1, along.last}), [&](int i, int j, int k) {
        const Cell face{i, j, k};
        const bool diffuses = model.settings.FlagDiffNonVert && axis.innerFaces(cells).contains(face);
        const double flux = axis.flux(model.flow)(face) / kWaterDensity;
        const double conductance =
            diffuses ? conductanceOf(model, axis, face, axis.area(model.geometry)(face)) : 0.0;
        const double diffusion = conductance * powerLaw(flux, conductance);
        axis.upper(eq)(face) = upwind(-flux, diffusion);
        axis.lower(eq)(axis.shifted(face, 1)) = upwind(flux, diffusion);
    });
}

/// The ghost cells take up what the water carries out of the grid.
void setGhostCoefficients(const Model& model, Axis axis, DiscreteEquation& eq)
{
    const Field3& flux = axis.flux(model.flow);
    forEachCell(axis.firstLayer(model.grid.cells()), [&](int i, int j, int k) {
        const Cell ghost = axis.shifted({i, j, k}, -1);
        axis.upper(eq)(ghost) = upwind(-flux(ghost) / kWaterDensity);
    });
    forEachCell(axis.lastLayer(model.grid.cells()), [&](int i, int j, int k) {
        axis.lower(eq)(axis.shifted({i, j, k}, 1)) = upwind(flux(i, j, k) / kWaterDensity);
    });
}

/// The flow solver knows the links and the second-order faces. It diffuses with its viscosity.
void borrowFlowCoefficients(const Model& model, DiscreteEquation& eq)
{
    const bool secondOrder = model.sediment.secondOrder;
    secondOrder ? coeffe_SOU(model, eq) : coeffe_flow(model, eq);
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        for (const Axis axis : kHorizontalAxes) {
            axis.lower(eq)(i, j, k) /= kWaterDensity;
            axis.upper(eq)(i, j, k) /= kWaterDensity;
            if (secondOrder) {
                axis.farLower(eq)(i, j, k) /= kWaterDensity;
                axis.farUpper(eq)(i, j, k) /= kWaterDensity;
            }
        }
        if (endsAtJoint(model.blocks, i, j))
            eq.aw(i, j, k) = 0.0;
    });
    for (const Axis axis : kHorizontalAxes)
        setGhostCoefficients(model, axis, eq);
}

/// Both cells of a walled face lose their coupling. In order, since a wall reaches into other planes.
void cutSideWalls(const Model& model, DiscreteEquation& eq)
{
    const Blocks& blocks = model.blocks;
    forEachCellInOrder(model.grid.cells(), [&](int i, int j, int k) {
        const int wallI = model.walls.WallI(i, j, k);
        const int wallJ = model.walls.WallJ(i, j, k);
        if (wallI == 1)
            eq.ae(i, j, k) = uptakeByE(blocks, i, j).in(eq, k) = 0.0;
        if (wallI == -1 && !endsAtJoint(blocks, i, j))
            eq.aw(i, j, k) = eq.ae(i + 1, j, k) = 0.0;
        if (wallJ == 1)
            eq.as(i, j, k) = uptakeByS(blocks, i, j).in(eq, k) = 0.0;
        if (wallJ == -1)
            eq.an(i, j, k) = uptakeByN(blocks, i, j).in(eq, k) = 0.0;
    });
}

/// Whether a wall closes the face between a cell and the next one along the axis, whichever of the two
/// carries the flag. Flags outside the solved cells name no face here.
bool closedTowardsNext(const Model& model, Axis axis, Cell c)
{
    const Range cells = axis.of(model.grid.cells());
    const Flags3& wall = axis.wall(model.walls);
    const Cell next = axis.shifted(c, 1);
    return (cells.contains(axis.of(c)) && wall(c) == -1) ||
           (cells.contains(axis.of(next)) && wall(next) == 1);
}

/// The flow's scheme folds a far coefficient only where the flag of a wall lies on the cell's own side.
/// Here both cells of a walled face lose their coupling (cutSideWalls), and with it the upstream cell the
/// coupling behind it; so a face value that would be extrapolated across a wall, whichever of its cells
/// carries the flag, is taken from the upstream cell alone.
void foldFarCouplingsAtWalls(const Model& model, DiscreteEquation& eq)
{
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        const Cell c{i, j, k};
        for (const Axis axis : kHorizontalAxes) {
            if (closedTowardsNext(model, axis, axis.shifted(c, -1)) ||
                closedTowardsNext(model, axis, axis.shifted(c, -2)))
                axis.lower(eq)(c) += std::exchange(axis.farLower(eq)(c), 0.0);
            if (closedTowardsNext(model, axis, c) || closedTowardsNext(model, axis, axis.shifted(c, 1)))
                axis.upper(eq)(c) += std::exchange(axis.farUpper(eq)(c), 0.0);
        }
    });
}

/// The top face of a cell, for one size. The plan area of the column serves as its area.
struct VerticalFace {
    double flux;      ///< of the water less the settling, upwards; m3/s
    double diffusion; ///< what the power law leaves of the conductance; none through the surface
};

VerticalFace faceAbove(const Model& model, int size, Cell cell)
{
    constexpr double kTinyConductance = 1e-30;
    const double area = model.geometry.m_armap(cell.i, cell.j);
    const double flux = model.flow.flow3(cell) / kWaterDensity - model.settings.fallvelo[size] * area;
    if (cell.k == model.grid.znumber)
        return {flux, 0.0};
    const double conductance = conductanceOf(model, kAxisK, cell, area);
    return {flux, conductance * powerLaw(flux, conductance, kTinyConductance)};
}

/// A floor or a roof parts the two cells of its face, whichever of them carries the flag, and ap starts
/// with the settling that it stops: what settles onto it cannot leave the cell above, and nothing settles
/// into the cell below. The bed cell, whose exchange with the water is counted apart, keeps its settling
/// loss to the bed, and the cell beyond the top is no cell.
void cutFloorsAndRoofs(Model& model, int size, int i, int j)
{
    const int top = model.grid.znumber;
    Field3& at = model.sediment.at[size];
    Field3& ab = model.sediment.ab[size];
    Field3& ap = model.sediment.ap[size];
    const double settling = model.settings.fallvelo[size] * model.geometry.m_armap(i, j);
    for (int k = kBedCell; k <= top; ++k)
        ap(i, j, k) = 0.0;
    for (int below = kBedCell - 1; below <= top; ++below) {
        const int above = below + 1;
        if (!closedTowardsNext(model, kAxisK, {i, j, below}))
            continue;
        at(i, j, below) = ab(i, j, above) = 0.0;
        if (above > kBedCell && above <= top)
            ap(i, j, above) -= settling;
        if (below > kBedCell)
            ap(i, j, below) += settling;
    }
}

/// Whether a floor or a roof lies on the face below the cell.
bool walledBelow(const Walls& walls, int i, int j, int k)
{
    return walls.WallK(i, j, k) == 1 || walls.WallK(i, j, k - 1) == -1;
}

/// Sets at and ab, and starts ap with the settling that a floor or a roof stops.
void setPowerLawColumn(Model& model, int size, int i, int j)
{
    const int top = model.grid.znumber;
    Field3& at = model.sediment.at[size];
    Field3& ab = model.sediment.ab[size];
    for (int k = kBedCell; k <= top; ++k) {
        const auto [flux, diffusion] = faceAbove(model, size, {i, j, k});
        at(i, j, k) = upwind(-flux, diffusion);
        ab(i, j, k + 1) = upwind(flux, diffusion);
    }
    ab(i, j, kBedCell) = ab(i, j, top + 1) = 0.0;
    cutFloorsAndRoofs(model, size, i, j);
}

/// Sets at, ab, catt and cabb, and starts ap as the power-law scheme does.
///
/// A face value is extrapolated only from solved cells on its own side of every floor and roof, so that
/// nothing couples across them. The bed cell, whose exchange with the water is counted at first order
/// (bedExchange), takes no part either: the face above it is first order when sediment comes down
/// through it, and the next face up when sediment goes up through it. The top cell passes on its own value.
void setSecondOrderColumn(Model& model, int size, int i, int j)
{
    const int top = model.grid.znumber;
    const Field3& dist = model.geometry.m_dist_z;
    const Walls& walls = model.walls;
    Sediment& sediment = model.sediment;
    Field3 &at = sediment.at[size], &ab = sediment.ab[size];
    Field3 &catt = sediment.catt[size], &cabb = sediment.cabb[size];
    for (int k = kBedCell; k <= top; ++k)
        at(i, j, k) = ab(i, j, k) = catt(i, j, k) = cabb(i, j, k) = 0.0;

    for (int k = kBedCell; k < top; ++k) {
        const auto [flux, diffusion] = faceAbove(model, size, {i, j, k});
        const bool walled = walledBelow(walls, i, j, k + 1);
        const bool fromBelow = k > kBedCell + 1 && !walled && !walledBelow(walls, i, j, k);
        const bool fromAbove = k > kBedCell && k + 1 < top && !walled && !walledBelow(walls, i, j, k + 2);
        const double upwards = fromBelow ? extrapolation(dist(i, j, k), dist(i, j, k - 1)) : kNoExtrapolation;
        const double downwards =
            fromAbove ? extrapolation(dist(i, j, k + 1), dist(i, j, k + 2)) : kNoExtrapolation;
        addSecondOrderFace(flux, diffusion, {at(i, j, k), ab(i, j, k), catt(i, j, k), upwards},
                           {ab(i, j, k + 1), at(i, j, k + 1), cabb(i, j, k + 1), downwards});
    }
    at(i, j, top) = upwind(-faceAbove(model, size, {i, j, top}).flux);
    cutFloorsAndRoofs(model, size, i, j);
}

/// All that flows or diffuses into a cell, m3/s.
double coefficientSum(const Model& model, int size, Cell c)
{
    constexpr double kBlocked = 1e25;
    if (model.walls.OBlok(c) == 0)
        return kBlocked;
    const DiscreteEquation& eq = model.equation;
    const Sediment& sediment = model.sediment;
    double sum = eq.an(c) + eq.as(c) + eq.ae(c) + eq.aw(c) + sediment.at[size](c) + sediment.ab[size](c);
    if (sediment.secondOrder)
        sum +=
            eq.ann(c) + eq.ass(c) + eq.aee(c) + eq.aww(c) + sediment.catt[size](c) + sediment.cabb[size](c);
    return sum + jointInflow(model, c);
}

bool isIsolated(const Model& model, int size, Cell c)
{
    constexpr double kLeastCoupling = 1e-8; // m3/s
    return coefficientSum(model, size, c) < kLeastCoupling && !model.blocks.hasHost(c.i, c.j);
}

std::string describeIsolated(const Model& model, int size, Cell c)
{
    const DiscreteEquation& eq = model.equation;
    return format("Error, ap(%d,%d,%d,%d) = %g\nCoeffs: %g %g %g %g %g %g\n", size, c.i, c.j, c.k,
                  coefficientSum(model, size, c), eq.ae(c), eq.aw(c), eq.as(c), eq.an(c),
                  model.sediment.at[size](c), model.sediment.ab[size](c));
}

/// The power-law scheme goes on with a cell that hardly anything reaches; the second-order scheme cannot.
void reportIsolatedCells(const Model& model, int size)
{
    const Box cells = model.grid.cells();
    const auto first = findCell(cells, [&](int i, int j, int k) {
        return isIsolated(model, size, {i, j, k});
    });
    if (!first)
        return;
    if (model.sediment.secondOrder)
        fail(Exit::FileOrMemory, describeIsolated(model, size, *first));
    logOverColumns(cells, [&](std::string& text, int i, int j) {
        for (int k = cells.k.first; k <= cells.k.last; ++k)
            if (isIsolated(model, size, {i, j, k}))
                text += describeIsolated(model, size, {i, j, k});
    });
}

void setCoefficientsOfSize(Model& model, int size)
{
    const Box cells = model.grid.cells();
    const bool secondOrder = model.sediment.secondOrder;
    Field3& ap = model.sediment.ap[size];
    forEachColumn(cells, [&](int i, int j) {
        secondOrder ? setSecondOrderColumn(model, size, i, j) : setPowerLawColumn(model, size, i, j);
        for (int k = cells.k.first; k <= cells.k.last; ++k)
            ap(i, j, k) += coefficientSum(model, size, {i, j, k});
    });
    for (const OutBlockData& record : model.settings.OutBlock)
        forEachCell(record.box().within(cells), [&](int i, int j, int k) { ap(i, j, k) += kHuge; });
    reportIsolatedCells(model, size);
}

} // namespace

void coeffe_setup(Model& model)
{
    if (!isQuiet(model.settings)) {
        logText("In the beginning of coeff-generator\n");
        setProgram("In coeff-generator ");
        show();
    }
    DiscreteEquation& eq = model.equation;
    if (model.sediment.secondOrder || model.settings.MBNo > 0)
        borrowFlowCoefficients(model, eq);
    else
        for (const Axis axis : kHorizontalAxes)
            setPowerLawFaces(model, axis, eq);
    eq.holdsSediment = true;
}

void coeffe_setup2(Model& model)
{
    if (!isQuiet(model.settings))
        showMessage("In coeffe_setup2");
    if (model.sediment.secondOrder)
        foldFarCouplingsAtWalls(model, model.equation);
    cutSideWalls(model, model.equation);
    for (int size = 1; size <= model.settings.lnumber; ++size)
        setCoefficientsOfSize(model, size);
}

} // namespace juvor
