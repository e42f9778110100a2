#include "flow/free_surface.h"

#include "core/base/fatal_error.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/flow_log.h"
#include "flow/surface_move.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace juvor {
namespace {

constexpr double kLeastDepth = 0.02; // m

/// For the corner nodes (i-1 + di, j-1 + dj) of a cell, as [di][dj].
using CornerShares = std::array<std::array<double, 2>, 2>;

/// From the net inflow of the top cell, m/s.
double surfaceVelocity(const Model& model, int i, int j)
{
    const Flow& flow = model.flow;
    const int top = model.grid.znumber;
    return (flow.flow1(i - 1, j, top) - flow.flow1(i, j, top) + flow.flow2(i, j - 1, top) -
            flow.flow2(i, j, top) + flow.flow3(i, j, top - 1)) /
           (kWaterDensity * model.geometry.m_armap(i, j));
}

/// Rising water goes mostly to the downstream corners of its cell.
CornerShares downstreamShares(const Grid& grid, const Flow& flow, int i, int j)
{
    const int top = grid.znumber;
    const Vector3 d1 = grid.node({i, j}, top) - grid.node({i - 1, j - 1}, top);
    const Vector3 d2 = grid.node({i, j - 1}, top) - grid.node({i - 1, j}, top);
    const Vector3 u{flow.xvel(i, j, top), flow.yvel(i, j, top), 0.0};
    const double even = 0.05 * (std::abs(d1.x) + std::abs(d1.y)) * (std::abs(u.x) + std::abs(u.y)) + 1e-10;
    const double sum = std::abs(dot(u, d1)) + std::abs(dot(u, d2)) + 4.0 * even;
    const auto share = [&](double towardsCorner) { return (std::max(towardsCorner, 0.0) + even) / sum; };
    return {{{share(-dot(u, d1)), share(-dot(u, d2))}, {share(dot(u, d2)), share(dot(u, d1))}}};
}

/// A node at a bank or at an outblocked box has only half as many cells to move it.
double edgeFactor(const Model& model, int i, int j, int di, int dj)
{
    const Box cells = model.grid.cells();
    const Cell besideInI{i - 1 + 2 * di, j, cells.k.last};
    const Cell besideInJ{i, j - 1 + 2 * dj, cells.k.last};
    const bool closedInI = cells.contains(besideInI) && model.walls.OBlok(besideInI) == 0;
    const bool closedInJ = !cells.contains(besideInJ) || model.walls.OBlok(besideInJ) == 0;
    return (closedInI ? 2.0 : 1.0) * (closedInJ ? 2.0 : 1.0);
}

void moveCorners(Model& model, int i, int j, double rise)
{
    Grid& grid = model.grid;
    const CornerShares shares =
        rise > 0.0 ? downstreamShares(grid, model.flow, i, j) : CornerShares{{{0.25, 0.25}, {0.25, 0.25}}};
    for (const int di : {0, 1})
        for (const int dj : {0, 1}) {
            const Column node{i - 1 + di, j - 1 + dj};
            const double wanted = shares[di][dj] * edgeFactor(model, i, j, di, dj) * rise;
            stretchColumn(grid, node, std::max(wanted, kLeastDepth - grid.depth(node)));
        }
}

/// The time in which a surface wave crosses a cell, s, and what gives it.
struct WaveCrossing {
    double time = std::numeric_limits<double>::infinity();
    Column cell;
    double length = 0.0; ///< the shorter of the cell's two plan lengths, m
    double depth = 0.0;  ///< the mean of its four corner nodes, m
};

WaveCrossing waveCrossing(const Model& model, int i, int j)
{
    const Grid& grid = model.grid;
    const int top = grid.znumber;
    const double length =
        2.0 * std::min(model.geometry.m_dist_x(i, j, top), model.geometry.m_dist_y(i, j, top));
    const double depth = 0.25 * (grid.depth({i - 1, j - 1}) + grid.depth({i, j - 1}) +
                                 grid.depth({i - 1, j}) + grid.depth({i, j}));
    return {length / std::sqrt(kGravity * std::max(depth, kLeastDepth)), {i, j}, length, depth};
}

} // namespace

void warnOfLongSurfaceSteps(const Model& model)
{
    const int top = model.grid.znumber;
    WaveCrossing soonest;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        // No wave crosses a pier.
        if (model.walls.OBlok(i, j, top) == 0)
            return;
        if (const WaveCrossing crossing = waveCrossing(model, i, j); crossing.time < soonest.time)
            soonest = crossing;
    });
    const double step = model.settings.TimeStep;
    if (step > soonest.time)
        logText(
            "Warning: a surface wave, at sqrt(g h), crosses cell (%d,%d), %.3g m across in %.3g m of water, "
            "in %.3g s, and the time step of F 33 is %g s\n",
            soonest.cell.i, soonest.cell.j, soonest.length, soonest.depth, soonest.time, step);
}

void surface_tfs(Model& model)
{
    const Grid& grid = model.grid;
    forEachColumnInOrder(grid.cells(), [&](int i, int j) {
        const double w = model.flow.zvel(i, j, grid.znumber) = surfaceVelocity(model, i, j);
        if (w != 0.0)
            moveCorners(model, i, j, w * model.settings.TimeStep);
    });
    followSurface(model);
    if (!recordTimeStep(kSurfaceLogName, model.iteration.Iter, centreLineLevels(grid)))
        fail(Exit::FileOrMemory, "Cannot open file 'surflog'\n");
}

} // namespace juvor
