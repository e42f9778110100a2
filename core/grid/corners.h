#pragma once

#include "core/grid/plan_distance.h"
#include "core/model/model.h"

#include <array>

namespace juvor {

/// The four node columns around a column of cells. Seen from above with i to the right and j upwards:
///
///     c --- a
///     |     |
///     d --- b
struct Corners {
    Column a, b, c, d;
};

inline Corners ownCorners(Column cell)
{
    return {cell, {cell.i, cell.j - 1}, {cell.i - 1, cell.j}, {cell.i - 1, cell.j - 1}};
}

/// The corners of a cell in the first column of an added block: c and d lie on the bank of its host.
inline Corners cornersAgainst(Column host, Column cell)
{
    const Corners own = ownCorners(cell);
    const Corners bank = ownCorners(host);
    const bool onRightBank = host.j == 2;
    return onRightBank ? Corners{own.a, own.b, bank.b, bank.d} : Corners{own.a, own.b, bank.c, bank.a};
}

/// The corners in the order d, b, a, c: anticlockwise in a right-handed grid.
inline std::array<Column, 4> cornersAnticlockwise(const Corners& corners)
{
    const auto& [a, b, c, d] = corners;
    return {d, b, a, c};
}

/// The corners of a column of cells; in the first column of an added block, c and d lie on its host's bank.
Corners cornersOf(const Grid& grid, const Settings& settings, Column cell);

/// The mean level of the four corners on node level k, m.
inline double meanLevel(const Grid& grid, const Corners& corners, int k)
{
    const auto& [a, b, c, d] = corners;
    return 0.25 * (grid.zval(a, k) + grid.zval(b, k) + grid.zval(c, k) + grid.zval(d, k));
}

/// The area of the face on node level k times its normal, m2; upwards in a right-handed grid.
inline Vector3 levelFaceVector(const Grid& grid, const Corners& corners, int k)
{
    const auto& [a, b, c, d] = corners;
    return 0.5 * cross(grid.node(b, k) - grid.node(c, k), grid.node(a, k) - grid.node(d, k));
}

} // namespace juvor
