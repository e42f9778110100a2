/*
 * Checks the pictures of the longitudinal section, cross-section, bed and verification by exact
 * page coordinates, without opening a window. The fixture holds one model; its helpers store the
 * graph letter in that model and hand it to the picture function, and a test changes fields, walls
 * or settings between the calls. arrowsOf, linesOf and captionOf then pick out the figures and
 * text to compare. Expected coordinates are whole page units with the fraction cut off, so 195.8
 * appears as 195 and -23.96 as -23.
 */
#include "core/base/loops.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/section_fixtures.h"
#include "ui/graphics/bed_window.h"
#include "ui/graphics/cross_window.h"
#include "ui/graphics/longitudinal_window.h"
#include "ui/graphics/verify_window.h"

#include <gmock/gmock.h>

#include <limits>

namespace juvor {
namespace {

using platform::Pattern;
using platform::Shape;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Figures that remain in a section or verification picture with nothing else in it. In the bed
// picture they come last, after the legend.
constexpr int kBorderFigures = 2;

/// Tail and tip of each green arrow; the legend's comes last.
std::vector<PointList> arrowsOf(const Picture& picture)
{
    // An arrow is a green path of exactly three points, of which the first two are its tail and
    // tip. The length tells it from the other green paths: profiles have eight or nine points and
    // the strokes that mark the ends have two.
    std::vector<PointList> shafts;
    for (const PointList& path : linesOf(picture, Colour::Green))
        if (path.size() == 3)
            shafts.push_back({path[0], path[1]});
    return shafts;
}

// The helpers that take a graph letter leave it in the model, so a later direct call of a picture
// function draws with the last letter used. Assigning a new model drops the letter along with
// every field set before.
class SectionPicture : public testing::Test {
protected:
    SectionPicture() { model = shaped(northwardChannel()); }

    Picture longitudinal(char graph, const View& view = {}, bool flowRuns = false)
    {
        model.display.graph = graph;
        return longitudinalPicture(model, view, {}, flowRuns);
    }

    Picture cross(char graph)
    {
        model.display.graph = graph;
        return crossPicture(model, {}, 1.0);
    }

    Picture verify(char graph, const std::vector<MeasuredProfile>& profiles, Projection projection = {})
    {
        model.display.graph = graph;
        return verifyPicture(model, {}, profiles, {.IndexVerifyProfiles = projection});
    }

    Picture bed() const { return bedPicture(model, fittedBedView(model.grid)); }

    /// 1, 2, 3 and 4 in the cells from the bed up; 0 below them and 2 above.
    void stratify(Field3& field) const
    {
        forEachCellInOrder(model.grid.cellsAndGhosts(),
                           [&](int i, int j, int k) { field(i, j, k) = k <= 5 ? k - 1 : 2; });
    }

    ScratchFolder folder;
    Model model;
};

TEST_F(SectionPicture, LongitudinalArrowsFollowTheGridLineBetweenBedSurfaceAndWalls)
{
    // The largest component is drawn 145.83 units long, so 0.6 m/s sets a scale of 243.06 units
    // per m/s. The first arrow runs from x = 50 to 195, and drops by 0.15 * 243.06 = 36.46 from
    // 12.5 to -23.96. The legend's 0.1 m/s is 24 units, from 405 to 429.
    model.flow.yvel.fill(0.6);
    model.flow.zvel.fill(-0.15);
    // The sign chooses the face of the cell: -1 is the one with the higher index, 1 the one with
    // the lower. Cell i = 3 spans x from 100 to 200 and layer k = 3 spans y from 25 to 50, so this
    // wall is the red stroke at x = 200. The next one lies on the bed of the first column.
    model.walls.WallI(3, 2, 3) = -1;
    model.walls.WallK(2, 2, 2) = 1;
    const Picture picture = longitudinal('V');

    const std::vector<PointList> arrows = arrowsOf(picture);
    ASSERT_THAT(arrows, SizeIs(7 * 4 + 1));
    EXPECT_EQ(arrows.front(), (PointList{{50, 12}, {195, -23}}));
    EXPECT_EQ(arrows.back(), (PointList{{405, 39}, {429, 39}}));
    EXPECT_EQ(captionOf(picture), "Velocity, profile 2,  0.1 m/s arrow:");
    EXPECT_THAT(linesOf(picture, Colour::Red),
                ElementsAre(PointList{{0, 0}, {100, 0}}, PointList{{200, 25}, {200, 50}}));
    // Seven columns have one stroke for the bed and one for the surface, less the bed stroke of
    // the first column, which is the red wall.
    EXPECT_THAT(linesOf(picture, Colour::Blue), SizeIs(2 * 7 - 1));

    const Picture grid = longitudinal('g');
    EXPECT_THAT(linesOf(grid, Colour::Black), SizeIs(7 * 4 + kBorderFigures));
    EXPECT_THAT(grid.figures(), SizeIs(7 * 4 + kBorderFigures));
}

TEST_F(SectionPicture, EachVariableClosesItsProfilesInItsOwnWay)
{
    // The largest value, 4, takes the width unit of 43.75, so the values 1 to 4 lie 10.94, 21.88,
    // 32.81 and 43.75 units from the column's centre at x = 50.
    const PointList centres{{60, 12}, {71, 37}, {82, 62}, {93, 87}};
    // At the surface this closure takes the value 2 from above the top cell, which gives x = 71.
    // The pressure repeats the top cell's 4 there and ends at 93, and the diffusivity goes
    // straight back to the axis. Since 2 differs from the 4 below it, the cases cannot be
    // confused.
    const PointList extrapolated{{71, 100}, {50, 100}, {50, 0}, {60, 0}, {60, 12}};
    const struct {
        char graph;
        Field3& field;
        PointList centres, closure;
        const char* caption;
    } cases[] = {
        {'c', model.sediment.conc[1], centres, extrapolated, "Concentration(1,2,2,2)=1.000000"},
        {'e', model.flow.kinen, centres, extrapolated, "k(2,2,2) = 1.000000e+00"},
        {'d',
         model.flow.diff,
         centres,
         {{50, 100}, {50, 0}, {60, 0}, {60, 12}},
         "Diffusivity(2,2,2) = 1.00000"},
        {'p',
         model.flow.Pres,
         centres,
         {{93, 100}, {50, 100}, {50, 0}, {60, 0}, {60, 12}},
         "Pressure(2,2,2) =    1.00"},
        {'v',
         model.flow.yvel,
         {{86, 12}, {122, 37}, {159, 62}, {195, 87}},
         {{195, 100}, {50, 100}, {50, 0}, {86, 12}},
         "Velocity(2,2,2) = 0.000000e+00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.graph);
        stratify(c.field);
        const Picture picture = longitudinal(c.graph);
        // The field goes back to zero so that the next case starts with only its own variable set.
        c.field.fill(0.0);

        PointList expected = c.centres;
        expected.insert(expected.end(), c.closure.begin(), c.closure.end());
        // One profile for each of the seven columns of cells; the first belongs to the column
        // centred on x = 50.
        ASSERT_THAT(linesOf(picture, Colour::Green), SizeIs(7));
        EXPECT_EQ(linesOf(picture, Colour::Green).front(), expected);
        EXPECT_EQ(captionOf(picture), c.caption);
    }
    EXPECT_THAT(linesOf(longitudinal('h'), Colour::Green), IsEmpty());
}

TEST_F(SectionPicture, LongGridsGetProfilesInFewerColumns)
{
    // The numbers fit a profile in every column for 24 cells, every second for 25, every third for
    // 50 and every fourth for 100. For example, 50 cells in steps of three give 17 profiles, the
    // last one in column 49.
    for (const auto& [xnumber, profiles] : {std::pair{25, 24}, {26, 13}, {51, 17}, {101, 25}}) {
        model = shaped({.xnumber = xnumber});
        EXPECT_THAT(linesOf(longitudinal('v'), Colour::Green), SizeIs(profiles)) << xnumber;
    }
}

TEST_F(SectionPicture, AddedBlockStartsFromItsHost)
{
    model = branchedBasin(Bank::Right);

    // 4.87 page units a metre; the host's node lies 20 m from the block's first one.
    const std::vector<PointList> cells = linesOf(longitudinal('g'), Colour::Black);
    // Each column has three cells, drawn from the bed up, so index 3 * (i - 2) is the bed cell of
    // column i. Its corners 0 and 3 are the two ends of its bed.
    const auto bedOf = [&](int i) { return PointList{cells.at(3 * (i - 2))[0], cells.at(3 * (i - 2))[3]}; };
    // The 97 units between the ends are 20 m at 4.87 units a metre: the cell reaches from the
    // host's node to the block's first one.
    EXPECT_EQ(bedOf(9), (PointList{{336, 0}, {433, 0}}));
    EXPECT_EQ(bedOf(10), (PointList{{463, 0}, {511, 0}}));

    const std::vector<PointList> bedCells = pointLists(bed(), Shape::OutlinedArea, Colour::Cyan);
    const auto cell = [&](int i, int j) { return bedCells.at(4 * (i - 2) + j - 2); };
    // The edge where the block starts must fall on the host's side: corners 0 and 1 of cell (9, 2)
    // coincide with corners 0 and 3 of cell (3, 2).
    EXPECT_EQ(cell(9, 2)[0], cell(3, 2)[0]);
    EXPECT_EQ(cell(9, 2)[1], cell(3, 2)[3]);
}

TEST_F(SectionPicture, PorousBedShowsInTheVisibleColumnsWhileTheFlowRuns)
{
    model = shaped(northwardChannel(), {.FlagBedPoros = true});
    // Of the four levels the highest one is drawn: 0.5 m at 100 units a metre gives y = 50.
    model.walls.LevPorosBed.fill({0.0, 0.125, 0.25, 0.5});
    // Half a page to the left is 350 units. The column centres, at 50 to 650 before, then lie at
    // -300 to 300, and only those at 100, 200 and 300 are drawn; the one that lands on 0, the
    // page's edge, is left out.
    const View shifted{.movex = -0.5};

    EXPECT_THAT(linesOf(longitudinal('g', shifted, true), Colour::Pink),
                ElementsAre(PointList{{100, 50}, {200, 50}, {300, 50}}));
    EXPECT_THAT(linesOf(longitudinal('g', shifted, false), Colour::Pink), IsEmpty());
}

TEST_F(SectionPicture, CrossSectionShowsTheVelocityInItsPlaneAndHatchesBlockedColumns)
{
    Channel channel = northwardChannel();
    channel.level = 0.5;
    // The blocked cells are those of column j = 5 in the sections i = 2 and 3. Section 2 therefore
    // has arrows in three of its four columns and four hatched cells in the last.
    model = shaped(channel, {.iblok1 = 2, .iblok2 = 3, .jblok1 = 5, .jblok2 = 5});
    model.flow.xvel.fill(-0.06); // towards the left bank
    model.flow.yvel.fill(0.6);
    model.flow.zvel.fill(0.03);
    model.walls.WallJ(2, 2, 3) = 1;
    const Picture picture = cross('c');

    const std::vector<PointList> arrows = arrowsOf(picture);
    ASSERT_THAT(arrows, SizeIs(3 * 4 + 1));
    // The 0.6 m/s through the section sets the scale, 233.33 units for the largest component or
    // 388.9 per m/s, but is not itself visible. In the plane 0.06 m/s gives 23 units towards the
    // left bank, and 0.03 m/s gives 11.67 upwards, from -21.25 to -9.58.
    EXPECT_EQ(arrows.front(), (PointList{{110, -21}, {133, -9}}));
    EXPECT_EQ(arrows.back(), (PointList{{405, 39}, {443, 39}}));
    EXPECT_EQ(captionOf(picture), "Velocity, section 2,  0.1 m/s arrow:");
    EXPECT_THAT(linesOf(picture, Colour::Red), ElementsAre(PointList{{5, 5}, {5, 57}}));
    const std::vector<PointList> hatched = pointLists(picture, Shape::OutlinedArea, Colour::Red);
    ASSERT_THAT(hatched, SizeIs(4));
    EXPECT_EQ(hatched.back(), (PointList{{635, 110}, {635, 162}, {845, 162}, {845, 110}}));

    // Section 4 lies past the blocked ones, so its sixteen cells are drawn as plain grid.
    model.display.xnode = 4;
    const Picture grid = cross('g');
    EXPECT_THAT(grid.figures(), SizeIs(4 * 4 + kBorderFigures));
    EXPECT_EQ(captionOf(grid), "Grid, section 4");
}

TEST_F(SectionPicture, CoordinatesByLevelAreProjectedAndTheEndsMarked)
{
    model = shaped({.xnumber = 8, .znumber = 5, .length = 7.0, .width = 2.25, .level = 1.0});
    model.settings.FlagXCYC = true;
    model.grid.Xc(1, 2, 5) = 0.5;
    model.grid.Yc(2, 1, 5) = 0.5;
    model.flow.xvel.fill(1.5);
    model.flow.yvel.fill(0.25);

    const Picture along = longitudinal('c');
    EXPECT_THAT(linesOf(along, Colour::Green), Contains(PointList{{0, 75}, {50, 100}}));
    EXPECT_THAT(linesOf(along, Colour::Green), Contains(PointList{{600, 0}, {700, 0}}));
    EXPECT_THAT(linesOf(along, Colour::Blue), SizeIs(7));
    // Arrows for the 28 cells only: with this letter there is no further one for a legend.
    EXPECT_THAT(arrowsOf(along), SizeIs(7 * 4));

    const Picture across = cross('V'); // 280 page units a metre
    EXPECT_THAT(linesOf(across, Colour::Green), Contains(PointList{{0, 210}, {140, 280}}));
    EXPECT_THAT(linesOf(across, Colour::Green), Contains(PointList{{630, 0}, {630, 70}}));
    EXPECT_EQ(arrowsOf(across).front(), (PointList{{78, 35}, {117, 35}}));
}

TEST_F(SectionPicture, ProjectedArrowsHaveTheScaleOfTheLegend)
{
    model = shaped({.xnumber = 8, .znumber = 5, .length = 7.0, .width = 2.25, .level = 1.0});
    model.flow.xvel.fill(1.5);
    model.flow.zvel.fill(0.3);
    const auto shafts = [&](bool xcyc) {
        model.settings.FlagXCYC = xcyc;
        std::vector<Point> found;
        for (const PointList& arrow : arrowsOf(longitudinal('V')))
            found.push_back({arrow[1].x - arrow[0].x, arrow[1].y - arrow[0].y});
        return found;
    };

    // Along x both modes put the nodes on the same points of the page.
    const std::vector<Point> unrolled = shafts(false);
    ASSERT_THAT(unrolled, SizeIs(7 * 4 + 1));
    EXPECT_EQ(shafts(true), unrolled);
    EXPECT_EQ(captionOf(longitudinal('V')), "Velocity, profile 2,  0.4 m/s arrow:");
    // The legend's 0.4 m/s is 38.9 units, cut to 38, and the arrow's 1.5 m/s is 145. Scaled up,
    // the legend gives 142.5. Cutting it by up to one unit grows by the same factor of 3.75, which
    // is therefore the tolerance.
    EXPECT_NEAR(unrolled.front().x, unrolled.back().x * 1.5 / 0.4, 1.5 / 0.4);
}

TEST_F(SectionPicture, SectionsFarFromTheDatumAreDrawnAsNearIt)
{
    const auto channelAt = [](Vector3 datum) {
        // Steps of 1, 0.5 and 0.0625 m are binary fractions, so they add to the large datum
        // without rounding. A difference between the pictures then comes from the drawing, not
        // from the input.
        return shaped({.xnumber = 8, .znumber = 5, .level = datum.z + 1.0, .bedNode = [datum](int i, int j) {
                           return datum + Vector3{i - 1.0, 0.5 * (j - 1), 0.0625 * (i + j)};
                       }});
    };
    const auto figuresOf = [](const Picture& picture) {
        std::vector<std::pair<Colour, PointList>> found;
        for (const platform::Figure& figure : picture.figures())
            found.emplace_back(figure.colour,
                               PointList(picture.points(figure).begin(), picture.points(figure).end()));
        return found;
    };
    const Model local = channelAt({});
    const Model national = channelAt({6.5e6, 1.0e6, 16384.0}); // exact, as the nearer one
    for (const bool xcyc : {false, true})
        for (const char graph : {'g', 'V'}) {
            SCOPED_TRACE(testing::Message() << xcyc << graph);
            // The model is taken by value: the flag and letter are set on a copy, and both
            // originals stay as built for the other combinations.
            const auto pictures = [&](Model shown) {
                shown.settings.FlagXCYC = xcyc;
                shown.display.graph = graph;
                return std::pair{figuresOf(longitudinalPicture(shown, {}, {}, false)),
                                 figuresOf(crossPicture(shown, {}, 1.0))};
            };
            const auto near = pictures(local);
            // Requires more than the bare border in both pictures, since two empty ones would
            // compare equal.
            ASSERT_THAT(near.first, SizeIs(testing::Gt(kBorderFigures)));
            ASSERT_THAT(near.second, SizeIs(testing::Gt(kBorderFigures)));
            EXPECT_EQ(pictures(national), near);
        }
}

TEST_F(SectionPicture, BedIsColouredByItsChangeRelativeToTheDepth)
{
    model = shaped({.xnumber = 8, .level = 2.0});
    // With 2 m of water these changes are -5, -1, -0.5, 0.5, 1, 5 and 5.5 % of the depth. The
    // first six lie exactly on a limit and take the colour of the class below it; 5.5 % is beyond
    // the last limit.
    const std::pair<double, Colour> classes[] = {
        {-0.1, Colour::Black},  {-0.02, Colour::Green}, {-0.01, Colour::Blue}, {0.01, Colour::Cyan},
        {0.02, Colour::Yellow}, {0.1, Colour::Pink},    {0.11, Colour::Red}};
    // Only the first of the four cells in each column is changed, which is the one at index 4 * (i
    // - 2) in the picture.
    for (int i = 2; i <= 8; ++i)
        model.sediment.bedlevchange[0](i, 2) = classes[i - 2].first;
    model.display.Bio[14] = {.limit{0.25}, .colour{6}, .count = 1}; // for the colour map only
    const Picture picture = bed();

    for (int i = 2; i <= 8; ++i) {
        EXPECT_EQ(picture.figures().at(4 * (i - 2)).colour, classes[i - 2].second) << i;
        EXPECT_EQ(picture.figures().at(4 * (i - 2)).pattern, Pattern::Dense5);
    }
    // The legend has the same seven fills from the bottom up, parted where the classes part.
    const std::vector<platform::Figure>& figures = picture.figures();
    // The legend's boxes are the seven figures just before the border.
    const std::vector<platform::Figure> legend(figures.end() - 7 - kBorderFigures,
                                               figures.end() - kBorderFigures);
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(legend[index].shape, Shape::OutlinedArea);
        EXPECT_EQ(legend[index].colour, classes[index].second);
        EXPECT_EQ(legend[index].pattern, Pattern::Dense5);
    }
    // Each label starts at the upper right corner of its box.
    const int labelX = std::ranges::max(picture.points(legend[0]), {}, &Point::x).x;
    std::vector<std::string> labels;
    for (const platform::Text& text : picture.texts())
        if (text.start.x == labelX)
            labels.push_back(text.characters);
    // A label names the upper limit of its class. The topmost class has none, so its label is
    // empty.
    EXPECT_THAT(labels, ElementsAre("-5 %", "-1 %", "-0.5 %", "0.5 %", "1 %", "5 %", ""));
    EXPECT_EQ(captionOf(picture), "Bed change, % of depth at inflow");
    EXPECT_THAT(pointLists(picture, Shape::Area, Colour::Brown), IsEmpty());

    model.settings.FlagPlotVertical = true;
    const Picture turned = bed();
    // Turning the page keeps the order and number of figures, so the index of the first legend box
    // carries over from the upright picture.
    const auto legendBox = turned.points(turned.figures().at(figures.size() - 7 - kBorderFigures));
    EXPECT_GT(std::ranges::min(legendBox, {}, &Point::x).x, 98) << "right of the turned title block";
}

TEST_F(SectionPicture, BedFarFromTheOriginIsTurnedAboutItsCentre)
{
    // With coordinates of 500 and 7,000 km, a turn about the origin rather than the bed's own
    // centre would carry the bed far off the page.
    model = shaped({.bedNode = [](int i, int j) { return Vector3{5e5 + i, 7e6 + 0.5 * j}; }});

    // 50 page units a metre; the first node lies (-4, -1, -0.25) m from the centre.
    EXPECT_EQ(pointLists(bed(), Shape::OutlinedArea, Colour::Cyan).at(0).at(0), (Point{123, 251}));
}

TEST_F(SectionPicture, MeasuredValuesLieOnTheScaleOfTheComputedProfile)
{
    stratify(model.flow.yvel);
    stratify(model.sediment.conc[1]);
    // Positions are 100 units a metre apart and the first lies at x = 10, so the second, 2 m on,
    // has its axis at 210. The pair in each profile is a height and a value: 3 at 0.625 m belongs
    // at (210 + 109.4, 62.5), where the computed profile passes its third cell. The red cross
    // reaches 5 units to each side of that point.
    const std::vector<MeasuredProfile> profiles{
        {-1.0, 0.0, {{0.5, 0.75}}}, // on the edge: not drawn, yet the next keeps its distance
        {-1.0, 2.0, {{0.625, 3.0}}}};

    const Picture velocity = verify('v', profiles);
    EXPECT_THAT(linesOf(velocity, Colour::Blue), ElementsAre(PointList{{210, 0},
                                                                       {246, 12},
                                                                       {282, 37},
                                                                       {319, 62},
                                                                       {355, 87},
                                                                       {355, 100},
                                                                       {210, 100},
                                                                       {210, 0},
                                                                       {210, 0}}));
    EXPECT_THAT(linesOf(velocity, Colour::Red),
                ElementsAre(PointList{{314, 57}, {324, 67}}, PointList{{314, 67}, {324, 57}}));
    // The caption quotes the first value of the first profile, although that profile is not drawn.
    EXPECT_EQ(captionOf(velocity), "Velocity, prof 1, lev,1 = 0.75");

    EXPECT_THAT(linesOf(verify('c', profiles), Colour::Blue), ElementsAre(PointList{{220, 0},
                                                                                    {220, 12},
                                                                                    {231, 37},
                                                                                    {242, 62},
                                                                                    {253, 87},
                                                                                    {231, 100},
                                                                                    {210, 100},
                                                                                    {210, 0},
                                                                                    {220, 0}}));

    EXPECT_THAT(verify('V', profiles).figures(), SizeIs(kBorderFigures));
    EXPECT_EQ(captionOf(verify('V', profiles)), "Select a variable");
    EXPECT_EQ(captionOf(verify('c', {})), "Conc, prof 1, lev,1 = 0");
}

TEST_F(SectionPicture, MeasuredProfilesShowTheChosenComponent)
{
    model.flow.xvel.fill(0.3);
    model.flow.yvel.fill(-0.4); // 364.6 page units for 1 m/s
    const std::vector<MeasuredProfile> corner{{-1.5, 2.0, {}}, {-0.5, 2.0, {}}, {-0.5, 3.0, {}}};
    // The axes stand at 10, 110 and 210. The speed of 0.5 m/s adds 182.3 units, x adds 109.4 and y
    // takes off 145.8. Along the positions, the first profile looks along x and the last along y.
    // The middle one uses the diagonal between its neighbours: (0.3 - 0.4) / 1.414 = -0.071 m/s,
    // or -25.8 units, which gives 84.
    const std::pair<Projection, std::vector<int>> cases[] = {{Projection::Speed, {192, 292, 392}},
                                                             {Projection::X, {119, 219, 319}},
                                                             {Projection::Y, {-135, -35, 64}},
                                                             {Projection::AlongPositions, {119, 84, 64}}};
    for (const auto& [projection, expected] : cases) {
        std::vector<int> tips;
        for (const PointList& outline : linesOf(verify('v', corner, projection), Colour::Blue))
            tips.push_back(outline.at(2).x);
        EXPECT_EQ(tips, expected) << int(projection);
    }
}

TEST_F(SectionPicture, DryOrCollapsedGridLeavesOnlyTheLabels)
{
    const std::vector<MeasuredProfile> profiles{{-1.0, 2.0, {{0.5, 1.0}}}};
    const auto expectOnlyLabels = [&] {
        for (const bool xcyc : {false, true}) {
            model.settings.FlagXCYC = xcyc;
            for (const Picture& picture : {longitudinal('v'), cross('g'), verify('v', profiles)}) {
                EXPECT_THAT(picture.figures(), SizeIs(kBorderFigures));
                EXPECT_THAT(picture.texts(), SizeIs(4));
            }
        }
    };
    // Collapses the plan to a single point, so that no section has a length to scale by.
    for (Field2* plan : {&model.grid.xval, &model.grid.yval})
        plan->fill(1.0);
    model.grid.Yc.fill(1.0);
    expectOnlyLabels();

    // A new model restores the plan. Putting every node at the level of the water surface then
    // leaves no depth.
    model = shaped(northwardChannel());
    model.grid.zval.fill(1.0);
    expectOnlyLabels();
    EXPECT_THAT(pointLists(bed(), Shape::OutlinedArea, Colour::Cyan), SizeIs(1)) << "the legend's only";
    EXPECT_EQ(textAt(bed(), {20, 59}), "3D Graphics");
}

TEST_F(SectionPicture, WildSelectionsValuesAndZoomsStayOnThePage)
{
    model.display = {.xnode = 70, .ynode = 30, .znode = 20, .lnode = 9};
    // Selections beyond the grid fall back to its last line, level and size: 70, 30, 20 and 9
    // become 8, 5, 5 and 1.
    EXPECT_EQ(captionOf(longitudinal('c')), "Concentration(1,8,5,5)=0.000000");

    model.flow.xvel.fill(std::numeric_limits<double>::quiet_NaN());
    model.flow.zvel.fill(std::numeric_limits<double>::infinity());
    const View huge{.xscale = 1e300, .yscale = 1e300};
    // Not-a-number, infinity and scales of 1e300 have no place in whole page units, so each point
    // must have been limited before conversion. The bound is checked for x and y alike.
    for (const Picture& picture :
         {longitudinal('V'), longitudinal('v', huge), cross('V'), crossPicture(model, huge, 0.0),
          verify('v', {{-1.0, 2.0, {{1e300, -1e300}}}})})
        for (const platform::Figure& figure : picture.figures())
            for (const Point point : picture.points(figure))
                ASSERT_LE(std::max(std::abs(point.x), std::abs(point.y)), 2 * kPageLimit);
}

} // namespace
} // namespace juvor
