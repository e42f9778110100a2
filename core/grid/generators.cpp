/*
 * Moves the bed nodes of the plan grid in place, so a relaxing sweep already reads the places that
 * it has just changed. The interior generators start from the boundary lines and leave them as
 * they are, so those lines have to be divided first. The straight-line generators need one pass,
 * while the averaging and the elliptic ones repeat a fixed number of sweeps without a test for
 * convergence.
 */
#include "core/grid/generators.h"

#include "core/base/loops.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace juvor {
namespace {

constexpr int kAverageSweeps = 501;
constexpr int kEllipticSweeps = 21;

using NodeFlags = Field<std::int8_t, 2>;

Box interiorNodes(const Grid& grid)
{
    return {{2, grid.xnumber - 1}, {2, grid.ynumber - 1}, {1, 1}};
}

Vector3 bedNode(const Grid& grid, int i, int j)
{
    return grid.node({i, j}, 1);
}

void placeBedNode(Grid& grid, Column node, Vector3 place)
{
    grid.xval(node) = place.x;
    grid.yval(node) = place.y;
    grid.zval(node, 1) = place.z;
}

NodeFlags markFixedNodes(const Grid& grid, const Settings& settings)
{
    NodeFlags fixed(grid.xval.extents());
    for (const FixedNode& node : settings.fixedNodes)
        if (grid.nodes().contains({node.iFast, node.jFast, 1}))
            fixed(node.iFast, node.jFast) = 1;
    return fixed;
}

Vector3 betweenBanks(const Grid& grid, int i, int j)
{
    // With ynumber = 5, node j = 2 gets s = 0.25: three quarters of the node on bank j = 1 and one
    // quarter of that on the other bank, bed level included.
    const double s = (j - 1.0) / (grid.ynumber - 1);
    return (1.0 - s) * bedNode(grid, i, 1) + s * bedNode(grid, i, grid.ynumber);
}

Vector3 betweenEnds(const Grid& grid, int i, int j)
{
    const double t = (i - 1.0) / (grid.xnumber - 1);
    return (1.0 - t) * bedNode(grid, 1, j) + t * bedNode(grid, grid.xnumber, j);
}

template <typename Place>
void placeInterior(Grid& grid, const Place& place)
{
    forEachColumnInOrder(interiorNodes(grid), [&](int i, int j) {
        placeBedNode(grid, {i, j}, place(grid, i, j));
    });
}

/// Spaces the nodes evenly between two nodes of one grid line.
void divideEvenly(Grid& grid, Column first, Column last)
{
    // One of the two differences is zero, so the sum counts the steps along the line. The ends
    // must differ, or the next line divides by zero. From (3, 1) to (7, 1) there are 4 steps in
    // direction (1, 0), and nodes 4, 5 and 6 move to the quarter points.
    const int steps = (last.i - first.i) + (last.j - first.j);
    const Column direction{(last.i - first.i) / steps, (last.j - first.j) / steps};
    const Vector3 start = grid.node(first, 1);
    const Vector3 span = grid.node(last, 1) - start;
    for (int m = 1; m < steps; ++m)
        placeBedNode(grid, {first.i + m * direction.i, first.j + m * direction.j}, start + m * span / steps);
}

void divideBank(Grid& grid, const Blocks& blocks, const NodeFlags& fixed, int j)
{
    const Field<Column, 1>& links = j == 1 ? blocks.Pj1MultiBlock : blocks.Pj2MultiBlock;
    // Bank j = 1 borders the cells of j = 2, hence the max. Cell i + 1 spans the nodes i and i +
    // 1, so a host there puts the joint between them.
    const auto isJoint = [&](int i) { return blocks.hasHost(i + 1, std::max(j, 2)); };

    int first = 1;
    for (int i = 2; i <= grid.xnumber; ++i) {
        // Node i touches the cells i and i + 1, and a link on either makes it the end of a
        // stretch, which stays in place.
        const bool isLinked = links(i).i != 0 || links(i + 1).i != 0;
        // Right after a joint first equals i, and a stretch without steps must not reach
        // divideEvenly.
        if (i > first && (i == grid.xnumber || fixed(i, j) || isLinked || isJoint(i))) {
            divideEvenly(grid, {first, j}, {i, j});
            // A joint at i = 5 ends one stretch at node 5 and starts the next at node 6, so no
            // nodes are spread across it.
            first = isJoint(i) ? i + 1 : i;
        }
    }
}

void divideEnd(Grid& grid, const NodeFlags& fixed, int i)
{
    int first = 1;
    for (int j = 2; j <= grid.ynumber; ++j) {
        if (j == grid.ynumber || fixed(i, j)) {
            divideEvenly(grid, {i, first}, {i, j});
            first = j;
        }
    }
}

/// One interval that holds both plan coordinates of every node, m. It grows from these start values, so lo
/// is never above 10 km and hi never below zero, however far from the origin the grid lies.
struct Span {
    double lo = 10000.0;
    double hi = 0.0;
};

Span coordinateSpan(const Grid& grid)
{
    Span span;
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        span.lo = std::min({span.lo, grid.xval(i, j), grid.yval(i, j)});
        span.hi = std::max({span.hi, grid.xval(i, j), grid.yval(i, j)});
    });
    return span;
}

/// The control functions of the elliptic generator along i and j, 1/m2.
struct ControlFunctions {
    Field2 P, Q;
};

ControlFunctions controlFunctions(const Grid& grid, const Settings& settings, Span span)
{
    constexpr double kLineFactor = 0.2;
    // Nodes per m2 of the square on the span: 100 by 20 nodes over 0 to 1000 m give 0.002. The
    // caller must rule out an empty span.
    const double scale = double(grid.xnumber) * grid.ynumber / square(span.hi - span.lo);

    ControlFunctions control{Field2(grid.xval.extents()), Field2(grid.xval.extents())};
    for (const AttractData& attraction : settings.Attract) {
        // Even types shift nodes along i, odd ones along j; 0 and 1 act from a point, 2 and 3 from
        // a whole grid line. A positive amp attracts and a negative one repels. Distances count
        // grid steps, not metres.
        const bool actsOnI = attraction.type % 2 == 0;
        const bool isLine = attraction.type >= 2;
        const double strength = (isLine ? kLineFactor : 1.0) * scale * attraction.amp;
        Field2& function = actsOnI ? control.P : control.Q;
        forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
            const double di = i - attraction.i;
            const double dj = j - attraction.j;
            const double across = actsOnI ? di : dj;
            const double distance = isLine ? std::abs(across) : std::sqrt(di * di + dj * dj);
            const double sign = across / (std::abs(across) + kTiny);
            function(i, j) -= strength * sign * std::exp(-attraction.decay * distance);
        });
    }
    return control;
}

/// Where the grid equation puts node (i, j); nowhere if its neighbours lie on one line.
std::optional<Vector3> ellipticPlace(const Grid& grid, const ControlFunctions& control, int i, int j)
{
    const auto at = [&](int di, int dj) {
        return Vector3{grid.xval(i + di, j + dj), grid.yval(i + di, j + dj)};
    };
    const Vector3 alongI = 0.5 * (at(1, 0) - at(-1, 0));
    const Vector3 alongJ = 0.5 * (at(0, 1) - at(0, -1));
    const Vector3 twist = 0.25 * (at(1, 1) - at(1, -1) - at(-1, 1) + at(-1, -1));
    const double jacobianSquared = square(cross(alongI, alongJ).z);
    if (jacobianSquared == 0.0)
        return std::nullopt;

    const double alpha = dot(alongJ, alongJ) / jacobianSquared;
    const double beta = dot(alongI, alongJ) / jacobianSquared;
    const double gamma = dot(alongI, alongI) / jacobianSquared;
    const Vector3 sum = alpha * (at(-1, 0) + at(1, 0)) + gamma * (at(0, -1) + at(0, 1)) + 2.0 * beta * twist +
                        control.P(i, j) * alongI + control.Q(i, j) * alongJ;
    // On unit squares without attraction alpha and gamma are 1 and beta is 0, which leaves the
    // plain mean of the four neighbours.
    const Vector3 place = 0.5 * sum / (alpha + gamma);

    // An attraction with a negative decay grows beyond all bounds.
    return std::isfinite(place.x) && std::isfinite(place.y) ? std::optional(place) : std::nullopt;
}

} // namespace

void sides(Grid& grid, const Settings& settings, const Blocks& blocks)
{
    const NodeFlags fixed = markFixedNodes(grid, settings);
    divideBank(grid, blocks, fixed, 1);
    divideBank(grid, blocks, fixed, grid.ynumber);
    divideEnd(grid, fixed, 1);
    divideEnd(grid, fixed, grid.xnumber);
}

void elliptic(Grid& grid, const Settings& settings, const Blocks& blocks)
{
    const Span span = coordinateSpan(grid);
    // This happens if, say, all nodes lie at the origin; the control functions would then divide
    // by zero.
    if (span.hi == span.lo)
        return;
    const NodeFlags fixed = markFixedNodes(grid, settings);
    const ControlFunctions control = controlFunctions(grid, settings, span);
    const auto moveHalfway = [&](double& coordinate, double target) {
        // A target outside the span that the grid had at the start is brought back to its limit,
        // and the node goes only half the way: from 10 towards 14 it stops at 12.
        coordinate = 0.5 * std::clamp(target, span.lo, span.hi) + 0.5 * coordinate;
    };

    for (int sweep = 0; sweep < kEllipticSweeps; ++sweep) {
        forEachColumnInOrder(interiorNodes(grid), [&](int i, int j) {
            if (fixed(i, j) || blocks.hasHost(i, j) || blocks.hasHost(i + 1, j))
                return;
            if (const std::optional<Vector3> place = ellipticPlace(grid, control, i, j)) {
                moveHalfway(grid.xval(i, j), place->x);
                moveHalfway(grid.yval(i, j), place->y);
            }
        });
    }
}

void Itransfinite(Grid& grid)
{
    placeInterior(grid, betweenBanks);
}

void Jtransfinite(Grid& grid)
{
    placeInterior(grid, betweenEnds);
}

void Mtransfinite(Grid& grid)
{
    // Both terms read boundary nodes alone, which stay put, so the order of the pass does not
    // matter.
    placeInterior(grid, [](const Grid& nodes, int i, int j) {
        return 0.5 * betweenEnds(nodes, i, j) + 0.5 * betweenBanks(nodes, i, j);
    });
}

void transfinite(Grid& grid, const Settings& settings)
{
    const NodeFlags fixed = markFixedNodes(grid, settings);
    const auto diagonalMean = [&](const Grid& nodes, int i, int j) {
        if (fixed(i, j))
            return bedNode(nodes, i, j);
        // A diagonal step changes i + j by 0 or 2, so nodes with an even and an odd sum never read
        // each other. Bed levels are averaged along with the plan.
        return 0.25 * (bedNode(nodes, i - 1, j - 1) + bedNode(nodes, i - 1, j + 1) +
                       bedNode(nodes, i + 1, j + 1) + bedNode(nodes, i + 1, j - 1));
    };
    for (int sweep = 0; sweep < kAverageSweeps; ++sweep)
        placeInterior(grid, diagonalMean);
}

} // namespace juvor
