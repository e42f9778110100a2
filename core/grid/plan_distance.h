#pragma once

#include "core/model/model.h"

namespace juvor {

/// The horizontal vector from one node column to another, m.
inline Vector3 planEdge(const Grid& grid, Column from, Column to)
{
    return {grid.xval(to) - grid.xval(from), grid.yval(to) - grid.yval(from), 0.0};
}

inline double planDistance(const Grid& grid, Column from, Column to)
{
    return length(planEdge(grid, from, to));
}

} // namespace juvor
