/*
 * Places the levels of a node column at percentages of its depth. layLevels does the arithmetic,
 * spreadLevels calls it and puts the old bed level back, and respaceLevels adds the tests under
 * which an edited column is left alone.
 */
#include "core/grid/node_levels.h"

#include "core/base/format.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace juvor {

bool isFullDepth(double percentage)
{
    constexpr double kTolerance = 1e-5;
    return std::abs(percentage - 100.0) <= kTolerance;
}

std::optional<std::string> describeDistributionFault(const Grid& grid, const Settings& settings)
{
    const auto shares = std::span(settings.zdistrib).subspan(1, grid.znumber);
    // Equal neighbours pass, but not a table of equal shares: 0, 50, 50, 100 is accepted, 100,
    // 100, 100 is not.
    if (std::ranges::is_sorted(shares) && shares.front() < shares.back() && isFullDepth(shares.back()))
        return std::nullopt;
    return format("Input error for G 3 in control: missing, or no depth over %d levels", grid.znumber);
}

void layLevels(Grid& grid, const Settings& settings, Column node, double bed, double depth)
{
    // Shares are percentages: bed 2 m, depth 4 m and share 25 give 2 + 4 * 25 * 0.01 = 3 m.
    for (int k = 1; k <= grid.znumber; ++k)
        grid.zval(node, k) = bed + depth * settings.zdistrib[k] * 0.01;
}

void spreadLevels(Grid& grid, const Settings& settings, Column node, double depth)
{
    const double bed = grid.zval(node, 1);
    layLevels(grid, settings, node, bed, depth);
    grid.zval(node, 1) = bed; // the first share need not be zero
}

void respaceLevels(Grid& grid, const Settings& settings, Column node)
{
    if (const double depth = grid.depth(node); depth > 0.0 && !describeDistributionFault(grid, settings))
        spreadLevels(grid, settings, node, depth);
}

} // namespace juvor
