#pragma once

#include "flow/axis.h"

#include <cstdlib>

namespace juvor {

/// A face on the outside of the grid.
struct BoundaryFace {
    Axis axis;
    int outwards; ///< the step along the axis that leaves the grid: -1 or 1
    Cell inner;

    Cell ghost() const { return axis.shifted(inner, outwards); }
    Cell face() const { return outwards > 0 ? inner : ghost(); }
};

/// Calls visit(face) for the faces of a G 7 record. A joint counts as the far end of the block before it.
template <typename Visit>
void forEachFaceOf(const IOData& record, const Grid& grid, const Settings& settings, const Visit& visit)
{
    const Axis axis = record.isJoint() ? kAxisI : kAxes[std::abs(record.side) - 1];
    const bool atLowEnd = record.side > 0 && !record.isJoint();
    const Range cells = axis.of(grid.cells());
    const int index = record.isJoint() ? settings.MBSkjot[record.joint()]
                      : atLowEnd       ? cells.first
                                       : cells.last;
    for (int b = record.b1; b <= record.b2; ++b)
        for (int a = record.a1; a <= record.a2; ++a)
            visit(BoundaryFace{axis, atLowEnd ? -1 : 1, axis.cell(index, a, b)});
}

} // namespace juvor
