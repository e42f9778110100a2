#include "core/grid/node_levels.h"

#include "core/base/loops.h"

namespace juvor {

void spreadLevels(Grid& grid, const Settings& settings, Column node, double depth)
{
    for (int k = 2; k <= grid.znumber; ++k)
        grid.zval(node, k) = grid.zval(node, 1) + depth * settings.zdistrib[k] * 0.01;
}

void respaceLevels(Grid& grid, const Settings& settings)
{
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        if (const double depth = grid.depth({i, j}); depth > 0.0)
            spreadLevels(grid, settings, {i, j}, depth);
    });
}

} // namespace juvor
