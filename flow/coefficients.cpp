/*
 * Fills in the coefficients of faces at the ends of the axes and clears those of walled faces, in
 * an equation that a scheme assembles. Clearing works by overwriting, so cutWalls has to come
 * after the coefficients are set.
 */
#include "flow/coefficients.h"

#include "core/base/loops.h"
#include "flow/power_law.h"
#include "flow/wall_flags.h"

namespace juvor {

void setBoundaryFaces(const Grid& grid, const Flow& flow, Axis axis, DiscreteEquation& eq)
{
    forEachCell(axis.firstLayer(grid.cells()), [&](int i, int j, int k) {
        setBoundaryFace(flow, axis, {i, j, k}, -1, eq);
    });
    forEachCell(axis.lastLayer(grid.cells()), [&](int i, int j, int k) {
        setBoundaryFace(flow, axis, {i, j, k}, 1, eq);
    });
}

void cutWalls(const Grid& grid, const Walls& walls, DiscreteEquation& eq)
{
    forEachCell(grid.cells(), [&](int i, int j, int k) {
        forEachWalledFace(walls, {i, j, k}, [&](Axis axis, int side) {
            (side < 0 ? axis.lower(eq) : axis.upper(eq))(i, j, k) = 0.0;
        });
    });
}

double depthToWidth(const Grid& grid, const Geometry& geometry, int i, int j)
{
    // m_dist_z counts as half the height of a cell: halves of 0.2, 0.3 and 0.5 m give a depth of 2
    // m, and over a plan area of 4 m2 the ratio is 1.
    double halfDepth = 0.0;
    for (int k = 2; k <= grid.znumber; ++k)
        halfDepth += geometry.m_dist_z(i, j, k);
    return 2.0 * halfDepth / std::sqrt(geometry.m_armap(i, j));
}

} // namespace juvor
