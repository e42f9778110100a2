/*
 * Measures small channel grids and compares cell volumes, face areas, normals and distances with
 * hand-worked values or with rules that hold for closed cells. The helper measured allocates a
 * grid, links its blocks and then computes the geometry, and tests that need a defect change nodes
 * afterwards and call updateGeometry again. The BlockLinks tests look at the neighbour table
 * behind the joints and at contradictory links, which must be refused. Both banks are tried for
 * the branch, because the order of its cells against the host reverses from one bank to the other.
 */
#include "core/base/arithmetic.h"
#include "core/base/loops.h"
#include "core/grid/block_links.h"
#include "core/grid/grid_check.h"
#include "core/grid/metric.h"
#include "tests/core/grid/branched_channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::HasSubstr;

class Metric : public testing::Test {
    ScratchFolder folder_;
};
using BlockLinks = Metric;

// MultiBlockInit comes before updateGeometry because the first cells of a branch are measured from
// the bank of their host, which the links identify.
Model measured(const Channel& channel, const Settings& settings = {})
{
    Model model = channel.allocated(settings);
    MultiBlockInit(model.grid, model.settings, model.blocks);
    updateGeometry(model);
    return model;
}

double totalVolume(const Model& model)
{
    return sumOverCells(model.grid.cells(),
                        [&](int i, int j, int k) { return model.geometry.volume(i, j, k); });
}

/// The usual rectangle with its interior nodes pushed about.
Vector3 skewedNode(int i, int j)
{
    // Nodes with i from 2 to 8 and j from 2 to 4 are moved, by at most 0.15 in x and y. The
    // outline remains 8 m by 2 m, which is why the total volume can still be expected to be 8.0 *
    // 2.0 * 0.5.
    const double push = i > 1 && i < 9 && j > 1 && j < 5 ? 0.15 : 0.0;
    return {i - 1.0 + push * std::sin(3.0 * i + j), 0.5 * (j - 1) + push * std::cos(i + 2.0 * j), 0.0};
}

TEST_F(Metric, FacesOfEverySkewedCellClose)
{
    const Model model = measured({.bedNode = [](int i, int j) {
        return skewedNode(i, j) + Vector3{0.0, 0.0, 0.2 * std::sin(i * j)};
    }});
    const Geometry& g = model.geometry;
    forEachCellInOrder(model.grid.cells(), [&](int i, int j, int k) {
        // The area vectors of a closed surface add up to zero. With normals that point towards
        // rising indices, the three upper faces must therefore equal the three lower ones, which
        // are stored under the index one lower. The last expectation checks that direction, on
        // which the subtraction relies.
        const Vector3 upper = g.m_ar_x(i, j, k) * g.m_vec_x(i, j) + g.m_ar_y(i, j, k) * g.m_vec_y(i, j) +
                              g.m_ar_z(i, j, k) * g.m_vec_z(i, j, k);
        const Vector3 lower = g.m_ar_x(i - 1, j, k) * g.m_vec_x(i - 1, j) +
                              g.m_ar_y(i, j - 1, k) * g.m_vec_y(i, j - 1) +
                              g.m_ar_z(i, j, k - 1) * g.m_vec_z(i, j, k - 1);
        EXPECT_LT(length(upper - lower), 1e-14) << i << ' ' << j << ' ' << k;
        EXPECT_GT(std::min({g.m_vec_x(i, j).x, g.m_vec_y(i, j).y, g.m_vec_z(i, j, k).z}), 0.0);
    });
}

TEST_F(Metric, VolumesAddUpToTheDomain)
{
    EXPECT_NEAR(totalVolume(measured({.bedNode = skewedNode})), 8.0 * 2.0 * 0.5, 1e-12);
}

TEST_F(Metric, SlopeLengthensTheCellsButNotTheirPlan)
{
    const Model model = measured({.znumber = 5, .level = 20.0, .bedNode = [](int i, int j) {
                                      return Vector3{i - 1.0, 0.5 * (j - 1), 0.8 * (i - 1) - 0.4 * (j - 1)};
                                  }});
    const Geometry& g = model.geometry;
    // Four layers lie over the bed, so the centre of the lowest is at 1/8 of the depth. The slope
    // fades linearly to zero at the level surface, which leaves 7/8 of it there.
    const double share = 7.0 / 8.0; // of the bed's slope, at the centre of the bed cell
    EXPECT_NEAR(g.m_dist_x(2, 2, 2), 0.5 * std::hypot(1.0, 0.8 * share), 1e-12);
    EXPECT_NEAR(g.m_dist_y(2, 2, 2), 0.5 * std::hypot(0.5, 0.4 * share), 1e-12);
    EXPECT_NEAR(g.dz1(2, 2, 2), 0.8 * share, 1e-12);
    EXPECT_NEAR(g.dz2(2, 2, 2), -0.4 * share, 1e-12);
    // The bed at the four corners lies at 0, 0.8, -0.4 and 0.4, on average 0.2. The depth is thus
    // 19.8, and half of one of the four layers is 19.8 / 8.
    EXPECT_NEAR(g.blevel(2, 2), 19.8 / 8.0, 1e-12);
    EXPECT_NEAR(g.m_armap(2, 2), 0.5, 1e-12);

    // Entries outside the grid copy the nearest cell, except the distance in x behind the last
    // section, which is zero.
    EXPECT_EQ(g.m_dist_x(0, 3, 2), g.m_dist_x(2, 3, 2));
    EXPECT_EQ(g.m_dist_x(10, 3, 2), 0.0);
    EXPECT_EQ(g.m_dist_y(4, 6, 3), g.m_dist_y(4, 5, 3));
    EXPECT_EQ(g.m_dist_z(10, 3, 2), g.m_dist_z(9, 3, 2));
    EXPECT_EQ(g.m_dist_z(4, 3, 7), g.m_dist_z(4, 3, 5));
}

TEST_F(Metric, BranchStartsAtTheBankOfItsHost)
{
    for (const bool onRightBank : {true, false}) {
        const BranchedChannel channel(onRightBank);
        const Model model = measured(channel, channel.links);
        const Geometry& g = model.geometry;
        // The right bank lies at y = 0 and its branch runs towards negative y, the left one
        // towards positive y. The cells of the first branch section are 0.3 m long, 1 m wide and
        // 0.1 m high, from which the distances and the face area below follow.
        const double away = onRightBank ? -1.0 : 1.0;
        EXPECT_NEAR(totalVolume(model), (8.0 * 2.0 + 4.0 * 0.9) * 0.5, 1e-12);
        EXPECT_NEAR(g.dy1(10, 3), away * 0.3, 1e-12);
        EXPECT_NEAR(g.dx2(10, 3), -away, 1e-12);
        EXPECT_NEAR(g.m_dist_x(10, 3, 2), 0.15, 1e-12);
        EXPECT_NEAR(g.m_ar_y(10, 1, 2), 0.3 * 0.1, 1e-12);
        EXPECT_NEAR(g.m_vec_y(10, 1).x, -away, 1e-12);
        EXPECT_EQ(describeFold(model.grid, model.settings), std::nullopt);
        // Without the links, the step from section 9 to section 10 counts as an ordinary cell, and
        // that cell is folded.
        EXPECT_NE(describeFold(model.grid, Settings{}), std::nullopt);
    }
}

TEST_F(Metric, TriangularCellIsReportedAndMeasured)
{
    Model model = measured({});
    // Two corners of cell (4, 5) now coincide, which halves its area from 0.5 to 0.25. The faults
    // are cleared first, so that the count covers this one update.
    model.grid.yval(4, 5) = model.grid.yval(4, 4);
    clearArithmeticFaults();
    updateGeometry(model);
    EXPECT_EQ(takeArithmeticFaults(), 0);
    EXPECT_THAT(fileText("boogie"), HasSubstr(" Error for i=4 j=5 k=7\n"));
    EXPECT_NEAR(model.geometry.m_armap(4, 5), 0.25, 1e-12);
}

TEST_F(Metric, CellWithoutAreaEndsTheProgram)
{
    Model model = measured({});
    // Both i-sides of cell (4, 2) now lie at the same x, so the cell has no area left.
    model.grid.xval(4, 1) = model.grid.xval(4, 2) = model.grid.xval(3, 1);
    EXPECT_EQ(exitOf([&] { updateGeometry(model); }), Exit::Unusable);
    EXPECT_THAT(fileText("boogie"), HasSubstr(" Error in ofvmetric-44 for i=4 j=2 k=1\n"));

    const BranchedChannel channel(true);
    model = measured(channel, channel.links);
    // This puts a node of the first branch section back onto the host's bank. The message names
    // host cell 5, the one that branch column 3 meets.
    model.grid.yval(10, 3) = 0.0;
    EXPECT_EQ(exitOf([&] { updateGeometry(model); }), Exit::BadGrid);
    EXPECT_THAT(fileText("boogie"), HasSubstr(" MB-met-Error for i=5 "));
}

TEST_F(BlockLinks, NeighboursContinueStraightAcrossTheBank)
{
    for (const bool onRightBank : {true, false}) {
        const BranchedChannel channel(onRightBank);
        const Model model = measured(channel, channel.links);
        const Field<Neighbours, 2>& beside = model.blocks.neighbours;
        // Branch columns 2..5 meet host cells 4..7 in rising order on the right bank and in
        // falling order on the left, so column 3 meets cell 5 or cell 6. Pointers to members let
        // the same expectations serve both banks. In the branch, e leads towards the joint.
        const Column host = onRightBank ? Column{5, 2} : Column{6, 5};
        const Column behind = onRightBank ? Column{5, 3} : Column{6, 4};
        const Column first{10, 3};
        const Column second{11, 3};
        const auto near = onRightBank ? &Neighbours::s : &Neighbours::n;
        const auto far = onRightBank ? &Neighbours::ss : &Neighbours::nn;

        EXPECT_EQ(std::pair(model.blocks.ISkjotMB(9), model.blocks.ISkjotMB(10)), std::pair(1, 0));
        EXPECT_EQ(beside(behind).*near, host);
        EXPECT_EQ(beside(behind).*far, first);
        EXPECT_EQ(beside(host).*near, first);
        EXPECT_EQ(beside(host).*far, second);
        EXPECT_EQ(beside(second).e, first);
        EXPECT_EQ(beside(second).ee, host);
        EXPECT_EQ(beside(first).e, host);
        EXPECT_EQ(beside(first).ee, behind);
        // Cell 3 lies beside the joint, outside the host cells 4..7, so it keeps the plain index
        // beyond the bank.
        EXPECT_EQ(beside(3, host.j).*far, (Column{3, onRightBank ? 0 : 7}));
    }
}

TEST_F(BlockLinks, ContradictoryLinksAreRefused)
{
    const struct {
        int firstStart, secondJoint, secondStart;
        const char* text;
    } cases[] = {
        {2, 12, 7, "MB-1 indekser: 2 13 7 "},       {5, 12, -2, "MB-2 indekser: 5 13 5 "},
        {-2, 12, 7, "MB-3 indekser: 2 13 10 "},     {2, 16, 4, "MB-6 indekser: 13 4 17 4 2"},
        {-2, 16, -4, "MB-7 indekser: 13 5 17 2 5"},
    };
    for (const auto& c : cases) {
        // Blocks are counted from 1, so the leading 0 fills an unused entry. As in
        // BranchedChannel, a negative start puts the block on the left bank.
        Model model = Channel{.xnumber = 20}.allocated(
            {.MBNo = 2, .MBSkjot{0, 12, c.secondJoint}, .MBStart{0, c.firstStart, c.secondStart}});
        const auto error = fatalErrorOf([&] { MultiBlockInit(model.grid, model.settings, model.blocks); });
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->code(), Exit::Refused);
        EXPECT_THAT(error->what(), HasSubstr(c.text));
    }
}

} // namespace
} // namespace juvor
