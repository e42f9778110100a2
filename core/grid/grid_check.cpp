#include "core/grid/grid_check.h"

#include "core/base/format.h"
#include "core/grid/block_links.h"
#include "core/grid/corners.h"
#include "core/grid/metric.h"
#include "core/grid/node_levels.h"

#include <algorithm>
#include <array>

namespace juvor {
namespace {

/// Whether a corner of the cell's plan turns against the others: then two of its grid lines cross, as in a
/// bow tie, whose signed area may still be positive, or the cell is a dart. Collinear corners, as in a
/// triangular cell, pass.
bool hasTurnedCorner(const Grid& grid, const Corners& corners)
{
    constexpr double kLeastSine = -1e-9; // of the angle by which the way turns at a corner
    const std::array<Column, 4> round = cornersAnticlockwise(corners);
    for (std::size_t n = 0; n < round.size(); ++n) {
        const Vector3 in = planEdge(grid, round[(n + 3) % 4], round[n]);
        const Vector3 out = planEdge(grid, round[n], round[(n + 1) % 4]);
        if (cross(in, out).z < kLeastSine * length(in) * length(out))
            return true;
    }
    return false;
}

/// Whether metric or smetric would turn the cell down.
bool hasCollapsed(const Grid& grid, const Settings& settings, Column cell)
{
    const Corners corners = cornersOf(grid, settings, cell);
    const double area = levelFaceVector(grid, corners, 1).z;
    if (corners.c == ownCorners(cell).c)
        return area < kSmallestFace;
    const auto& [a, b, c, d] = corners;
    return area < kSmallestSideFace ||
           std::min(planDistance(grid, c, a), planDistance(grid, d, b)) < kShortestSideEdge;
}

/// The roof of a conduit may come down to its bed, as on the banks of a round pipe.
bool hasRisenBed(const Grid& grid, const Settings& settings, Column node)
{
    const bool mayTouch = !settings.isOpenChannel() && grid.depth(node) == 0.0;
    const double lowestHeight = grid.zval(node, 2) - grid.zval(node, 1);
    return mayTouch ? lowestHeight < 0.0 : lowestHeight <= 0.0;
}

std::string describeRisenBed(const Grid& grid, Column node)
{
    return format(grid.depth(node) > 0.0 ? "Error, changed bed at node i=%d j=%d: use Apply grid changes"
                                         : "Error, the bed is not under water at node i=%d j=%d",
                  node.i, node.j);
}

} // namespace

double planArea(const Grid& grid, const Settings& settings, Column cell)
{
    return levelFaceVector(grid, cornersOf(grid, settings, cell), 1).z;
}

std::optional<std::string> describeFold(const Grid& grid, const Settings& settings)
{
    for (int i = 2; i <= grid.xnumber; ++i)
        for (int j = 2; j <= grid.ynumber; ++j)
            if (planArea(grid, settings, {i, j}) <= 0.0 ||
                hasTurnedCorner(grid, cornersOf(grid, settings, {i, j})))
                return format("Error, the grid is folded or left-handed in cell i=%d j=%d", i, j);
    return std::nullopt;
}

std::optional<std::string> describeGridFault(const Grid& grid, const Settings& settings)
{
    if (std::optional<std::string> fold = describeFold(grid, settings))
        return fold;
    for (int i = 1; i <= grid.xnumber; ++i)
        for (int j = 1; j <= grid.ynumber; ++j) {
            if (i > 1 && j > 1 && hasCollapsed(grid, settings, {i, j}))
                return format("Error, the grid has collapsed in cell i=%d j=%d", i, j);
            if (hasRisenBed(grid, settings, {i, j}))
                return describeRisenBed(grid, {i, j});
        }
    return std::nullopt;
}

std::optional<std::string> describeRegridFault(const Grid& grid, const Settings& settings)
{
    const std::optional<std::string> fault = describeDistributionFault(grid, settings);
    return fault ? fault : describeGridFault(grid, settings);
}

} // namespace juvor
