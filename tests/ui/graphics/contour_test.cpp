/*
 * Follows cell values on their way to coloured curves, stage by stage: averaging to nodes, tracing
 * one level through the nodes, and choosing and colouring the levels of a picture. The tracing
 * tests skip the averaging and write a function of x and y straight to the nodes, so the expected
 * lines can be worked out by hand. The picture tests fill BedMove and read the splines back by
 * colour. Points are in page units, 100 to a cell of the basin.
 */
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/plan_fixtures.h"
#include "ui/graphics/contour_nodes.h"
#include "ui/graphics/contour_tracing.h"
#include "ui/graphics/contour_window.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using platform::Shape;
using namespace testing;

class Contours : public Test {
protected:
    /// The lines of value(x, y), at 10 page units a metre.
    template <typename Value>
    std::vector<ContourLine> traced(Value value, double level) const
    {
        // The field takes its size from the model as it is now, so a test may replace the model
        // before it calls this.
        ContourField field{model.grid.xval, {.sx = 10.0, .sy = 10.0}};
        forEachColumnInOrder(model.grid.nodes(), [&](int i, int j) {
            field.contourNodes(i, j) = value(model.grid.xval(i, j), model.grid.yval(i, j));
        });
        return traceContourLevel(model, field, level);
    }

    std::vector<PointList> curves(Colour colour) const
    {
        return pointLists(contourPicture(model, {}), Shape::Spline, colour);
    }

    ScratchFolder folder;
    Model model = basin();
};

double xOf(double x, double)
{
    return x;
}

double yOf(double, double y)
{
    return y;
}

/// The points from (x, firstY) to (x, lastY), half a cell apart.
ContourLine upright(int x, int firstY, int lastY)
{
    // lastY must be a whole number of 50-unit steps away from firstY, or the loop never ends.
    ContourLine line{{x, firstY}};
    while (line.back().y != lastY)
        line.push_back({x, line.back().y + (lastY > firstY ? 50 : -50)});
    return line;
}

TEST_F(Contours, AnOpenLineRunsFromBankToBank)
{
    // The basin is 70 m long, so the level 71 is met nowhere.
    EXPECT_THAT(traced(xOf, 15.0), ElementsAre(upright(150, 0, 400)));
    EXPECT_THAT(traced(xOf, 71.0), IsEmpty());
}

TEST_F(Contours, ALineRoundAHillEndsOnItsFirstPoint)
{
    // One node is 1 and the others are 0, so the line passes halfway along each link from that
    // node: four along the grid and two along the diagonals, of which each cell has one.
    const std::vector<ContourLine> lines = traced([](double x, double y) { return x == 30 && y == 20; }, 0.5);
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_EQ(lines[0].front(), lines[0].back());
    // The first point is left out because it comes again as the last.
    EXPECT_THAT(std::span(lines[0]).subspan(1),
                UnorderedElementsAreArray(
                    PointList{{250, 200}, {350, 200}, {300, 150}, {300, 250}, {250, 250}, {350, 150}}));
}

TEST_F(Contours, ALineCrossesTheJointOnEitherBank)
{
    model = branchedBasin(Bank::Left);
    EXPECT_THAT(traced(xOf, 25.0), ElementsAre(upright(250, 0, 700)));

    // Found on the open bank beside the joint, and then at the end of the branch.
    model = branchedBasin(Bank::Right);
    // The second line enters from the end of the branch at y = -300, crosses the joint at y = 0
    // and ends half a cell further, where the first line already runs.
    EXPECT_THAT(traced(xOf, 25.0), ElementsAre(upright(250, 0, 400), upright(250, -300, 50)));
}

TEST_F(Contours, ALineStopsAtTheEndOfItsBlock)
{
    model = branchedBasin(Bank::Right);
    const std::vector<ContourLine> lines = traced(yOf, 15.0);
    ASSERT_THAT(lines, Not(IsEmpty()));
    // The columns of the branch have i above 8. A line that simply ran on past i = 8 would leave y
    // = 150 for the branch.
    EXPECT_EQ(lines[0].front(), (Point{0, 150}));
    EXPECT_EQ(lines[0].back(), (Point{700, 150}));
    for (const ContourLine& line : lines)
        EXPECT_THAT(line, AnyOf(SizeIs(1), Each(testing::Field(&Point::y, 150))));
}

TEST_F(Contours, ALongLineComesInPieces)
{
    model = Channel{.xnumber = 601, .ynumber = 5, .znumber = 4, .length = 6000, .width = 40}.allocated();
    // 600 cells with two points each and one more make 1201 points. The second piece may be longer
    // than the remainder, which leaves room for points shared with the first.
    EXPECT_THAT(traced(yOf, 15.0), ElementsAre(SizeIs(999), SizeIs(Ge(1201 - 999))));
}

TEST_F(Contours, NodesLeanTowardsSmallCellsAndTakeOnlyTheirNeighbours)
{
    model = branchedBasin(Bank::Right);
    Field2 cells(model.grid.xval.extents());
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) { cells(i, j) = i <= 8 ? j : 100.0; });
    // A quarter of the usual 100 square metres doubles the weight, as 1 / sqrt(area) does; node
    // (1, 4) therefore counts its 5.0 twice.
    model.geometry.m_armap(2, 5) = 25.0;

    const Field2 nodes = averagedToNodes(model, cells);
    EXPECT_DOUBLE_EQ(nodes(1, 1), 2.0);
    EXPECT_DOUBLE_EQ(nodes(1, 4), (4.0 + 2 * 5.0) / 3);
    EXPECT_DOUBLE_EQ(nodes(2, 1), (2.0 + 2.0 + 100.0) / 3) << "the corner of the joint";
    // Two cells of the main block with 2 and two of the branch with 100 average to 51.
    EXPECT_DOUBLE_EQ(nodes(4, 1), 51.0) << "on the joint";
    EXPECT_DOUBLE_EQ(nodes(8, 3), 3.5) << "the end of the main block";
}

TEST_F(Contours, LevelsAreGivenOrSpreadOverTheValues)
{
    EXPECT_THAT(contourPicture(model, {}).texts(), IsEmpty()) << "letter g has no levels";

    model.display.graph = 'h';
    EXPECT_THAT(curves(Colour::Blue), IsEmpty()) << "nor has a constant";

    // The last two columns hold 0.5 and -0.5, which cancel in a sum.
    forEachColumnInOrder(model.grid.cells(),
                         [&](int i, int j) { model.sediment.BedMove(i, j) = i <= 6 ? 0.0 : 7.5 - i; });
    EXPECT_THAT(curves(Colour::Red), Not(IsEmpty())) << "only the last two columns differ";

    // 100 times the x of the cell's centre; the automatic levels see 500 to 4500.
    forEachColumnInOrder(model.grid.cells(),
                         [&](int i, int j) { model.sediment.BedMove(i, j) = 1000 * i - 1500; });
    const auto at = [](int x) {
        return ElementsAre(Each(testing::Field(&Point::x, AllOf(Ge(x - 1), Le(x)))));
    };
    // The levels lie at 0.2, 0.5 and 0.95 of the range: 500 + 0.2 * 4000 = 1300, which is met at x
    // = 13 m, or 130 units.
    EXPECT_THAT(curves(Colour::Green), at(130));
    EXPECT_THAT(curves(Colour::Cyan), at(250));
    EXPECT_THAT(curves(Colour::Red), at(430));

    // Colours follow the order in which the levels are given, not their size.
    model.display.contourLevels = {5500.0, 1500.0};
    EXPECT_THAT(curves(Colour::Blue), at(550));
    EXPECT_THAT(curves(Colour::Green), at(150));
    // With six levels the curves are all Black, and equal levels are each drawn.
    model.display.contourLevels.resize(6, 2500.0);
    EXPECT_THAT(curves(Colour::Black), SizeIs(6));
}

} // namespace
} // namespace juvor
