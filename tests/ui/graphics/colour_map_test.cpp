/*
 * Builds colour maps of a small basin and reads cell colours, captions and legend labels back from
 * the picture. A test sets up the model and calls rebuilt, which prepares the classes and then
 * draws. The model, the running maxima and the chosen variable outlive a rebuild, so tests that
 * rebuild twice show what one picture leaves behind for the next.
 */
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/plan_fixtures.h"
#include "ui/graphics/colour_map_window.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using platform::Shape;
using namespace testing;

class ColourMap : public Test {
protected:
    Picture rebuilt()
    {
        // Preparing comes first: it chooses the variable that is drawn and may change the model,
        // as when the letter h turns into f. Its result is stored so that the next rebuild, made
        // with the letter f, goes on with the same variable.
        variable = prepareColourMap(model, maxima, variable);
        return colourMapPicture(model, {}, variable);
    }

    /// Of the cell (i, 2); the background if it is not filled.
    static Colour colourOfCell(const Picture& picture, int i)
    {
        // A cell is recognised by its first corner. Cells count from 2 and are 100 pixels wide, so
        // cell (4, 2) is the area that starts at (200, 0).
        for (const platform::Figure& figure : picture.figures())
            if (figure.shape == Shape::Area && picture.points(figure)[0] == Point{100 * (i - 2), 0})
                return figure.colour;
        return Colour::Background;
    }

    ScratchFolder folder;
    Model model = basin(3);
    RunningMaxima maxima;
    ColourVariable variable = ColourVariable::Velocity;
};

TEST_F(ColourMap, BedChangeFallsIntoTheBuiltInClassesWithLimitsInTheLowerOne)
{
    using enum Colour;
    // -1.0 is itself a limit and stays in the first class, while -0.99 is in the second. 500 lies
    // above 100, the last label, and still gets a colour.
    const std::vector<std::pair<double, Colour>> cells{
        {-1.0, Black}, {-0.99, Green}, {-0.01, Blue}, {0.0, Cyan}, {0.1, Yellow}, {0.11, Pink}, {500.0, Red}};
    for (int i = 2; i <= 8; ++i)
        model.sediment.BedMove(i, 2) = cells[i - 2].first;
    model.display.graph = 'h';

    const Picture picture = rebuilt();
    for (int i = 2; i <= 8; ++i)
        EXPECT_EQ(colourOfCell(picture, i), cells[i - 2].second) << cells[i - 2].first;
    EXPECT_EQ(model.display.graph, 'f');
    EXPECT_EQ(textAt(picture, kCaptionStart), " Bedlevel changes");
    // Right of the basin, which covers the frame's width from its left edge.
    EXPECT_THAT(pointLists(picture, Shape::Area, Black),
                Contains(IsSupersetOf({Point{714, 100}, Point{762, 135}})));
    EXPECT_EQ(textAt(picture, {762, 135}), "-1.000000");
    EXPECT_EQ(textAt(picture, {762, 351}), "100.000000");
}

TEST_F(ColourMap, TurnedLegendIsReadableBesideTheTurnedTitleBlock)
{
    /// Where a text may paint: a box width a character along its direction, a box height across it.
    struct Extent {
        int left, bottom, right, top;
    };
    const auto extentOf = [](const platform::Text& text) {
        // Trailing blanks paint nothing and are not counted. For a text of blanks alone
        // find_last_not_of returns npos, and adding 1 wraps round to a length of 0.
        const int along = int(text.characters.find_last_not_of(' ') + 1) * text.font.box.width;
        const int across = text.font.box.height;
        // Downward text runs from its start towards smaller y and has its height to the right, so
        // its start is the upper left corner of the box.
        if (text.font.direction == platform::Direction::Downwards)
            return Extent{text.start.x, text.start.y - along, text.start.x + across, text.start.y};
        return Extent{text.start.x, text.start.y, text.start.x + along, text.start.y + across};
    };
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    const auto overlap = [](Extent a, Extent b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    model.settings.FlagPlotVertical = true;
    model.display.graph = 'h';
    const Picture picture = rebuilt();

    // The legend comes after the cells, and before the title block.
    std::vector<Extent> legend;
    for (const platform::Figure& figure : picture.figures())
        if (figure.shape == Shape::Area) {
            const auto [low, high] = std::ranges::minmax(picture.points(figure), {}, &Point::x);
            const auto [bottom, top] = std::ranges::minmax(picture.points(figure), {}, &Point::y);
            legend.push_back({low.x, bottom.y, high.x, top.y});
        }
    legend.erase(legend.begin(), legend.end() - 7);
    // The labels are the first seven texts and the title block's come after them. The assertion
    // ends the test before the loop could index past the last text.
    ASSERT_THAT(picture.texts(), SizeIs(Gt(7)));
    for (int index = 0; index < 7; ++index) {
        const platform::Text& label = picture.texts()[index];
        EXPECT_EQ(label.font.direction, platform::Direction::Downwards);
        legend.push_back(extentOf(label));
    }
    EXPECT_EQ(picture.texts()[0].characters.substr(0, 9), "-1.000000");

    const int separator = 98;
    // Seven colour fields and seven labels make 14 boxes, so 91 pairs are compared, each once.
    for (std::size_t one = 0; one < legend.size(); ++one) {
        EXPECT_GT(legend[one].left, separator) << one;
        for (std::size_t other = one + 1; other < legend.size(); ++other)
            EXPECT_FALSE(overlap(legend[one], legend[other])) << one << " and " << other;
    }
}

TEST_F(ColourMap, AutomaticClassesAreFixedByTheFirstPicture)
{
    // Cell 2 keeps the speed 0, cell 3 has 0.1, and cell 4 has 2.0 from a negative component,
    // since the size of the velocity counts.
    model.flow.xvel(3, 2, 2) = 0.1;
    model.flow.yvel(4, 2, 2) = -2.0;
    const Picture first = rebuilt();
    EXPECT_EQ(colourOfCell(first, 2), Colour::Black);
    EXPECT_EQ(colourOfCell(first, 3), Colour::Cyan);
    EXPECT_EQ(colourOfCell(first, 4), Colour::Red);
    EXPECT_EQ(textAt(first, {762, 135}), "") << "a legend, though the letter is g";

    // Classes spread anew up to 50 would put 2.0 near the bottom. Cell 4 stays Red because the
    // limits of the first picture still hold, as does the fifth label, 1.999950, just under the
    // old largest speed.
    model.flow.xvel(2, 2, 2) = 50.0;
    model.display.graph = 'f';
    EXPECT_EQ(colourOfCell(rebuilt(), 4), Colour::Red);
    EXPECT_EQ(textAt(rebuilt(), {762, 279}), "1.999950");
}

TEST_F(ColourMap, AnEmptiedTableIsFilledOnlyAtTheSecondPicture)
{
    // Without classes the first picture fills no cell, but its 0.4 is remembered in the maxima.
    // The second picture spreads its classes up to 0.4, so 0.15 lands below the top class.
    model.display.Bio[14].count = 0;
    model.display.graph = 'h';
    model.sediment.BedMove(2, 2) = 0.4;
    const Picture first = rebuilt();
    EXPECT_EQ(textAt(first, kCaptionStart), " No variable selected");
    EXPECT_EQ(colourOfCell(first, 2), Colour::Background);

    model.sediment.BedMove(2, 2) = 0.15; // the largest so far still sets the classes
    EXPECT_EQ(colourOfCell(rebuilt(), 2), Colour::Pink);
}

TEST_F(ColourMap, EachVariableShowsItsOwnValue)
{
    model.display = {.graph = 'f', .znode = 3, .lnode = 2};
    model.settings.gsize = {0.0, 0.001, 0.002, 0.003};
    // 3 and 4 in the layer chosen by znode combine to a velocity of 5.
    model.flow.xvel(2, 2, 3) = 3.0;
    model.flow.yvel(2, 2, 3) = 4.0;
    // The bed shear takes the lowest layer, 0.3 * 1000 * 0.5 = 150, and the turbulence takes the
    // 0.25 of the top one.
    model.flow.kinen(2, 2, 2) = 0.5;
    model.flow.kinen(2, 2, 3) = 0.25;
    model.sediment.conc[2](2, 2, 3) = 0.125;
    // The mean size would be 0.3 * 0.001 + 0.7 * 0.002 = 0.0017, outside the band tested below.
    // Expected is 0.002, the size that holds the larger share.
    model.sediment.bedgrain[1](2, 2) = 0.3;
    model.sediment.bedgrain[2](2, 2) = 0.7;

    using enum ColourVariable;
    for (const auto& [shown, value, caption] : {std::tuple{Velocity, 5.0, " Velocity"},
                                                {Depth, 2.0, " Depth"},
                                                {Substrate, 0.002, " Substrate"},
                                                {BedShear, 150.0, " Bed shear stress"},
                                                {Turbulence, 0.25, " Turb. at surface"},
                                                {Concentration, 0.125, " Concentration, size 2"}}) {
        variable = shown;
        // Just the middle class is Green, and it is narrow: for the velocity 5.0 it runs from 4.95
        // to 5.05. A value that is more than one per cent off gets the other colour.
        model.display.Bio[int(shown)] = {
            .limit{0.99 * value, 1.01 * value, 2 * value}, .colour{3, 1, 3}, .count = 3};
        EXPECT_EQ(colourOfCell(rebuilt(), 2), Colour::Green) << caption;
        EXPECT_EQ(textAt(rebuilt(), kCaptionStart), caption);
    }
}

} // namespace
} // namespace juvor
