#include "core/grid/grid_check.h"

#include "core/base/format.h"
#include "core/grid/block_links.h"
#include "core/grid/corners.h"

namespace juvor {

double planArea(const Grid& grid, const Settings& settings, Column cell)
{
    Corners corners = ownCorners(cell);
    for (int block = 1; block <= settings.MBNo; ++block)
        if (settings.MBSkjot[block] + 1 == cell.i)
            corners = cornersAgainst(hostLink(grid, settings, block, cell.j).host, cell);
    return levelFaceVector(grid, corners, 1).z;
}

std::optional<std::string> describeFold(const Grid& grid, const Settings& settings)
{
    for (int i = 2; i <= grid.xnumber; ++i)
        for (int j = 2; j <= grid.ynumber; ++j)
            if (planArea(grid, settings, {i, j}) <= 0.0)
                return format("Error, the grid is folded or left-handed in cell i=%d j=%d", i, j);
    return std::nullopt;
}

} // namespace juvor
