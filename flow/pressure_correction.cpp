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

/// Calls visit(lower cell, upper cell, conductance) for the faces across an axis between the cells.
template <typename Visit>
void forEachConductance(const Model& model, Axis axis, const Box& cells, const Visit& visit)
{
    const Field3& q = mobility(model);
    const Field3& dist = axis.dist(model.geometry);
    const Field3& area = axis.area(model.geometry);
    forEachCell(axis.innerFaces(cells), [&](int i, int j, int k) {
        const Cell p{i, j, k};
        const Cell n = axis.shifted(p, 1);
        visit(p, n, conductance(area(p), atFace(q(p), q(n), dist(p), dist(n))));
    });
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

void correctFluxes(const Model& model, const Box& cells, Flow& flow)
{
    const Field3& correction = model.equation.f;
    for (const Axis axis : kAxes) {
        Field3& flux = axis.flux(flow);
        forEachConductance(model, axis, cells, [&](Cell p, Cell n, double cf) {
            flux(p) += cf * (correction(p) - correction(n));
        });
    }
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

void correctVelocities(const Model& model, const Box& cells, Flow& flow)
{
    const Geometry& g = model.geometry;
    const Field3& q = mobility(model);
    const bool singleBlock = model.settings.MBNo == 0;
    const Box differenced = singleBlock ? cells : model.grid.cells();
    forEachCell(cells, [&](int i, int j, int k) {
        const Vector3 dp = pressureDifferences(model, model.equation.f, differenced, {i, j, k});
        const double alongI = square(0.5 * (areaBehind(g, model.blocks, i, j, k) + g.m_ar_x(i, j, k))) * dp.x;
        const double alongJ = square(0.5 * (g.m_ar_y(i, j - 1, k) + g.m_ar_y(i, j, k))) * dp.y;
        const double alongK = square(0.5 * (g.m_ar_z(i, j, k - 1) + g.m_ar_z(i, j, k))) * dp.z;
        const double factor = q(i, j, k) / g.volume(i, j, k);
        flow.xvel(i, j, k) -= factor * (alongI * g.dx1(i, j) + alongJ * g.dx2(i, j));
        flow.yvel(i, j, k) -= factor * (alongI * g.dy1(i, j) + alongJ * g.dy2(i, j));
        flow.zvel(i, j, k) -=
            factor * (alongI * g.dz1(i, j, k) + alongJ * g.dz2(i, j, k) + alongK * g.dz3(i, j, k));
    });
}

void correctPressures(const Model& model, const Box& cells, Flow& flow)
{
    const Field3& correction = model.equation.f;
    const double relax = model.iteration.relaxPressure;
    forEachCell(cells, [&](int i, int j, int k) { flow.Pres(i, j, k) += relax * correction(i, j, k); });

    // The centre of a top cell lies a third as deep under the free surface as that of the cell below.
    constexpr double kTopLayerShare = 0.33333;
    if (const int top = model.grid.znumber; model.settings.FlagTFS == 1)
        forEachColumn(cells, [&](int i, int j) {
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
    for (const Axis axis : kAxes) {
        Field3& lower = axis.lower(eq);
        Field3& upper = axis.upper(eq);
        forEachConductance(model, axis, cells, [&](Cell p, Cell n, double cf) { upper(p) = lower(n) = cf; });
        forEachCell(axis.firstLayer(cells), [&](int i, int j, int k) { lower(i, j, k) = 0.0; });
        forEachCell(axis.lastLayer(cells), [&](int i, int j, int k) { upper(i, j, k) = 0.0; });
    }
    forEachCell(cells, [&](int i, int j, int k) {
        eq.source(i, j, k) = netInflow(flow, i, j, k, flow.flow1(i - 1, j, k));
        if (model.blocks.ISkjotMB(i) == 1)
            eq.aw(i, j, k) = 0.0;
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

    correctFluxes(model, cells, flow);
    // A joint passes what its records give, where no wall closes it.
    forEachJointCell(settings, [&](int joint, Cell c) { flow.flow1(c) = flow.MBFlow(joint, 0, c.j, c.k); });
    closeWalls(grid, model.blocks, model.walls, flow);
    if (settings.FlagFlowDirCor && settings.MBNo == 0)
        repairOutwardFluxes(grid, flow);
    closeOutblockedCells(settings, flow);

    correctVelocities(model, cells, flow);
    for (const OutBlockData& record : settings.OutBlock)
        forEachCell(record.box(), [&](int i, int j, int k) { flow.setVelocity({i, j, k}, {}); });
    correctPressures(model, cells, flow);
}

} // namespace juvor
