/*
 * Refreshes ghost cells from the cells beside them, so that outlets and surface follow the
 * solution. An outlet takes two passes over its faces: the first copies the inner velocity
 * outwards and sums what leaves, the second scales the ghosts so that the sum meets the inflow or
 * the discharge of the record. The inflow ghosts are scaled in a similar way by a call of their
 * own, to match the mass flux still held in flow1.
 */
#include "flow/boundary.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/sides.h"

namespace juvor {
namespace {

/// Volume flux out of the grid through a face, with the velocity of the given cell; m3/s.
double outflow(const Geometry& g, const Flow& flow, const BoundaryFace& face, Cell velocityOf)
{
    return face.outwards * dot(face.axis.areaVector(g, face.face()), flow.velocity(velocityOf));
}

/// What enters through the inflow plane by the ghost velocities, m3/s.
double inflowDischarge(const Grid& grid, const Geometry& g, const Flow& flow)
{
    return sumOverCells(kAxisI.firstLayer(grid.cells()), [&](int i, int j, int k) {
        const BoundaryFace face{kAxisI, -1, {i, j, k}};
        return -outflow(g, flow, face, face.ghost());
    });
}

/// Scales the components of a ghost velocity that carry water through its face.
void scaleGhost(const BoundaryFace& face, double factor, Flow& flow)
{
    flow.xvel(face.ghost()) *= factor;
    flow.yvel(face.ghost()) *= factor;
    if (face.axis == kAxisK)
        flow.zvel(face.ghost()) *= factor;
}

/// Zero gradient where water leaves, and a closed face where it would enter. The ghost's vertical velocity
/// keeps the share `lag` of its old value. Returns what leaves, m3/s.
double extrapolateOutflow(const Geometry& g, const BoundaryFace& face, double lag, Flow& flow)
{
    const double leaving = outflow(g, flow, face, face.inner);
    if (leaving <= 0.0) {
        // Zero horizontal velocity shuts a side face; through a face along k the vertical velocity
        // must go too. The ghost's k and epsilon keep their old values.
        flow.setVelocity(face.ghost(), {0.0, 0.0, face.axis == kAxisK ? 0.0 : flow.zvel(face.ghost())});
        return 0.0;
    }
    Vector3 velocity = flow.velocity(face.inner);
    // With lag 0.5, an inner 0.2 m/s and an old ghost value of 0.4 m/s give 0.3 m/s.
    velocity.z = (1.0 - lag) * velocity.z + lag * flow.zvel(face.ghost());
    flow.setVelocity(face.ghost(), velocity);
    flow.kinen(face.ghost()) = flow.kinen(face.inner);
    flow.epsilon(face.ghost()) = flow.epsilon(face.inner);
    return leaving;
}

[[noreturn]] void failForNoOutflow(const Grid& grid, const Geometry& g, const Flow& flow)
{
    const int last = grid.xnumber;
    fail(Exit::Refused, format("sbound: Error, zero flux out !\n"
                               "This error may be corrected with the use of G 7 data sets\n"
                               "A,vec(xnu,2,2)= %e %e %e\nVelocity-out:%lf %lf\n",
                               g.m_ar_x(last, 2, 2), g.m_vec_x(last, 2).x, g.m_vec_x(last, 2).y,
                               flow.xvel(last + 1, 3, 3), flow.yvel(last + 1, 3, 3)));
}

void updateDefaultOutlet(const Grid& grid, const Geometry& g, const Settings& settings, Flow& flow)
{
    const Box outlet = kAxisI.lastLayer(grid.cells());
    double out = 0.0;
    forEachCellInOrder(outlet, [&](int i, int j, int k) {
        out += extrapolateOutflow(g, {kAxisI, 1, {i, j, k}}, 0.5, flow);
    });
    if (out < kTiny)
        failForNoOutflow(grid, g, flow);
    // With FlagTFS 1 the outflow need not equal the inflow, so the ghosts keep the extrapolated
    // velocities.
    if (settings.FlagTFS == 1)
        return;

    const double in = inflowDischarge(grid, g, flow);
    // An inflow of 10 m3/s over an outflow of 8 gives 1.25. Faces closed above have no velocity
    // through them to scale, so they stay closed.
    const double ratio = in / (out + 1e-30);
    forEachCellInOrder(outlet, [&](int i, int j, int k) { scaleGhost({kAxisI, 1, {i, j, k}}, ratio, flow); });
    if (const Cell sample{grid.xnumber + 1, 3, 3}; std::abs(ratio - 1.0) > 0.1)
        logText("Utvel:%lf %lf\nFluxUt:%lf FluxInn:%lf \n", flow.xvel(sample), flow.yvel(sample), out, in);
}

/// The surface is a slip wall that damps the turbulence.
void updateSurface(const Grid& grid, const Geometry& g, const Settings& settings, Flow& flow)
{
    const int top = grid.znumber;
    forEachColumn(grid.cells(), [&](int i, int j) {
        const double u = flow.xvel(i, j, top + 1) = flow.xvel(i, j, top);
        const double v = flow.yvel(i, j, top + 1) = flow.yvel(i, j, top);
        flow.kinen(i, j, top + 1) = 0.0;
        flow.epsilon(i, j, top + 1) = flow.epsilon(i, j, top);
        // Makes the velocity tangential to the surface by solving u nx + v ny + w nz = 0 for w.
        // With u = 2, v = 0 and a normal in proportion to (-0.1, 0, 1), w is 0.2. With FlagTFS 1
        // the ghost keeps its w.
        if (const Vector3 normal = g.m_vec_z(i, j, top); settings.FlagTFS != 1)
            flow.zvel(i, j, top + 1) = -(u * normal.x + v * normal.y) / normal.z;
    });
}

void updateOutflowRecord(const IOData& record, const Grid& grid, const Geometry& g, const Settings& settings,
                         Flow& flow)
{
    double out = 0.0;
    forEachFaceOf(record, grid, settings,
                  [&](const BoundaryFace& face) { out += extrapolateOutflow(g, face, 0.0, flow); });
    // The total must be complete before a ghost is scaled. A discharge of 12 m3/s over 10 found
    // gives 1.2; if nothing leaves, the velocities through the faces are 0 and remain so.
    forEachFaceOf(record, grid, settings, [&](const BoundaryFace& face) {
        scaleGhost(face, record.discharge / (out + kTiny), flow);
    });
}

} // namespace

void boundary(const Grid& grid, const Geometry& geometry, const Settings& settings, Flow& flow)
{
    if (settings.IO.empty())
        updateDefaultOutlet(grid, geometry, settings, flow);
    if (settings.isOpenChannel())
        updateSurface(grid, geometry, settings, flow);
    // Records come after the surface, so that one on top faces has the last word on their ghosts.
    for (const IOData& record : settings.IO)
        if (record.update == 1 && record.type == IOData::kOutflow && !record.isJoint())
            updateOutflowRecord(record, grid, geometry, settings, flow);
}

InflowScaling keepInflowDischarge(const Grid& grid, const Geometry& geometry, Flow& flow)
{
    const Box inlet = kAxisI.firstLayer(grid.cells());
    InflowScaling scaling{.wanted =
                              sumOverCells(inlet, [&](int, int j, int k) { return flow.flow1(1, j, k); }),
                          .found = kWaterDensity * inflowDischarge(grid, geometry, flow)};
    // 5000 kg/s in flow1 over 4000 found gives 1.25. If either is 0 the ratio stays 1, and the
    // loop below leaves the velocities as they are.
    if (scaling.wanted != 0.0 && scaling.found != 0.0)
        scaling.ratio = scaling.wanted / scaling.found;
    forEachCellInOrder(inlet, [&](int i, int j, int k) {
        scaleGhost({kAxisI, -1, {i, j, k}}, scaling.ratio, flow);
    });
    return scaling;
}

} // namespace juvor
