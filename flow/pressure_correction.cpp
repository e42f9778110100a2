#include "flow/pressure_correction.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/coefficients.h"
#include "flow/face_fluxes.h"
#include "flow/links.h"
#include "flow/pressure_gradient.h"

namespace juvor {
namespace {

/// The velocity that a unit force gives a cell. The equation and the corrections must use the same one, or
/// the corrected fluxes do not balance.
const Field3& mobility(const Model& model)
{
    return usesSimplec(model) ? model.equation.invAPC : model.equation.invAP;
}

/// The mass flux through a face for each pascal of pressure correction across it.
double conductance(double area, double mobilityAtFace)
{
    return kWaterDensity * square(area) * mobilityAtFace;
}

/// The mass flux through the face between cell p and the next cell along the axis for each pascal of
/// pressure correction across it, given the mobilities q.
double faceConductance(const Model& model, const Field3& q, Axis axis, Cell p)
{
    const Field3& dist = axis.dist(model.geometry);
    const Cell n = axis.shifted(p, 1);
    return conductance(axis.area(model.geometry)(p), atFace(q(p), q(n), dist(p), dist(n)));
}

double linkConductance(const Model& model, const Link& link, int k)
{
    const Field3& q = mobility(model);
    const Geometry& g = model.geometry;
    return conductance(g.m_ar_y(link.face(), k), atFace(q(link.host, k), q(link.added, k),
                                                        g.m_dist_y(link.host, k), g.m_dist_x(link.added, k)));
}

/// Given what enters through the cell's i-1 face.
double netInflow(const Flow& flow, int i, int j, int k, double fromBehind)
{
    return -(flow.flow1(i, j, k) - fromBehind + flow.flow2(i, j, k) - flow.flow2(i, j - 1, k) +
             flow.flow3(i, j, k) - flow.flow3(i, j, k - 1));
}

void correctLinkFluxes(const Model& model, const Box& cells, Flow& flow)
{
    const Field3& correction = model.equation.f;
    forEachLink(model.grid, model.blocks, cells.k, [&](const Link& link, int k) {
        flow.flow2(link.face(), k) += link.outwards * linkConductance(model, link, k) *
                                      (correction(link.host, k) - correction(link.added, k));
    });
}

/// A cell that water leaves through every face would have no upstream neighbour.
void repairOutwardFluxes(const Grid& grid, Flow& flow)
{
    forEachCellInOrder(grid.cells(), [&](int i, int j, int k) {
        if (flow.flow1(i, j, k) >= 0.0 && flow.flow1(i - 1, j, k) < 0.0 && flow.flow2(i, j, k) >= 0.0 &&
            flow.flow2(i, j - 1, k) <= 0.0 && flow.flow3(i, j, k) >= 0.0 && flow.flow3(i, j, k - 1) <= 0.0) {
            flow.flow1(i, j, k) = -flow.flow1(i, j, k);
            logText("Warning, corrected direction of flow1(%d,%d,%d) = %lf\n", i, j, k, flow.flow1(i, j, k));
        }
    });
}

/// The area of the face that a cell shares with its i-1 neighbour, or with its host.
double areaBehind(const Geometry& g, const Blocks& blocks, int i, int j, int k)
{
    const Column host = blocks.Pi1MultiBlock(i, j).host;
    return host.i == 0 ? g.m_ar_x(i - 1, j, k) : g.m_ar_y(host.i, host.j == 2 ? 1 : host.j, k);
}

void correctVelocity(const Model& model, const Field3& q, const Box& differenced, Cell c, Flow& flow)
{
    const Geometry& g = model.geometry;
    const auto [i, j, k] = c;
    const Vector3 dp = pressureDifferences(model, model.equation.f, differenced, c);
    const double alongI = square(0.5 * (areaBehind(g, model.blocks, i, j, k) + g.m_ar_x(i, j, k))) * dp.x;
    const double alongJ = square(0.5 * (g.m_ar_y(i, j - 1, k) + g.m_ar_y(i, j, k))) * dp.y;
    const double alongK = square(0.5 * (g.m_ar_z(i, j, k - 1) + g.m_ar_z(i, j, k))) * dp.z;
    const double factor = q(i, j, k) / g.volume(i, j, k);
    flow.xvel(i, j, k) -= factor * (alongI * g.dx1(i, j) + alongJ * g.dx2(i, j));
    flow.yvel(i, j, k) -= factor * (alongI * g.dy1(i, j) + alongJ * g.dy2(i, j));
    flow.zvel(i, j, k) -=
        factor * (alongI * g.dz1(i, j, k) + alongJ * g.dz2(i, j, k) + alongK * g.dz3(i, j, k));
}

/// Corrects the fluxes through the faces of each cell towards its higher neighbours, its velocity and its
/// pressure. All of them follow from the correction field alone, so one pass does it.
void correctCells(const Model& model, const Box& cells, Flow& flow)
{
    // The centre of a top cell lies a third as deep under the free surface as that of the cell below.
    constexpr double kTopLayerShare = 0.33333;
    const Field3& correction = model.equation.f;
    const Field3& q = mobility(model);
    const Box differenced = model.settings.MBNo == 0 ? cells : model.grid.cells();
    const double relax = model.iteration.relaxPressure;
    const int top = model.grid.znumber;
    forEachColumn(cells, [&](int i, int j) {
        forEachFaceOfColumn(cells, i, j, [&](Axis axis, Cell p) {
            axis.flux(flow)(p) +=
                faceConductance(model, q, axis, p) * (correction(p) - correction(axis.shifted(p, 1)));
        });
        for (int k = cells.k.first; k <= cells.k.last; ++k) {
            correctVelocity(model, q, differenced, {i, j, k}, flow);
            flow.Pres(i, j, k) += relax * correction(i, j, k);
        }
        if (model.settings.FlagTFS == 1)
            flow.Pres(i, j, top) += kTopLayerShare * relax * correction(i, j, top - 1);
    });
}

} // namespace

bool usesSimplec(const Model& model)
{
    return model.settings.simple != 'Y' && !model.equation.invAPC.empty() &&
           model.iteration.relaxVelocity < 1.0;
}

void pressure_correction(const Model& model, DiscreteEquation& eq)
{
    const Grid& grid = model.grid;
    const Flow& flow = model.flow;
    const Box cells = grid.cells();
    const Field3& q = mobility(model);
    forEachColumn(cells, [&](int i, int j) {
        forEachFaceOfColumn(cells, i, j, [&](Axis axis, Cell p) {
            axis.upper(eq)(p) = axis.lower(eq)(axis.shifted(p, 1)) = faceConductance(model, q, axis, p);
        });
        forEachEndOfColumn(cells, i, j, [&](Axis axis, Cell c, int side) {
            (side < 0 ? axis.lower(eq) : axis.upper(eq))(c) = 0.0;
        });
        for (int k = cells.k.first; k <= cells.k.last; ++k) {
            eq.source(i, j, k) = netInflow(flow, i, j, k, flow.flow1(i - 1, j, k));
            if (model.blocks.ISkjotMB(i) == 1)
                eq.aw(i, j, k) = 0.0;
        }
    });
    forEachLink(grid, model.blocks, cells.k, [&](const Link& link, int k) {
        link.hostCoefficient(eq)(link.host, k) = eq.ae(link.added, k) = linkConductance(model, link, k);
        eq.source(link.added, k) = netInflow(flow, link.added.i, link.added.j, k, link.outflow(flow, k));
    });
    cutWalls(grid, model.walls, eq);
}

void SimpleCorrections(const Model& model, Flow& flow)
{
    const Grid& grid = model.grid;
    const Settings& settings = model.settings;
    // What the top layer gains or loses moves a transient surface, so it is not corrected.
    const Box cells = kAxisK.with(grid.cells(), {2, settings.FlagTFS == 1 ? grid.znumber - 1 : grid.znumber});

    correctCells(model, cells, flow);
    correctLinkFluxes(model, cells, flow);
    // A joint passes what its records give, where no wall closes it.
    forEachJointCell(settings, [&](int joint, Cell c) { flow.flow1(c) = flow.MBFlow(joint, 0, c.j, c.k); });
    closeWalls(grid, model.blocks, model.walls, flow);
    if (settings.FlagFlowDirCor && settings.MBNo == 0)
        repairOutwardFluxes(grid, flow);
    closeOutblockedCells(settings, flow);
    for (const OutBlockData& record : settings.OutBlock)
        forEachCell(record.box(), [&](int i, int j, int k) { flow.setVelocity({i, j, k}, {}); });
}

} // namespace juvor
