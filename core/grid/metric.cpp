/*
 * Derives the finite-volume geometry from the node coordinates: half lengths, face areas, normals
 * and derivatives, filed mostly under corner a of each cell. metric measures every column between
 * its own corners and fills the ghost cells around the grid. smetric then adds the derivatives and
 * measures the linked columns again, with corners on the host's bank, so it has to run second.
 * updateGeometry runs the whole chain and is the one to call once nodes have moved.
 */
#include "core/grid/metric.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/corners.h"
#include "core/model/arrays.h"

#include <algorithm>

namespace juvor {
namespace {

constexpr double kShortestEdge = 1e-10; ///< m

/// m2, added behind a joint: until smetric has run, those cells reach back to a node line of another block
/// and may well have no area.
constexpr double kJointPadding = 0.5e-5;

/// The mean of a cell's four edges in each direction, m.
struct CellSpans {
    Vector3 alongI, alongJ;
    double height = 0.0;
};

// Reads the levels k and k - 1, so the callers start at k = 2. Corners a and c, like b and d, are
// joined along i; a and b, like c and d, along j. Parallel edges of 4 m on one side and 2 m on the
// other give a span of 3 m.
inline CellSpans spansOf(const Grid& grid, const Corners& corners, int k)
{
    const auto& [a, b, c, d] = corners;
    const auto edge = [&](Column from, Column to) {
        return 0.5 *
               ((grid.node(to, k) - grid.node(from, k)) + (grid.node(to, k - 1) - grid.node(from, k - 1)));
    };
    const auto rise = [&](Column node) { return grid.zval(node, k) - grid.zval(node, k - 1); };
    return {.alongI = 0.5 * (edge(c, a) + edge(d, b)),
            .alongJ = 0.5 * (edge(b, a) + edge(d, c)),
            .height = 0.25 * (rise(a) + rise(b) + rise(c) + rise(d))};
}

// The lengths are taken in three dimensions and so include the slope of the edges. A span of 4 m
// is stored as 2 m.
void setHalfLengths(const Grid& grid, const Corners& corners, Geometry& geometry)
{
    for (int k = 2; k <= grid.znumber; ++k) {
        const CellSpans spans = spansOf(grid, corners, k);
        geometry.m_dist_x(corners.a, k) = 0.5 * length(spans.alongI);
        geometry.m_dist_y(corners.a, k) = 0.5 * length(spans.alongJ);
        geometry.m_dist_z(corners.a, k) = 0.5 * spans.height;
    }
}

void setDerivatives(const Grid& grid, const Corners& corners, Geometry& geometry)
{
    const Column cell = corners.a;
    // A node has one x and y for its whole height, so the plan components are taken once, from the
    // bed cell; only the vertical ones change with k.
    const CellSpans atBed = spansOf(grid, corners, 2);
    geometry.dx1(cell) = atBed.alongI.x;
    geometry.dy1(cell) = atBed.alongI.y;
    geometry.dx2(cell) = atBed.alongJ.x;
    geometry.dy2(cell) = atBed.alongJ.y;
    for (int k = 2; k <= grid.znumber; ++k) {
        const CellSpans spans = spansOf(grid, corners, k);
        geometry.dz1(cell, k) = spans.alongI.z;
        geometry.dz2(cell, k) = spans.alongJ.z;
        geometry.dz3(cell, k) = spans.height;
    }
}

/// The k-faces of a column and its plan area. A face without area gets no normal.
void setLevelFaces(const Grid& grid, const Corners& corners, double padding, Geometry& geometry)
{
    const Column cell = corners.a;
    for (int k = 1; k <= grid.znumber; ++k) {
        const Vector3 face = levelFaceVector(grid, corners, k);
        const double area = length(face) + padding;
        geometry.m_ar_z(cell, k) = area;
        geometry.m_vec_z(cell, k) = area < kSmallestFace ? Vector3{} : face / area;
    }
    // The padding enlarges the area but not the face vector, so a padded face has a normal shorter
    // than one. Area times normal gives back the vertical component of the vector, and the padding
    // cancels out.
    geometry.m_armap(cell) = geometry.m_ar_z(cell, 2) * geometry.m_vec_z(cell, 2).z;
}

/// Sets the areas of the vertical faces between two node columns, and returns their normal: to the left of
/// the way from the first column to the second, or none if the two coincide.
Vector3 setUprightFaces(const Grid& grid, Column from, Column to, Column face, Field3& areas)
{
    const Vector3 edge = planEdge(grid, from, to);
    const double width = length(edge);
    const auto rise = [&](Column node, int k) { return grid.zval(node, k) - grid.zval(node, k - 1); };
    // The face is a trapezium: 4 m wide with uprights of 1 m and 2 m, it has 6 m2.
    for (int k = 2; k <= grid.znumber; ++k)
        areas(face, k) = width * 0.5 * (rise(from, k) + rise(to, k));
    // Turns the edge a quarter anticlockwise, so (0, -2) gives (1, 0). Swapping the two ends would
    // reverse the normal.
    return width < kShortestEdge ? Vector3{} : Vector3{-edge.y, edge.x, 0.0} / width;
}

/// The faces towards i+1, and in the first cross-section also those towards i-1.
void setIFaces(const Grid& grid, const Corners& corners, Geometry& geometry)
{
    const auto& [a, b, c, d] = corners;
    geometry.m_vec_x(a) = setUprightFaces(grid, a, b, a, geometry.m_ar_x);
    // Further downstream, the face towards i - 1 is the one that the column before it has towards
    // i + 1.
    if (a.i == 2)
        geometry.m_vec_x(c) = setUprightFaces(grid, c, d, c, geometry.m_ar_x);
}

/// The faces towards j+1, and on the right bank also those towards j-1.
void setJFaces(const Grid& grid, const Corners& corners, Geometry& geometry)
{
    const auto& [a, b, c, d] = corners;
    geometry.m_vec_y(a) = setUprightFaces(grid, c, a, a, geometry.m_ar_y);
    if (a.j == 2)
        geometry.m_vec_y(b) = setUprightFaces(grid, d, b, b, geometry.m_ar_y);
}

/// Copies a column's half lengths into the ghost cells beside it. m_dist_x stays 0 behind the outlet.
void setGhostLengths(const Grid& grid, int i, int j, Geometry& geometry)
{
    // The half lengths and blevel of (i, j) must be set before they are copied from here.
    const auto copyTo = [&](Field3& field, Column ghost) {
        for (int k = 2; k <= grid.znumber; ++k)
            field(ghost, k) = field(i, j, k);
    };
    if (i == 2) {
        copyTo(geometry.m_dist_x, {1, j});
        copyTo(geometry.m_dist_x, {0, j});
    }
    if (i == 2 || i == grid.xnumber) {
        const Column ghost{i == 2 ? 1 : i + 1, j};
        copyTo(geometry.m_dist_z, ghost);
        geometry.blevel(ghost) = geometry.blevel(i, j);
    }
    if (j == 2 || j == grid.ynumber)
        copyTo(geometry.m_dist_y, {i, j == 2 ? 1 : j + 1});

    Field3& halfHeight = geometry.m_dist_z;
    const int top = grid.znumber;
    // With znumber = 11, levels 0 and 1 repeat level 2, and levels 12 and 13 repeat level 11.
    halfHeight(i, j, 0) = halfHeight(i, j, 1) = halfHeight(i, j, 2);
    halfHeight(i, j, top + 2) = halfHeight(i, j, top + 1) = halfHeight(i, j, top);
}

double paddingBehindJoints(const Settings& settings, int i)
{
    const auto joints = std::span(settings.MBSkjot).subspan(1, settings.MBNo);
    // Entry 0 of MBSkjot is skipped. Cell i starts at node line i - 1, so a joint at 20 pads the
    // cells of i = 21.
    return kJointPadding * double(std::ranges::count(joints, i - 1));
}

std::optional<Cell> findSmallFace(const Geometry& geometry, const Box& faces, double smallest)
{
    return findCell(faces, [&](int i, int j, int k) { return geometry.m_ar_z(i, j, k) < smallest; });
}

/// Two nodes in one place make a triangular cell, with neither area nor normal on that side.
void warnOfCoincidentNodes(const Grid& grid, const Geometry& geometry)
{
    // A zero normal is what setUprightFaces leaves where two nodes coincide. Normals along i
    // belong to node lines in i and cells in j, those along j the other way round, hence the
    // swapped ranges.
    const auto withoutNormal = [](const Field<Vector3, 2>& normals, Range is, Range js) {
        return findCell({is, js, {1, 1}},
                        [&](int i, int j, int) { return dot(normals(i, j), normals(i, j)) == 0.0; });
    };
    std::optional<Cell> face = withoutNormal(geometry.m_vec_x, grid.nodes().i, grid.cells().j);
    if (!face)
        face = withoutNormal(geometry.m_vec_y, grid.cells().i, grid.nodes().j);
    // Only the first such face is logged, and the calculation goes on with the triangular cell.
    if (face)
        logText(" Error for i=%d j=%d k=%d\n", face->i, face->j, grid.znumber + 1);
}

/// Gives the added cell beside a host the host's bank nodes as its corners.
void fitAgainstHost(const Grid& grid, Column host, Column cell, Geometry& geometry)
{
    const std::string_view side = host.j == 2 ? "right" : "left";
    logText("MB setup for %s side, Pj%d(%d)=%d,%d\n", side, host.j == 2 ? 1 : 2, host.i, cell.i, cell.j);

    const Corners corners = cornersAgainst(host, cell);
    const auto& [a, b, c, d] = corners;
    if (planDistance(grid, c, a) < kShortestSideEdge || planDistance(grid, d, b) < kShortestSideEdge)
        fvfree(Exit::BadGrid, format(" MB-met-Error for i=%d j=%d k=%d\n", host.i, host.j, 1));

    // These calls overwrite what was worked out from the cell's own corners. The padding is 0 now
    // that the corners lie on the host's bank, so a face that is too small shows up in the search
    // below.
    setDerivatives(grid, corners, geometry);
    setHalfLengths(grid, corners, geometry);
    setJFaces(grid, corners, geometry);
    setLevelFaces(grid, corners, 0.0, geometry);

    const Box faces{{a.i, a.i}, {a.j, a.j}, grid.nodes().k};
    if (const std::optional<Cell> face = findSmallFace(geometry, faces, kSmallestSideFace))
        fvfree(Exit::BadGrid, format("MultiBlock error for %s side\ni=%d k=%d\n"
                                     "ia=%d ja=%d\nib=%d jb=%d\nic=%d jc=%d\nid=%d jd=%d\n",
                                     side, host.i, face->k, a.i, a.j, b.i, b.j, c.i, c.j, d.i, d.j));
}

} // namespace

void metric(const Grid& grid, const Settings& settings, Geometry& geometry)
{
    setProgram(" In metric ");
    showMessage(" Calculating metric ");
    logText(" In metric \n\n After initiation loop \n\n");
    showMessage(" After initiation loop ");

    forEachColumn(grid.cells(), [&](int i, int j) {
        const Corners corners = ownCorners({i, j});
        setHalfLengths(grid, corners, geometry);
        setIFaces(grid, corners, geometry);
        setJFaces(grid, corners, geometry);
        setLevelFaces(grid, corners, paddingBehindJoints(settings, i), geometry);
        // Half the height of the bed cell, which is the distance from the bed to its centre. It
        // has to be set before setGhostLengths copies it.
        geometry.blevel(i, j) = geometry.m_dist_z(i, j, 2);
        setGhostLengths(grid, i, j, geometry);
    });

    const Box levelFaces{grid.cells().i, grid.cells().j, grid.nodes().k};
    if (const std::optional<Cell> face = findSmallFace(geometry, levelFaces, kSmallestFace))
        fail(Exit::Unusable,
             format(" Error in ofvmetric-44 for i=%d j=%d k=%d\n", face->i, face->j, face->k));
    warnOfCoincidentNodes(grid, geometry);

    showMessage(" After main metric loop ");
    logText("End of metric routine\n");
}

void smetric(const Grid& grid, const Blocks& blocks, Geometry& geometry)
{
    // Covers all columns, linked ones included, so it must come before the loop that replaces the
    // values of those.
    forEachColumn(grid.cells(), [&](int i, int j) { setDerivatives(grid, ownCorners({i, j}), geometry); });
    for (int i = 2; i <= grid.xnumber; ++i) {
        if (const Column cell = blocks.Pj1MultiBlock(i); cell.i != 0)
            fitAgainstHost(grid, {i, 2}, cell, geometry);
        if (const Column cell = blocks.Pj2MultiBlock(i); cell.i != 0)
            fitAgainstHost(grid, {i, grid.ynumber}, cell, geometry);
    }
}

void copyNodeLevels(Grid& grid, int from, int to)
{
    for (int j = 1; j <= grid.ynumber; ++j)
        for (int k = 1; k <= grid.znumber; ++k)
            grid.zval(to, j, k) = grid.zval(from, j, k);
}

void updateGeometry(Model& model)
{
    copyNodeLevels(model.grid, 1, 0);
    metric(model.grid, model.settings, model.geometry);
    smetric(model.grid, model.blocks, model.geometry);
}

} // namespace juvor
