/*
 * Projects the plan of the grid onto the page and draws its edges, cells and walls. A mapping is
 * first fitted to the extent of the nodes; a level then uses it once to place its nodes, and later
 * drawing reads those stored points. Cells at a joint between blocks take two of their corners
 * from the host block, and since the drawing asks for corners through one function, outlines and
 * walls follow the joint as well.
 */
#include "ui/graphics/plan.h"

#include "core/base/loops.h"

#include <algorithm>
#include <cmath>

namespace juvor {

namespace {

constexpr double kLeastExtent = 0.1; ///< m
constexpr platform::Size kVisible{900, 650};

template <typename Position>
PlanMapping fitted(const Grid& grid, const View& view, Position position)
{
    Vector3 low = position(1, 1);
    Vector3 high = low;
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        const Vector3 node = position(i, j);
        low = {std::min(low.x, node.x), std::min(low.y, node.y)};
        high = {std::max(high.x, node.x), std::max(high.y, node.y)};
    });
    // The smaller ratio is used for both directions, so the whole grid fits undistorted before the
    // view's own scales apply. A grid of 1400 m by 400 m gives min(700 / 1400, 400 / 400) = 0.5.
    // The least extent keeps a grid without width or height from dividing by zero.
    const double fit = double(std::min(kFrameWidth / std::max(kLeastExtent, high.x - low.x),
                                       kFrameHeight / std::max(kLeastExtent, high.y - low.y)));
    return {fit * view.xscale, fit * view.yscale, view.shiftX(), view.shiftY(), low.x, low.y};
}

void drawVisibleLine(Picture& picture, Point from, Point to, Colour colour)
{
    // The start alone decides: a line that begins in view is passed on whole, wherever it ends.
    if (isVisible(from))
        picture.line(from, to, colour);
}

} // namespace

PlanMapping planMapping(const Grid& grid, const View& view)
{
    return fitted(grid, view, [&](int i, int j) { return Vector3{grid.xval(i, j), grid.yval(i, j)}; });
}

PlanMapping planMapping(const Grid& grid, const View& view, int k)
{
    return fitted(grid, view, [&](int i, int j) { return Vector3{grid.Xc(i, j, k), grid.Yc(i, j, k)}; });
}

std::array<Column, 4> cornerNodes(const Model& model, int i, int j)
{
    if (!model.blocks.hasHost(i, j))
        return {{{i - 1, j - 1}, {i - 1, j}, {i, j}, {i, j - 1}}};
    const Column host = model.blocks.Pi1MultiBlock(i, j).host;
    // The host's bank is at its last j or at its first, and the order of the two nodes turns with
    // it. With ynumber = 10, host (5, 10) gives (5, 10) and (4, 10), while host (5, 2) gives (4,
    // 1) and (5, 1).
    if (host.j == model.grid.ynumber)
        return {{host, {host.i - 1, host.j}, {i, j}, {i, j - 1}}};
    return {{{host.i - 1, host.j - 1}, {host.i, host.j - 1}, {i, j}, {i, j - 1}}};
}

void drawCellOutline(Picture& picture, const Corners& corners)
{
    // The first corner is repeated to close the ring.
    picture.polyline({corners[0], corners[1], corners[2], corners[3], corners[0]}, Colour::Black);
}

bool isVisible(Point point)
{
    return 0 <= point.x && point.x < kVisible.width && 0 <= point.y && point.y < kVisible.height;
}

PlanLevel::PlanLevel(const Model& model, const PlanMapping& mapping, int k)
    : model_(model), k_(k), nodes_(model.grid.xval.extents())
{
    const Grid& grid = model.grid;
    // Nodes count from 1 and cells from 2, so the lower corners of the first cells are covered.
    // The level keeps a reference to the model, which must outlive it.
    for (int i = 1; i <= grid.xnumber; ++i)
        for (int j = 1; j <= grid.ynumber; ++j)
            nodes_(i, j) = mapping(grid.Xc(i, j, k), grid.Yc(i, j, k));
}

Corners PlanLevel::corners(int i, int j) const
{
    const auto [a, b, c, d] = cornerNodes(model_, i, j);
    return {node(a), node(b), node(c), node(d)};
}

PageBox PlanLevel::extent() const
{
    PageBox box;
    for (int i = 1; i <= model_.grid.xnumber; ++i)
        for (int j = 1; j <= model_.grid.ynumber; ++j)
            box.take(nodes_(i, j));
    return box;
}

void PlanLevel::drawOutline(Picture& picture, Outline outline) const
{
    for (int i = 2; i <= model_.grid.xnumber; ++i)
        for (int j = 2; j <= model_.grid.ynumber; ++j) {
            // Without alongJoints a cell with a host loses its bank edges too, not only the edge
            // at the joint.
            if (outline.alongJoints || !model_.blocks.hasHost(i, j))
                drawDomainEdges(picture, i, j);
            if (outline.withGrid && isVisible(corners(i, j)[0]))
                drawCellOutline(picture, corners(i, j));
            // Walls come last in each cell, so their red covers the blue and black just drawn
            // there.
            drawWalls(picture, i, j);
        }
}

void PlanLevel::drawDomainEdges(Picture& picture, int i, int j) const
{
    const Blocks& blocks = model_.blocks;
    const Corners p = corners(i, j);
    if (i == 2)
        drawVisibleLine(picture, p[0], p[1], Colour::Blue);
    else if (i == model_.grid.xnumber || blocks.hasHost(i + 1, j))
        drawVisibleLine(picture, p[2], p[3], Colour::Blue);
    // The bank is left open where an added block joins it, which a nonzero i marks.
    if (j == 2 && blocks.Pj1MultiBlock(i).i == 0)
        drawVisibleLine(picture, p[0], p[3], Colour::Blue);
    else if (j == model_.grid.ynumber && blocks.Pj2MultiBlock(i).i == 0)
        drawVisibleLine(picture, p[1], p[2], Colour::Blue);
}

void PlanLevel::drawWalls(Picture& picture, int i, int j) const
{
    const Corners p = corners(i, j);
    const int wallI = model_.walls.WallI(i, j, k_);
    const int wallJ = model_.walls.WallJ(i, j, k_);
    // The sign picks the side: 1 is the side towards the lower index, -1 the side at the cell's
    // own index. Other values draw nothing.
    if (wallI == 1)
        drawVisibleLine(picture, p[0], p[1], Colour::Red);
    if (wallI == -1)
        drawVisibleLine(picture, p[2], p[3], Colour::Red);
    if (wallJ == 1)
        drawVisibleLine(picture, p[0], p[3], Colour::Red);
    if (wallJ == -1)
        drawVisibleLine(picture, p[1], p[2], Colour::Red);
}

} // namespace juvor
