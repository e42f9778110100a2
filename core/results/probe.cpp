/*
 * Interpolates fields on a vertical at a plan position between the grid points. Probe::at finds
 * the nearest node and refuses one on the edge; the constructor then fixes four columns and their
 * weights once, so that value only has to sum them on each call.
 */
#include "core/results/probe.h"

#include "core/base/loops.h"

#include <cmath>

namespace juvor {
namespace {

/// The first of equally near nodes.
std::optional<Column> nearestNode(const Grid& grid, Vector3 position)
{
    constexpr double kReach = 10'000.0; ///< m

    std::optional<Column> nearest;
    double least = kReach;
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        const Vector3 node = grid.node({i, j}, 1);
        // Also keeps the squares of an absurd position from overflowing.
        if (std::abs(node.x - position.x) >= least || std::abs(node.y - position.y) >= least)
            return;
        if (const double distance = planDistance(node, position); distance < least) {
            least = distance;
            nearest = Column{i, j};
        }
    });
    return nearest;
}

} // namespace

std::optional<Probe> Probe::at(const Grid& grid, double x, double y)
{
    const std::optional<Column> node = nearestNode(grid, {x, y});
    // Node i is surrounded by cells i and i + 1, so an edge node would bring in ghost cells: i = 1
    // needs cell 1.
    if (!node || node->i == 1 || node->i == grid.xnumber || node->j == 1 || node->j == grid.ynumber)
        return std::nullopt;
    return Probe(grid, *node, x, y);
}

Probe::Probe(const Grid& grid, Column node, double x, double y) : node_(node)
{
    const auto weighted = [&](int i, int j) {
        constexpr double kLeastDistance = 1e-6; ///< m
        // The small addition keeps the weight finite on a centre: there it is 1e6, against about 1
        // for a centre 1 m away.
        return WeightedColumn{{i, j}, 1.0 / (planDistance(grid.bedCentre({i, j}), {x, y}) + kLeastDistance)};
    };
    const auto [i, j] = node;
    columns_ = {weighted(i, j), weighted(i + 1, j), weighted(i, j + 1), weighted(i + 1, j + 1)};
}

double Probe::value(const Field3& field, int k) const
{
    double sum = 0.0;
    double weights = 0.0;
    for (const auto& [column, weight] : columns_) {
        sum += weight * field(column, k);
        weights += weight;
    }
    return sum / weights;
}

double Probe::level(const Grid& grid, int k) const
{
    // Bed and surface are node levels themselves; between them a cell level is the mean of its two
    // nodes.
    if (k == 1)
        return grid.zval(node_, 1);
    if (k == grid.znumber + 1)
        return grid.zval(node_, grid.znumber);
    return 0.5 * (grid.zval(node_, k) + grid.zval(node_, k - 1));
}

} // namespace juvor
