#include "core/base/loops.h"
#include "flow/coefficients.h"
#include "flow/links.h"
#include "flow/second_order.h"
#include "flow/wall_flags.h"

#include <optional>
#include <utility>

namespace juvor {
namespace {

/// One of the two cells of a face.
struct FaceCell {
    Cell cell;
    Axis axis;                        ///< the cell's own direction that crosses the face
    int towardsFace;                  ///< the step along it: 1 or -1
    std::optional<double> distBehind; ///< half length of the cell on its other side; none: first order
};

FaceSide sideOf(const FaceCell& c, double dist, DiscreteEquation& eq)
{
    const double weight = c.distBehind ? extrapolation(dist, *c.distBehind) : kNoExtrapolation;
    double& lower = c.axis.lower(eq)(c.cell);
    double& upper = c.axis.upper(eq)(c.cell);
    return c.towardsFace > 0 ? FaceSide{upper, lower, c.axis.farUpper(eq)(c.cell), weight}
                             : FaceSide{lower, upper, c.axis.farLower(eq)(c.cell), weight};
}

void addFace(const Model& model, double flux, double area, const FaceCell& from, const FaceCell& to,
             DiscreteEquation& eq)
{
    const double dFrom = from.axis.dist(model.geometry)(from.cell);
    const double dTo = to.axis.dist(model.geometry)(to.cell);
    const double viscosity = atFace(model.flow.gama(from.cell), model.flow.gama(to.cell), dFrom, dTo);
    addSecondOrderFace(flux, viscosity * area / (dFrom + dTo), sideOf(from, dFrom, eq), sideOf(to, dTo, eq));
}

bool hasBankLink(const Blocks& blocks, const Grid& grid, Cell c, int outwards)
{
    return outwards < 0 ? c.j == 2 && blocks.Pj1MultiBlock(c.i).i != 0
                        : c.j == grid.ynumber && blocks.Pj2MultiBlock(c.i).i != 0;
}

/// Whether the face between the cells p and n is cut by a joint or belongs to the faces around a link.
bool touchesLink(const Model& model, Axis axis, Cell p, Cell n)
{
    if (axis == kAxisI)
        return model.blocks.hasHost(p.i, p.j) || model.blocks.hasHost(n.i, n.j);
    return axis == kAxisJ &&
           (hasBankLink(model.blocks, model.grid, p, -1) || hasBankLink(model.blocks, model.grid, n, 1));
}

void addInnerFace(const Model& model, Axis axis, Cell p, DiscreteEquation& eq)
{
    const Cell n = axis.shifted(p, 1);
    if (touchesLink(model, axis, p, n))
        return;
    const Field3& dist = axis.dist(model.geometry);
    const Range range = axis.of(model.grid.cells());
    const Cell beyond = axis.shifted(n, 1);
    const bool lineEnds =
        axis.of(n) == range.last || (axis == kAxisI && model.blocks.hasHost(beyond.i, beyond.j));
    addFace(model, axis.flux(model.flow)(p), diffusionArea(model.geometry, axis, p),
            {p, axis, 1, axis.of(p) == range.first ? std::nullopt : std::optional(dist(axis.shifted(p, -1)))},
            {n, axis, -1, lineEnds ? std::nullopt : std::optional(dist(beyond))}, eq);
}

void addInnerFaces(const Model& model, Axis axis, DiscreteEquation& eq)
{
    // An i-face adds to the cells of two planes, so neighbouring planes take turns.
    const Box faces = axis.innerFaces(model.grid.cells());
    for (const int parity : {0, 1})
        forEachPlane(faces, [&](int plane) {
            if (plane % 2 == parity)
                forEachCellInOrder(kAxisI.with(faces, {plane, plane}), [&](int i, int j, int k) {
                    addInnerFace(model, axis, {i, j, k}, eq);
                });
        });
}

/// The link face and the faces behind its two cells, along the line that runs from the host into the block.
void addLinkFaces(const Model& model, const Link& link, int k, DiscreteEquation& eq)
{
    const Geometry& g = model.geometry;
    const auto at = [k](Column c) { return Cell{c.i, c.j, k}; };
    const double dHost = g.m_dist_y(link.host, k);
    const double dAdded = g.m_dist_x(link.added, k);

    addFace(model, link.outflow(model.flow, k), g.m_ar_y(link.face(), k),
            {at(link.host), kAxisJ, link.outwards, g.m_dist_y(link.behindHost(), k)},
            {at(link.added), kAxisI, -1, g.m_dist_x(link.behindAdded(), k)}, eq);
    addFace(model, link.outwards * model.flow.flow2(link.innerFace(), k), g.m_ar_y(link.innerFace(), k),
            {at(link.behindHost()), kAxisJ, link.outwards, g.m_dist_y(link.behindHost(2), k)},
            {at(link.host), kAxisJ, -link.outwards, dAdded}, eq);
    if (continuesBehind(model.grid, model.blocks, link))
        addFace(model, model.flow.flow1(link.added, k), g.m_ar_x(link.added, k),
                {at(link.added), kAxisI, 1, dHost},
                {at(link.behindAdded()), kAxisI, -1, g.m_dist_x(link.behindAdded(2), k)}, eq);
}

/// Whether the line of cells along the axis ends at this cell's face on the given side, -1 or 1.
bool endsAt(const Model& model, Axis axis, Cell c, int side)
{
    const Range range = axis.of(model.grid.cells());
    if (!range.contains(axis.of(c)))
        return false;
    const bool atEdge = axis.of(c) == (side < 0 ? range.first : range.last);
    return isWalled(model.walls, axis, c, side) ||
           (atEdge && !(axis == kAxisJ && hasBankLink(model.blocks, model.grid, c, side)));
}

/// A far coefficient that would reach past a wall or the edge of the grid joins the near one.
void foldFarCoefficients(const Model& model, Axis axis, DiscreteEquation& eq)
{
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        const Cell c{i, j, k};
        if (endsAt(model, axis, c, -1) || endsAt(model, axis, axis.shifted(c, -1), -1))
            axis.lower(eq)(c) += std::exchange(axis.farLower(eq)(c), 0.0);
        if (endsAt(model, axis, c, 1) || endsAt(model, axis, axis.shifted(c, 1), 1))
            axis.upper(eq)(c) += std::exchange(axis.farUpper(eq)(c), 0.0);
    });
}

} // namespace

void coeffe_SOU(const Model& model, DiscreteEquation& eq)
{
    const Grid& grid = model.grid;
    for (const Axis axis : kAxes) {
        forEachCell(grid.nodes(), [&](int i, int j, int k) {
            axis.lower(eq)(i, j, k) = axis.upper(eq)(i, j, k) = 0.0;
            axis.farLower(eq)(i, j, k) = axis.farUpper(eq)(i, j, k) = 0.0;
        });
        addInnerFaces(model, axis, eq);
        setBoundaryFaces(grid, model.flow, axis, eq);
    }
    forEachLink(grid, model.blocks, grid.cells().k,
                [&](const Link& link, int k) { link.hostCoefficient(eq)(link.host, k) = 0.0; });
    forEachLink(grid, model.blocks, grid.cells().k,
                [&](const Link& link, int k) { addLinkFaces(model, link, k, eq); });
    for (const Axis axis : kAxes)
        foldFarCoefficients(model, axis, eq);
    cutWalls(grid, model.walls, eq);
}

} // namespace juvor
