/*
 * Distorts small channel grids, runs the side and interior generators on them and measures where
 * the nodes end up. Undistorted copies are the reference where a grid must be restored or left
 * alone, and single coordinates are compared with hand-worked values elsewhere. Where sides is
 * followed by transfinite or elliptic, the order matters, because the boundary has to be set
 * before the interior is fitted to it.
 */
#include "core/base/loops.h"
#include "core/grid/block_links.h"
#include "core/grid/generators.h"
#include "tests/core/grid/branched_channel.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace juvor {
namespace {

class Generators : public testing::Test {
    ScratchFolder folder_;
};

// Compares the nodes of the lowest level, k = 1. A NaN fails the test shift <= largest and so
// becomes the maximum, but the next column would replace it again. The isfinite expectation is
// what makes a NaN in the middle of the grid fail the test.
double largestShift(const Grid& a, const Grid& b)
{
    double largest = 0.0;
    forEachColumnInOrder(a.nodes(), [&](int i, int j) {
        const double shift = length(a.node({i, j}, 1) - b.node({i, j}, 1));
        largest = shift <= largest ? largest : shift;
        EXPECT_TRUE(std::isfinite(shift));
    });
    return largest;
}

TEST_F(Generators, InteriorOfATiltedRectangleIsRestored)
{
    const Model even = Channel{.bedNode = [](int i, int j) {
                           return Vector3{1.0 * i, 0.5 * j, 0.01 * i - 0.02 * j};
                       }}.allocated();
    const std::function<void(Grid&)> generators[] = {Itransfinite, Jtransfinite, Mtransfinite,
                                                     [](Grid& grid) { transfinite(grid, {}); }};
    for (const auto& generate : generators) {
        Grid grid = even.grid;
        // Three different interior nodes are spoiled, one coordinate each, so the boundary that
        // the generators interpolate from stays intact.
        grid.xval(3, 2) = grid.yval(8, 4) = grid.zval(5, 3, 1) = 9.0;
        generate(grid);
        EXPECT_LT(largestShift(grid, even.grid), 1e-12);
    }
}

TEST_F(Generators, TransfiniteFollowsItsOwnPairOfSides)
{
    // Raising the node at j = 5 moves that side from y = 2 to y = 3. Interpolating between the
    // sides j = 1 and j = 5 gives (0 + 3) / 2 = 1.5, between the unchanged ends i = 1 and i = 9 it
    // gives 1.0, and the mean of both is 1.25.
    const std::pair<void (*)(Grid&), double> cases[] = {
        {Itransfinite, 1.5}, {Jtransfinite, 1.0}, {Mtransfinite, 1.25}};
    for (const auto& [generate, middle] : cases) {
        Grid grid = Channel{}.allocated().grid;
        grid.yval(5, 5) += 1.0;
        generate(grid);
        EXPECT_NEAR(grid.yval(5, 3), middle, 1e-12);
    }
}

TEST_F(Generators, FixedNodesStayAndBreakTheBoundary)
{
    Model model = Channel{}.allocated({.fixedNodes{{3, 1}, {9, 3}, {5, 3}, {0, 0}}});
    Grid& grid = model.grid;
    // A fixed boundary node splits its side into two straight stretches. From y = 0 at i = 1 to
    // -0.6 at i = 3, node 2 gets -0.3; from there back to 0 at i = 9, node 8 keeps one sixth,
    // -0.1.
    grid.yval(3, 1) = -0.6;
    grid.zval(9, 3, 1) = -0.2;
    grid.xval(5, 3) = 4.3;
    sides(grid, model.settings, model.blocks);
    transfinite(grid, model.settings);
    elliptic(grid, model.settings, model.blocks);
    EXPECT_NEAR(grid.yval(2, 1), -0.3, 1e-12);
    EXPECT_NEAR(grid.yval(8, 1), -0.1, 1e-12);
    EXPECT_NEAR(grid.zval(9, 4, 1), -0.1, 1e-12);
    EXPECT_EQ(grid.xval(5, 3), 4.3);
}

TEST_F(Generators, BlocksAreNotDrawnTogetherAcrossTheirJoint)
{
    for (const bool onRightBank : {true, false}) {
        const BranchedChannel channel(onRightBank);
        Model model = channel.allocated(channel.links);
        MultiBlockInit(model.grid, model.settings, model.blocks);
        const Grid even = model.grid;
        model.grid.xval(11, 1) += 0.2;
        sides(model.grid, model.settings, model.blocks);
        elliptic(model.grid, model.settings, model.blocks);
        EXPECT_LT(largestShift(model.grid, even), 1e-12);

        const int bank = onRightBank ? 1 : 5;
        // Node 3 is the corner where host cell 4 begins, so sides must keep it as the end of a
        // stretch. Node 2 then lands halfway between 0 and 2.4.
        model.grid.xval(3, bank) = 2.4;
        sides(model.grid, model.settings, model.blocks);
        EXPECT_NEAR(model.grid.xval(2, bank), 1.2, 1e-12);
    }
}

TEST_F(Generators, AttractionsDrawTheLinesOfTheirDirection)
{
    // The spacing is 1 m, so the undisturbed gap across two cells is 2.0. Types 0 and 2 must
    // narrow the gap in i, types 1 and 3 the gap in j, while the other direction stays within
    // 0.02.
    const Channel square{.xnumber = 9, .ynumber = 9, .length = 8.0, .width = 8.0};
    for (int type = 0; type <= 3; ++type) {
        Model model = square.allocated({.Attract{{.i = 5, .j = 5, .type = type, .amp = 1.0, .decay = 0.5}}});
        elliptic(model.grid, model.settings, model.blocks);
        const double gapInI = model.grid.xval(6, 5) - model.grid.xval(4, 5);
        const double gapInJ = model.grid.yval(5, 6) - model.grid.yval(5, 4);
        EXPECT_LT(type % 2 == 0 ? gapInI : gapInJ, 1.95) << type;
        EXPECT_NEAR(type % 2 == 0 ? gapInJ : gapInI, 2.0, 0.02) << type;
    }
}

TEST_F(Generators, EllipticLeavesNodesThatItCannotPlace)
{
    // A grid without width, one without any extent, and an attraction with an extreme decay. The
    // shift is compared with exactly 0.0, since a node that cannot be placed has to keep its old
    // position.
    for (Model model : {Channel{.width = 0.0}.allocated(), Channel{.length = 0.0, .width = 0.0}.allocated(),
                        Channel{}.allocated({.Attract{{.amp = 1.0, .decay = -1e6}}})}) {
        const Grid before = model.grid;
        elliptic(model.grid, model.settings, model.blocks);
        EXPECT_EQ(largestShift(model.grid, before), 0.0);
    }
}

} // namespace
} // namespace juvor
