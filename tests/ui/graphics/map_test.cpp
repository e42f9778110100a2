/*
 * Checks the plan point by point by calling mapPicture directly, without windows or threads. Each
 * test changes the model or the view, draws again and looks up lines by colour and texts by start
 * point. In the basin's default view a cell is 100 units wide and cell (2, 2) is centred at (50,
 * 50).
 */
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/plan_fixtures.h"
#include "ui/graphics/arrow.h"
#include "ui/graphics/map_window.h"

#include <gmock/gmock.h>

#include <limits>

namespace juvor {
namespace {

using platform::Shape;
using namespace testing;

class Map : public Test {
protected:
    std::vector<PointList> lines(Colour colour) const
    {
        return pointLists(picture(), Shape::Polyline, colour);
    }
    // Draws anew at each call, so a change to the model or the view shows in the next lookup.
    Picture picture() const { return mapPicture(model, view); }

    ScratchFolder folder;
    // The tests write to bedgrain[3] and conc[3], so lnumber must be at least 3.
    Model model = basin(3);
    View view;
};

TEST_F(Map, TitleBlockStandsAtTruncatedPositions)
{
    model.settings.Title = "a title of more than thirty characters";
    model.settings.FlagTFS = 1;
    model.settings.TimeStep = 0.5;
    model.iteration.Iter = 4;
    EXPECT_EQ(textAt(picture(), {20, 59}), "Map");
    EXPECT_EQ(textAt(picture(), {70, 59}), "a title of more than thirty ch");
    EXPECT_EQ(textAt(picture(), kCaptionStart), "Grid");
    // At iteration 4 three time steps count: 3 * 0.5 = 1.5 s.
    EXPECT_THAT(textAt(picture(), {20, 11}),
                MatchesRegex("JUVOR TAV-VRN    Date: .. ... ....    Comp. time:     1.500 sec."));
    EXPECT_THAT(lines(Colour::Black), IsSupersetOf({PointList{{0, 4}, {0, 679}, {979, 679}, {979, 4}, {0, 4}},
                                                    PointList{{0, 83}, {979, 83}}}));

    model.settings.FlagPlotVertical = true;
    model.display.graph = 'V';
    model.flow.xvel.fill(0.3);
    model.flow.yvel.fill(0.4);
    EXPECT_EQ(textAt(picture(), {70, 659}), "Map");
    EXPECT_THAT(textAt(picture(), {70, 559}), StartsWith("a title"));
    EXPECT_EQ(textAt(picture(), {41, 659}), "Velocity(2,2,2)= 0.5000 m/s");
    EXPECT_THAT(lines(Colour::Black), Contains(PointList{{98, 4}, {98, 679}}));
    EXPECT_EQ(picture().texts()[0].font.direction, platform::Direction::Downwards);
}

TEST_F(Map, ArrowsAndTheirLegendShareOneScale)
{
    model.display.graph = 'V';
    // The tiny addition keeps truncation from turning 80 into 79. It also makes the arrow of -0.75
    // slightly longer than 40 units, which is why it ends at y = 9 and not at 10.
    view.var_mult_scale = 72.0 / 35.0 + 1e-9; // 80 page units for the largest component
    model.flow.xvel(2, 2, 2) = 1.5;
    model.flow.yvel(3, 2, 2) = -0.75;
    model.flow.xvel(2, 2, 3) = 9.0; // another level

    EXPECT_THAT(lines(Colour::Green),
                IsSupersetOf({PointList{{50, 50}, {130, 50}, {100, 60}}, PointList{{100, 40}, {130, 50}}}));
    EXPECT_THAT(lines(Colour::Green), Contains(ElementsAre(Point{150, 50}, Point{150, 9}, _)));
    // 40 units stand for 0.75 m/s, which is cut to 0.7. The legend arrow is then 0.7 / 1.5 * 80 =
    // 37 whole units long and ends at 405 + 37 = 442.
    EXPECT_EQ(textAt(picture(), kCaptionStart), "Velocity, level 2,  0.7 m/s arrow:");
    EXPECT_THAT(lines(Colour::DarkGrey)[0], ElementsAre(Point{405, 39}, Point{442, 39}, _));
}

TEST(Legend, VelocityIsCutToOneDigit)
{
    // The argument is the velocity of one page unit. Further digits are dropped, not rounded, so
    // 990 gives 900 and the arrow stays within 40 units.
    for (const auto& [ofFortyUnits, shown] :
         {std::pair{0.0734, 0.07}, {12.5, 10.0}, {2.51, 2.0}, {990.0, 900.0}})
        EXPECT_DOUBLE_EQ(legendVelocity(ofFortyUnits / 40), shown);
}

TEST_F(Map, BarsAreMeasuredAgainstTheirReference)
{
    model.display.graph = 'e';
    model.flow.kinen(3, 3, 2) = 1.0;
    model.flow.kinen(2, 2, 2) = 2.0;
    EXPECT_THAT(lines(Colour::Green), Contains(PointList{{50, 50}, {57, 127}}));
    EXPECT_EQ(textAt(picture(), kCaptionStart), "k(2,2,2) = 2.000000e+00");

    model.display.graph = 'p';
    // A negative value turns the bar to the lower left. As the only pink line, it also shows that
    // the other cells draw none.
    model.flow.Pres(2, 5, 2) = -8.0;
    EXPECT_THAT(lines(Colour::Pink), ElementsAre(PointList{{50, 350}, {34, 194}}));
}

TEST_F(Map, DigitsGiveTheSampleAndTheDominantSize)
{
    model.sediment.intBedSediment(2, 2) = 12;
    // Sizes 2 and 3 have equal shares; the lower number is shown.
    model.sediment.bedgrain[2](2, 2) = model.sediment.bedgrain[3](2, 2) = 0.5;
    model.display.graph = 's';
    EXPECT_EQ(textAt(picture(), {50, 50}), "1");
    model.display.graph = 'b';
    EXPECT_EQ(textAt(picture(), {50, 50}), "2");
}

TEST_F(Map, OutlineIsOpenWhereABranchJoins)
{
    for (const Bank bank : {Bank::Right, Bank::Left}) {
        model = branchedBasin(bank);
        model.walls.WallJ(9, 2, 2) = 1;
        const double zoom = 0.875 + 1e-9; // the plan is 70 m high: 5 page units a metre
        view = {.xscale = zoom, .yscale = zoom, .movey = 0.5};
        model.display.graph = 'f';

        // A closed ring: the seven cells' two banks less the joint, the branch's two banks, and three ends.
        const std::vector<PointList> outline = lines(Colour::Blue);
        EXPECT_THAT(outline, SizeIs(2 * 7 - 4 + 2 * 3 + 3 * 4));
        PointList ends;
        for (const PointList& line : outline)
            ends.insert(ends.end(), line.begin(), line.end());
        // In a closed ring each corner ends exactly two lines, so a gap or a line across the joint
        // would upset the count.
        for (const Point end : ends)
            EXPECT_THAT(ends, Contains(end).Times(2));
        // The wall stands where the branch begins, 10 m along the right bank or 50 m along the
        // left, hence x = 50 or 250 at 5 units a metre.
        const PointList wall =
            bank == Bank::Right ? PointList{{50, 350}, {50, 300}} : PointList{{250, 400}, {250, 450}};
        EXPECT_THAT(lines(Colour::Red), ElementsAre(wall));
    }
}

TEST_F(Map, WildChoicesAndValuesStayWithinTheModelAndThePage)
{
    // All four choices lie beyond the model and are drawn back to its last indices, 8, 5, 4 and
    // size 3.
    model.display = {.graph = 'c', .xnode = 70, .ynode = 30, .znode = 20, .lnode = 9};
    model.sediment.conc[3](8, 5, 4) = 0.25;
    EXPECT_EQ(textAt(picture(), kCaptionStart), "Conc.(3,8,5,4)=2.500000e-01");

    model.sediment.conc[3](8, 5, 4) = std::numeric_limits<double>::quiet_NaN();
    model.sediment.conc[3](2, 2, 4) = -1e300;
    EXPECT_EQ(textAt(picture(), kCaptionStart), "Not finite");
    // The huge negative value in cell (2, 2) stops at the lower limit, and the NaN in cell (8, 5)
    // is drawn to the upper one.
    EXPECT_THAT(lines(Colour::Green), IsSupersetOf({PointList{{50, 50}, {-kPageLimit, -kPageLimit}},
                                                    PointList{{650, 350}, {kPageLimit, kPageLimit}}}));
}

} // namespace
} // namespace juvor
