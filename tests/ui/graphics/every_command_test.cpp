/*
 * Opens the graphics windows of a started model, drives them with commands, keys and clicks, and
 * checks what they draw and save. Each test fills a scratch folder with inputs, prescans the grid
 * sizes, starts the model and opens windows by command id. Pictures are fetched by window title
 * and measured in page units against the title block, whose edge is y = 83 or, with turned texts,
 * x = 98. The windows work on the test's own workspace, so they are closed and their threads
 * awaited before it goes out of scope.
 */
#include "core/input/control_reader.h"
#include "flow/water_solve.h"
#include "sediment/sediment_run.h"
#include "tests/support/channel.h"
#include "tests/support/desktop.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/plan_fixtures.h"
#include "ui/default_grid.h"
#include "ui/graphics/commands.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/run_string.h"
#include "ui/workspace.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

namespace juvor {
namespace {

using platform::Key;
using platform::Modifier;

// The desktop finds a window by its exact title, blanks included. The metafile stays empty where
// no saved picture is looked for.
struct Opening {
    int command;
    std::string title;
    std::string metafile;
};

// The first entry also serves the test with a given P 2, so it has to stay a window whose picture
// can reach down to y = 0.
const std::vector<Opening> kWindows{{106, " Map Graphics ", "mapfile.met"},
                                    {9121, " Contour map ", "contour.met"},
                                    {1120, " ColorMap Graphics ", "colormap.met"},
                                    {107, " Longitudinal ", "longfile.met"},
                                    {301, " Cross-section ", "crosfil.met"},
                                    {9122, " VerifyProfile ", "verprof.met"},
                                    {108, " 3-D Bed window ", "bedfile.met"},
                                    {105, " Animation window "},
                                    {5410, " Input Editor "}};

/// The dialogs and message boxes that commands of the grid editor bring up.
const std::map<int, std::string> kQuestions{{7104, "Input of koordinates"}, {7107, "Definitions"},
                                            {7108, "Definitions"},          {7109, "Definitions"},
                                            {7110, "Definitions"},          {7221, "Information message"}};

// Each data set ends in a line break, so moreDataSets starts on a line of its own. The control has
// no P 2 unless the caller adds one, which the tests of the first picture rely on.
void startCase(Workspace& workspace, const std::string& moreDataSets = "")
{
    Channel{.lnumber = 2,
            .dataSets = "K 1 20 60000\nF 4 0.5 10 0.01\nS 1 0.0003 0.04\nS 2 0.0001 0.007\n"
                        "I 1 0.01\nI 2 0.01\nN 0 1 0.5\nN 0 2 0.5\nB 0 0 0 0 0\n" +
                        moreDataSets}
        .writeInputs();
    putFile("verify", "P 3.0 1.0 2\n0.1 0.4\n0.4 0.6\nP 5.0 1.0 1\n0.2 0.5\n");
    putFile("geodata", "E -1 -1 0\nE 9 -1 0\nE -1 3 0\nE 9 3 0\n");
    prescanGridSizes(workspace.model);
    startModel(workspace);
}

/// Starts on the inputs of an example; the river on the grid that its first start spreads over the survey.
void startExample(Workspace& workspace, const std::string& example)
{
    copyInputs("examples/" + example);
    prescanGridSizes(workspace.model);
    // The default grid needs the prescanned sizes and has to be in place before startModel. The
    // extent is used without a check, so the river's inputs must yield one.
    if (example == "river")
        writeDefaultGrid(workspace.model.grid, *surveyedExtent(workspace.model.grid));
    startModel(workspace);
}

/// Keeps the lock throughout, so that the windows get at the model only where a computation lets them in.
void computeUntil(const std::stop_token& stop, Model& model)
{
    // The stop request is looked at only between passes, so at least one whole pass runs and
    // joining the thread lasts until the current pass ends.
    do {
        EXPECT_EQ(WaterSolve(model).failure, std::nullopt);
        EXPECT_EQ(setUpSediment(model).failure, std::nullopt);
        EXPECT_EQ(computeSediment(model).failure, std::nullopt);
    } while (!stop.stop_requested());
}

void useEverything(Desktop& desktop, const std::string& title)
{
    // A command that brings up a dialog is answered with Return before the next one is chosen. An
    // id missing from kQuestions would leave its dialog unanswered.
    for (const int id : desktop.commands(title)) {
        desktop.choose(title, id);
        if (kQuestions.contains(id)) {
            desktop.pressReturn(kQuestions.at(id));
            desktop.settle(title);
        }
    }
    for (const Key key :
         {Key::Up, Key::Down, Key::Left, Key::Right, Key::PageUp, Key::PageDown, Key::Home, Key::Other})
        for (const Modifier modifier : {Modifier::None, Modifier::Ctrl, Modifier::Alt})
            desktop.key(title, {key, modifier});
    desktop.click(title, {100, 50});
    desktop.click(title, {350, 90});
}

// Worth most under the address and thread sanitizers.
TEST(GraphicsWindows, TakeEveryCommandDuringAComputation)
{
    const ScratchFolder folder;
    Desktop desktop;
    Workspace workspace;
    startCase(workspace);
    workspace.flags.gFlagFlow = true;

    // The promise and the workspace are declared before the thread and so outlive it: the
    // destructor of the jthread requests the stop and joins first.
    std::promise<void> started;
    const std::jthread computation([&](const std::stop_token& stop) {
        workspace.withModel([&](Model& model) {
            // Set while the model is already held, so that the windows open during a computation
            // and not before it.
            started.set_value();
            computeUntil(stop, model);
        });
    });
    started.get_future().wait();

    for (const Opening& window : kWindows)
        EXPECT_TRUE(openGraphicsWindow(workspace, *findGraphicsCommand(window.command), nullptr));
    for (const Opening& window : kWindows)
        useEverything(desktop, window.title);

    for (const Opening& window : kWindows) {
        // Home takes back the shifts and scalings that the commands left in the view.
        desktop.key(window.title, {Key::Home});
        EXPECT_THAT(desktop.picture(window.title).figures(), testing::Not(testing::IsEmpty()))
            << window.title;
        // Saving was among the commands just run; the closing tag shows that the file was written
        // to its end.
        if (!window.metafile.empty()) {
            EXPECT_THAT(fileText(window.metafile), testing::HasSubstr("</svg>")) << window.title;
        }
    }
    // The computation still runs here, so the windows also have to close while the model is in
    // use.
    desktop.closeAll();
    workspace.threads.waitForAll();
}

/// The corners of the box around what a window draws besides the border of its title block and the legend
/// arrow of velocity, which starts at (405, 39) in the title block and is at most 40 long.
struct Extent {
    // The inverted start values let the first point replace both corners. A picture in which no
    // figure counts gives them back unchanged.
    Point lowerLeft{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    Point upperRight{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
};

Extent drawnExtent(const Picture& picture)
{
    // The outer frame, the line above the title block and the line beside a turned one. A figure
    // is left out only if it matches point for point in this order, so a change to the frame has
    // to be made here and in expectLegendClearOfThePlan.
    const std::vector<PointList> border{
        {{0, 4}, {0, 679}, {979, 679}, {979, 4}, {0, 4}}, {{0, 83}, {979, 83}}, {{98, 4}, {98, 679}}};
    // The longest arrow ends at 405 + 40 = 445, with 5 units to spare, and its head may spread 10
    // units to either side of y = 39. A figure with even one point outside this box counts as
    // drawn.
    const auto inLegend = [](Point point) {
        return point.x >= 405 && point.x <= 450 && std::abs(point.y - 39) <= 10;
    };
    Extent extent;
    for (const platform::Figure& figure : picture.figures()) {
        const PointList points(picture.points(figure).begin(), picture.points(figure).end());
        if (std::ranges::find(border, points) != border.end() || std::ranges::all_of(points, inLegend))
            continue;
        for (const Point point : points) {
            extent.lowerLeft = {std::min(extent.lowerLeft.x, point.x), std::min(extent.lowerLeft.y, point.y)};
            extent.upperRight = {std::max(extent.upperRight.x, point.x),
                                 std::max(extent.upperRight.y, point.y)};
        }
    }
    return extent;
}

int lowestDrawn(const Picture& picture)
{
    return drawnExtent(picture).lowerLeft.y;
}

TEST(GraphicsWindows, WithoutAViewTheFirstPictureStandsAboveTheTitleBlock)
{
    const ScratchFolder folder;
    {
        // The inner block ends the first desktop and workspace before a second pair starts in the
        // same folder with a new control.
        Desktop desktop;
        Workspace workspace;
        startCase(workspace); // without P 2
        for (const Opening& window : kWindows)
            if (window.title != " Input Editor ") { // which has no title block
                EXPECT_TRUE(openGraphicsWindow(workspace, *findGraphicsCommand(window.command), nullptr));
                EXPECT_GT(lowestDrawn(desktop.picture(window.title)), 83) << window.title;
            }
        desktop.closeAll();
        workspace.threads.waitForAll();
    }
    Desktop desktop;
    Workspace workspace;
    Channel{.dataSets = "P 2 1 1 1 0 0"}.writeInputs();
    prescanGridSizes(workspace.model);
    startModel(workspace);
    openGraphicsWindow(workspace, *findGraphicsCommand(kWindows.front().command), nullptr);
    EXPECT_EQ(lowestDrawn(desktop.picture(kWindows.front().title)), 0) << "as the given P 2 asks";
    desktop.closeAll();
    workspace.threads.waitForAll();
}

TEST(GraphicsWindows, WithTurnedTextsAndNoViewTheFirstPictureStandsBesideTheTitleBlock)
{
    const ScratchFolder folder;
    Desktop desktop;
    Workspace workspace;
    startCase(workspace, "F 7 V         options");
    // If the flag were not set, no text need be turned and the loop could pass by its second
    // branch alone, so the test stops here instead.
    ASSERT_TRUE(workspace.model.settings.FlagPlotVertical);
    for (const Opening& window : kWindows)
        if (window.title != " Input Editor ") {
            EXPECT_TRUE(openGraphicsWindow(workspace, *findGraphicsCommand(window.command), nullptr));
            const Picture picture = desktop.picture(window.title);
            // The picture itself decides which line applies: one downward text holds it to x = 98,
            // and without any it is held to y = 83.
            const bool turned = std::ranges::any_of(picture.texts(), [](const platform::Text& text) {
                return text.font.direction == platform::Direction::Downwards;
            });
            if (turned)
                EXPECT_GT(drawnExtent(picture).lowerLeft.x, 98) << window.title;
            else
                EXPECT_GT(drawnExtent(picture).lowerLeft.y, 83) << window.title;
        }
    desktop.closeAll();
    workspace.threads.waitForAll();
}

/// The map, the long section and the cross-section that it shows first, in the view of its own control, with
/// the grid and with the start velocities.
TEST(GraphicsWindows, TheExamplesFitTheirPicturesIntoTheFrameAboveTheTitleBlock)
{
    for (const std::string example : {"flume", "bend", "intake", "sandtrap", "tunnel", "river"}) {
        const ScratchFolder folder;
        Desktop desktop;
        Workspace workspace;
        startExample(workspace, example);
        for (const Opening& window : kWindows)
            if (std::set<int>{106, 107, 301}.contains(window.command)) {
                EXPECT_TRUE(openGraphicsWindow(workspace, *findGraphicsCommand(window.command), nullptr));
                // Each graph is measured by itself, because velocity arrows can reach beyond the
                // grid. The limits are strict, so a figure that touches the frame fails.
                for (const int graph : {command::kGrid, command::kVelocity}) {
                    desktop.choose(window.title, graph);
                    const Extent extent = drawnExtent(desktop.picture(window.title));
                    const std::string what =
                        example + window.title + (graph == command::kGrid ? "grid" : "velocity");
                    EXPECT_GT(extent.lowerLeft.y, 83) << what;
                    EXPECT_LT(extent.upperRight.x, 979) << what;
                    EXPECT_LT(extent.upperRight.y, 679) << what;
                }
            }
        desktop.closeAll();
        workspace.threads.waitForAll();
    }
}

/// Whether the boxes and labels of a legend keep clear of the box around the rest of what stands above the
/// title block. Each label starts at the upper right corner of its box.
void expectLegendClearOfThePlan(const Picture& picture, const std::string& what)
{
    std::vector<platform::Text> labels; // the last class of the bed has none, but its place
    // Any text that starts above the title block is taken for a label of the legend.
    for (const platform::Text& text : picture.texts())
        if (text.start.y > 83)
            labels.push_back(text);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_THAT(labels, testing::SizeIs(testing::Ge(5))) << what;

    const std::vector<PointList> border{
        {{0, 4}, {0, 679}, {979, 679}, {979, 4}, {0, 4}}, {{0, 83}, {979, 83}}, {{98, 4}, {98, 679}}};
    PageBox plan;
    std::vector<PageBox> legend;
    for (const platform::Figure& figure : picture.figures()) {
        const PointList points(picture.points(figure).begin(), picture.points(figure).end());
        PageBox box;
        for (const Point point : points)
            box.take(point);
        // A box from (600, 100) to (620, 115), say, belongs to the legend if a label starts at
        // exactly (620, 115). Whatever else is not border widens the plan, so a legend box without
        // a label at that corner would count as plan.
        const bool isLegendBox = points.size() == 4 && std::ranges::any_of(labels, [&](const auto& label) {
                                     return label.start == box.high;
                                 });
        if (isLegendBox)
            legend.push_back(box);
        else if (std::ranges::find(border, points) == border.end())
            plan.take(box);
    }
    ASSERT_FALSE(plan.empty()) << what;
    // Labels count with their whole text box, since letters may reach the plan where the box
    // beside them does not.
    for (const platform::Text& label : labels)
        legend.push_back(textBox(label));
    for (const PageBox& box : legend)
        EXPECT_FALSE(box.overlaps(plan))
            << what << ": the legend at " << box.low.x << ", " << box.low.y << " lies over the plan from "
            << plan.low.x << ", " << plan.low.y << " to " << plan.high.x << ", " << plan.high.y;
}

/// In the view of each example's control, and in the view that a control without P 2 gives.
TEST(GraphicsWindows, LegendsOfTheColourMapAndTheBedStandClearOfThePlan)
{
    // The empty name selects startCase, whose control has no P 2.
    for (const std::string example : {"flume", "bend", "intake", "sandtrap", "tunnel", "river", ""}) {
        const ScratchFolder folder;
        Desktop desktop;
        Workspace workspace;
        if (example.empty())
            startCase(workspace);
        else
            startExample(workspace, example);
        const std::string what = example.empty() ? "no view" : example;
        EXPECT_TRUE(openGraphicsWindow(workspace, *findGraphicsCommand(1120), nullptr));
        desktop.choose(" ColorMap Graphics ", 941); // velocity, with its legend
        expectLegendClearOfThePlan(desktop.picture(" ColorMap Graphics "), what + ", colour map");
        EXPECT_TRUE(openGraphicsWindow(workspace, *findGraphicsCommand(108), nullptr));
        expectLegendClearOfThePlan(desktop.picture(" 3-D Bed window "), what + ", bed");
        desktop.closeAll();
        workspace.threads.waitForAll();
    }
}

} // namespace
} // namespace juvor
