#include "flow/free_surface.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/links.h"
#include "flow/surface_move.h"

namespace juvor {
namespace {

constexpr double kMetresPerPascal = 0.000101937;

/// The surface stays while its mean error is a smaller part of the depth than this.
constexpr double kSurfaceTolerance = 0.001;

void extrapolateSurfacePressure(const Grid& grid, const Geometry& g, Flow& flow)
{
    forEachColumn(grid.cells(), [&](int i, int j) {
        flow.Pres(i, j, grid.znumber + 1) = surfacePressure(grid, g, flow, {i, j});
    });
}

/// The mean over the cells around a node that have a free surface and do not lie behind a wall. Water lies on
/// both sides of a thin wall, and a box behind its walls holds none.
std::optional<double> nodePressure(const Grid& grid, const Walls& walls, const Flow& flow, Column node)
{
    const int top = grid.znumber;
    double sum = 0.0;
    int count = 0;
    for (const int dj : {0, 1})
        for (const int di : {0, 1}) {
            const Cell c{node.i + di, node.j + dj, top};
            // The steps from this cell to its neighbours at the node are the flags of their walls towards it.
            const int stepI = 1 - 2 * di;
            const int stepJ = 1 - 2 * dj;
            const bool behindWall = walls.OBlok(c) == 0 && (walls.WallI(c.i + stepI, c.j, top) == stepI ||
                                                            walls.WallJ(c.i, c.j + stepJ, top) == stepJ);
            if (grid.cells().contains(c) && walls.WallK(c) != -1 && !behindWall) {
                sum += flow.Pres(c.i, c.j, top + 1);
                ++count;
            }
        }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

bool setNodePressures(const Grid& grid, const Walls& walls, Flow& flow)
{
    for (int i = 1; i <= grid.xnumber; ++i)
        for (int j = 1; j <= grid.ynumber; ++j) {
            const std::optional<double> pressure = nodePressure(grid, walls, flow, {i, j});
            if (!pressure) {
                logText("Error in pressure calculation\ni=%d, j=%d\n", i, j);
                return false;
            }
            flow.psc(i, j) = *pressure;
        }
    return true;
}

/// Nodes on a linked bank feel the added block, and nodes on a joint only the block before it.
void setJointPressures(const Grid& grid, const Blocks& blocks, const Settings& settings, Flow& flow)
{
    const int last = grid.ynumber;
    const auto p = [&](int i, int j) { return flow.Pres(i, j, grid.znumber + 1); };
    forEachLink(grid, blocks, {grid.znumber, grid.znumber}, [&](const Link& link, int) {
        const auto [i, j] = link.host;
        const int nextAdded = link.added.j - link.outwards;
        if (i < grid.xnumber && grid.cells().j.contains(nextAdded))
            flow.psc(i + 1, link.face().j) =
                0.25 * (p(i, j) + p(i + 1, j) + p(link.added.i, link.added.j) + p(link.added.i, nextAdded));
    });
    for (int joint = 1; joint <= settings.MBNo; ++joint)
        for (int i = settings.MBSkjot[joint], j = 1; j <= last; ++j)
            flow.psc(i, j) = 0.5 * (p(i, std::max(j, 2)) + p(i, std::min(j + 1, last)));
}

} // namespace

double surfacePressure(const Grid& grid, const Geometry& g, const Flow& flow, Column c)
{
    const int top = grid.znumber;
    const double a = g.m_dist_z(c, top);
    const double b = g.m_dist_z(c, top - 1);
    const double weight = (a + 2.0 * b) / (a + b);
    return weight * flow.Pres(c, top) + (1.0 - weight) * flow.Pres(c, top - 1);
}

Outcome surface(Model& model)
{
    Grid& grid = model.grid;
    Flow& flow = model.flow;
    const Settings& settings = model.settings;
    const int top = grid.znumber;
    if (settings.kSurf != top + 1)
        logText("Warning, index for surface elevation reference point is: %d\nChanged to : %d\n",
                settings.kSurf, top + 1);

    extrapolateSurfacePressure(grid, model.geometry, flow);
    if (!setNodePressures(grid, model.walls, flow))
        return {};
    setJointPressures(grid, model.blocks, settings, flow);

    // The row beyond the left bank has no levels.
    const Column reference{settings.iSurf, std::min(settings.jSurf, grid.ynumber)};
    const auto levelError = [&, pref = flow.psc(reference), zref = grid.zval(reference, top)](int i, int j) {
        return (flow.psc(i, j) - pref) * kMetresPerPascal - (grid.zval(i, j, top) - zref);
    };
    const Box innerNodes{{2, grid.xnumber - 1}, {2, grid.ynumber - 1}, {top, top}};
    const double meanError = sumOverCells(innerNodes,
                                          [&](int i, int j, int) {
                                              return std::abs(levelError(i, j) / grid.depth({i, j}));
                                          }) /
                             (double(grid.xnumber) * grid.ynumber);
    if (meanError < kSurfaceTolerance) {
        logText("Surface not updated, Convergence = %lf\n", meanError);
        return {};
    }

    const auto rise = [&](int i, int j) { return settings.RelaxSurface * levelError(i, j); };
    const Box surfaceNodes{grid.nodes().i, grid.nodes().j, {top, top}};
    if (const auto dry = findCell(surfaceNodes, [&](int i, int j, int) {
            return grid.depth({i, j}) + rise(i, j) <= 0.0;
        }))
        return {format("The water surface would fall below the bed at node i=%d j=%d", dry->i, dry->j)};
    forEachColumn(grid.nodes(), [&](int i, int j) { stretchColumn(grid, {i, j}, rise(i, j)); });
    followSurface(model);
    logText("%sSurface updated, Convergence = %lf\n", centreLineLevels(grid), meanError);
    return {};
}

} // namespace juvor
