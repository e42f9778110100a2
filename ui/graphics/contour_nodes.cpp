/*
 * Turns values by cell into values by node, as the contour lines need them. For each node
 * nodeValue picks the cells around it, with special cases at the rim of the grid and at the joints
 * of blocks, and weightedMean averages them.
 */
#include "ui/graphics/contour_nodes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace juvor {

namespace {

/// Leaves out a cell with i = 0, which is a missing link.
double weightedMean(const Field2& values, const Field2& m_armap, std::initializer_list<Column> cells)
{
    // At least one cell must have i other than 0, or this ends as 0 / 0; nodeValue always passes
    // one with i of at least 2. Areas 4 and 16 with values 10 and 40 give weights 0.5 and 0.25,
    // and so (5 + 10) / 0.75 = 20.
    long double sum = 0;
    long double weights = 0;
    for (const Column cell : cells)
        if (cell.i != 0) {
            const long double weight = 1.0 / std::sqrt(m_armap(cell));
            sum += weight * values(cell);
            weights += weight;
        }
    return double(sum / weights);
}

double nodeValue(const Model& model, const Field2& values, int i, int j)
{
    const Grid& grid = model.grid;
    const Blocks& blocks = model.blocks;
    const Field2& m_armap = model.geometry.m_armap;
    // Node (i, j) lies between cells i and i + 1. At the rim both indices fall on the same cell,
    // which is then counted twice on both sides of the division and leaves the mean as it is.
    const int i1 = std::max(i, 2), i2 = std::min(i + 1, grid.xnumber);
    const int j1 = std::max(j, 2), j2 = std::min(j + 1, grid.ynumber);

    // The next column begins another block, so its cells are no neighbours of this node.
    if (i1 != i2 && blocks.hasHost(i2, 2))
        return weightedMean(values, m_armap, {{i1, j1}, {i1, j2}});
    // On the first or last row the cells across a joint, if there are any, take the place of the
    // missing row.
    if (i1 != i2 && j1 == j2) {
        const Field<Column, 1>& beyond = j == 1 ? blocks.Pj1MultiBlock : blocks.Pj2MultiBlock;
        return weightedMean(values, m_armap, {{i1, j1}, {i2, j1}, beyond(i1), beyond(i2)});
    }
    return weightedMean(values, m_armap, {{i1, j1}, {i2, j1}, {i1, j2}, {i2, j2}});
}

} // namespace

Field2 averagedToNodes(const Model& model, const Field2& cellValues)
{
    Field2 nodes(cellValues.extents());
    for (int i = 1; i <= model.grid.xnumber; ++i)
        for (int j = 1; j <= model.grid.ynumber; ++j)
            nodes(i, j) = nodeValue(model, cellValues, i, j);
    return nodes;
}

} // namespace juvor
