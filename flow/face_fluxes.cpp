#include "flow/face_fluxes.h"

#include "core/base/loops.h"
#include "flow/axis.h"
#include "flow/links.h"
#include "flow/wall_flags.h"

namespace juvor {
namespace {

/// A cell beside a face.
struct FaceNeighbour {
    Cell cell;
    double dist;
    double pressureDifference; ///< across the cell, in the direction of the face's area vector
};

/// Rhie and Chow's interpolation. It replaces the mean pressure force of two cells by the force of the
/// difference between them, which keeps the pressure from splitting into a chequerboard.
class RhieChow {
public:
    explicit RhieChow(const Model& model)
        : flow_(model.flow),
          mobility_(model.settings.RelaxRhieChow < 0.0 ? model.equation.invFlow : model.equation.invAP),
          weight_(std::abs(model.settings.RelaxRhieChow) / model.iteration.relaxVelocity)
    {
    }

    /// From `p` to `e` along the normal, kg/s.
    double flux(const FaceNeighbour& p, const FaceNeighbour& e, double area, Vector3 normal) const
    {
        const double w = e.dist / (e.dist + p.dist);
        const auto mean = [w](auto ofP, auto ofE) { return w * ofP + (1.0 - w) * ofE; };
        const double velocity = dot(mean(flow_.velocity(p.cell), flow_.velocity(e.cell)), normal);
        const double excess =
            mean(p.pressureDifference, e.pressureDifference) - (flow_.Pres(e.cell) - flow_.Pres(p.cell));
        return kWaterDensity * area *
               (velocity + weight_ * area * mean(mobility_(p.cell), mobility_(e.cell)) * excess);
    }

private:
    const Flow& flow_;
    const Field3& mobility_;
    double weight_;
};

double centralDifference(double before, double after)
{
    return 0.5 * (after - before);
}

/// Of second order, from a cell's value and the two that follow it.
double forwardDifference(double own, double next, double afterNext)
{
    return 0.5 * (4.0 * next - 3.0 * own - afterNext);
}

/// Through the face between cell p and the next cell along the axis.
[[gnu::always_inline]] inline void setInnerFlux(const Model& model, const RhieChow& rhieChow, Axis axis,
                                                Cell p, Flow& flow)
{
    const Geometry& g = model.geometry;
    const Field3& dist = axis.dist(g);
    const Walls& walls = model.walls;
    const Field3& Pres = flow.Pres;
    const Range range = axis.of(model.grid.cells());

    const Cell e = axis.shifted(p, 1);
    const double before = Pres(axis.shifted(p, -1));
    const double after = Pres(axis.shifted(e, 1));
    double acrossP = centralDifference(before, Pres(e));
    double acrossE = centralDifference(Pres(p), after);
    if (axis.of(p) == range.first || isWalled(walls, axis, p, -1))
        acrossP = forwardDifference(Pres(p), Pres(e), after);
    else if (axis.of(e) == range.last || isWalled(walls, axis, e, 1) ||
             (axis == kAxisI && model.blocks.ISkjotMB(e.i) == 1))
        acrossE = -forwardDifference(Pres(e), Pres(p), before);
    axis.flux(flow)(p) =
        rhieChow.flux({p, dist(p), acrossP}, {e, dist(e), acrossE}, axis.area(g)(p), axis.normal(g, p));
}

/// Through the face of cell c at its side -1 or 1 at an end of the axis, from the velocity beyond it.
void setBoundaryFlux(const Geometry& g, Axis axis, Cell c, int side, Flow& flow)
{
    const Cell face = side < 0 ? axis.shifted(c, -1) : c;
    const Cell ghost = axis.shifted(c, side);
    axis.flux(flow)(face) = kWaterDensity * dot(axis.areaVector(g, face), flow.velocity(ghost));
}

/// All faces between the cells and at the ends of the axes, in one pass over the columns. A transient surface
/// lets no water through.
void setFluxes(const Model& model, Flow& flow)
{
    const RhieChow rhieChow(model);
    const Box cells = model.grid.cells();
    forEachColumn(cells, [&](int i, int j) {
        forEachFaceOfColumn(cells, i, j,
                            [&](Axis axis, Cell p) { setInnerFlux(model, rhieChow, axis, p, flow); });
        forEachEndOfColumn(cells, i, j, [&](Axis axis, Cell c, int side) {
            setBoundaryFlux(model.geometry, axis, c, side, flow);
        });
        if (model.settings.FlagTFS == 1)
            flow.flow3(i, j, cells.k.last) = 0.0;
    });
}

/// The link face and the faces behind its two cells, along the line that runs from the host into the block.
void setLinkFluxes(const Model& model, const Link& link, int k, Flow& flow)
{
    const RhieChow rhieChow(model);
    const Geometry& g = model.geometry;
    const auto p = [&](Column c) { return flow.Pres(c, k); };
    const auto onLine = [&](Column c, const Field3& dist, Column before, Column after) {
        return FaceNeighbour{{c.i, c.j, k}, dist(c, k), centralDifference(p(before), p(after))};
    };
    FaceNeighbour behindHost = onLine(link.behindHost(), g.m_dist_y, link.behindHost(2), link.host);
    FaceNeighbour host = onLine(link.host, g.m_dist_y, link.behindHost(), link.added);
    FaceNeighbour added = onLine(link.added, g.m_dist_x, link.host, link.behindAdded());
    const FaceNeighbour behindAdded = onLine(link.behindAdded(), g.m_dist_x, link.added, link.behindAdded(2));
    const Cell beforeHost{link.behindHost().i, link.behindHost().j, k};
    // A wall across the link leaves the pressure of each block to itself, as on the faces within a block.
    const bool closed = isWalled(model.walls, kAxisJ, {link.host.i, link.host.j, k}, link.outwards);
    if (link.outwards > 0 && isWalled(model.walls, kAxisJ, beforeHost, -1))
        behindHost.pressureDifference = forwardDifference(p(link.behindHost()), p(link.host), p(link.added));
    else if (closed)
        host.pressureDifference =
            -forwardDifference(p(link.host), p(link.behindHost()), p(link.behindHost(2)));
    if (closed)
        added.pressureDifference =
            forwardDifference(p(link.added), p(link.behindAdded()), p(link.behindAdded(2)));

    const auto setHostFace = [&](Column face, const FaceNeighbour& inner, const FaceNeighbour& outer) {
        flow.flow2(face, k) =
            link.outwards * rhieChow.flux(inner, outer, g.m_ar_y(face, k), link.outwards * g.m_vec_y(face));
    };
    setHostFace(link.innerFace(), behindHost, host);
    setHostFace(link.face(), host, added);
    if (continuesBehind(model.grid, model.blocks, link))
        flow.flow1(link.added, k) =
            rhieChow.flux(added, behindAdded, g.m_ar_x(link.added, k), g.m_vec_x(link.added));
}

void setJointFluxes(const Grid& grid, const Settings& settings, Flow& flow)
{
    for (int joint = 1; joint <= settings.MBNo; ++joint)
        forEachCellInOrder(kAxisI.with(grid.cells(), {settings.MBSkjot[joint], settings.MBSkjot[joint]}),
                           [&](int i, int j, int k) { flow.flow1(i, j, k) = flow.MBFlow(joint, 0, j, k); });
}

} // namespace

void waterflow(const Model& model, Flow& flow)
{
    const Grid& grid = model.grid;
    setFluxes(model, flow);
    forEachLink(grid, model.blocks, grid.cells().k,
                [&](const Link& link, int k) { setLinkFluxes(model, link, k, flow); });
    setJointFluxes(grid, model.settings, flow);
    closeWalls(grid, model.blocks, model.walls, flow);
    closeOutblockedCells(model.settings, flow);
}

void closeWalls(const Grid& grid, const Blocks& blocks, const Walls& walls, Flow& flow)
{
    // The two cells of a face may lie in different planes, so the two sides take turns. The face of an
    // added cell towards its host belongs to the host's plane, and the host closes it.
    for (const int side : {-1, 1})
        forEachCell(grid.cells(), [&](int i, int j, int k) {
            if (walls.Wall(i, j, k) == 0)
                return;
            for (const Axis axis : kAxes)
                if (isWalled(walls, axis, {i, j, k}, side) &&
                    !(axis == kAxisI && side < 0 && blocks.hasHost(i, j)))
                    axis.flux(flow)(axis.wallFace({i, j, k}, -side)) = 0.0;
        });
}

void closeOutblockedCells(const Settings& settings, Flow& flow)
{
    for (const OutBlockData& record : settings.OutBlock)
        forEachCellInOrder(record.box(), [&](int i, int j, int k) {
            for (const Axis axis : kAxes)
                axis.flux(flow)(i, j, k) = axis.flux(flow)(axis.shifted({i, j, k}, -1)) = 0.0;
        });
}

} // namespace juvor
