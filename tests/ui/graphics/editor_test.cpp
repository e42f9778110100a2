/*
 * Works the grid editor through mouse, menu commands and dialogs, and checks the shared model, the
 * markers and the messages. Edits reach the model in the workspace at once, while Apply reports
 * the grid change and renews the levels above an edited bed. Dialogs act on the node last hit.
 * Commands take effect and interpolations run while the test goes on, so a test settles the
 * window, waits for a condition or waits for the threads before it relies on a result.
 */
#include "core/base/status.h"
#include "core/grid/generators.h"
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/plan_fixtures.h"
#include "ui/graphics/commands.h"
#include "ui/graphics/editor_picture.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/workspace.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using platform::Shape;
using namespace testing;

const std::string kEditor = " Input Editor ";
const std::string kNodeDialog = "Input of koordinates";
const std::string kError = "Error message";
const std::string kInformation = "Information message";

enum Command {
    kGiveCoordinates = 7104,
    kFixedNodeMode = 7105,
    kDeleteFixedNode = 7106,
    kLineAttractionI = 7109,
    kDeleteAttraction = 7111,
    kInterpolateBed = 7221,
    kShowTerrain = 7222,
    kApply = 7224,
};

/// The editor on the basin: node (i, j) is drawn at (100 (i - 1), 100 (j - 1)), ten pixels to the metre.
class Editor : public Test {
protected:
    Editor()
    {
        workspace.flags.gFlagInit = true;
        open();
    }
    // Members are destroyed in reverse order, the workspace first, so the windows that use it are
    // closed before any of them goes.
    ~Editor() override { desktop.closeAll(); }

    void open() { openGraphicsWindow(workspace, *findGraphicsCommand(5410), nullptr); }

    Model model()
    {
        desktop.settle(kEditor);
        // The lambda returns by value: the test gets a copy that later commands do not change.
        return workspace.withModel([](const Model& shared) { return shared; });
    }

    std::vector<PointList> markers(Colour colour)
    {
        return pointLists(desktop.picture(kEditor), Shape::Marker, colour);
    }
    std::string note() { return textAt(desktop.movable(kEditor), {100, 10}); }

    void giveBedLevel(const std::string& level)
    {
        // The level goes to the node last hit, or to node (1, 1) if none has been hit yet.
        desktop.choose(kEditor, kGiveCoordinates);
        desktop.type(kNodeDialog, 5205, level);
        desktop.pressReturn(kNodeDialog);
    }

    ScratchFolder folder;
    Desktop desktop;
    Workspace workspace{.model = basin()};
};

TEST(EditorPicture, TheFirstNodeWithinFourPixelsIsHit)
{
    const ScratchFolder folder;
    const Grid grid = basin().grid;
    // The reach is four pixels along each axis, not a radius: (204, 96) is 5.7 pixels from the
    // node at (200, 100) and still hits it.
    EXPECT_EQ(nodeAt(grid, {10, 10}, {204, 96}), (Column{3, 2}));
    EXPECT_EQ(nodeAt(grid, {10, 10}, {205, 100}), std::nullopt);
    EXPECT_EQ(nodeAt(grid, {10, 10}, {200, 95}), std::nullopt);
    // Nodes stand 4 pixels apart here. The point is exactly on node (4, 3), but node (3, 2) at (8,
    // 4) is within reach and comes first.
    EXPECT_EQ(nodeAt(grid, {0.4, 0.4}, {12, 8}), (Column{3, 2}));
}

TEST_F(Editor, ADragMovesTheNodeByTheWayOfTheMouseAndWaitsForApply)
{
    workspace.withModel([](Model& shared) { shared.display.MouseScale = 2.0; });
    desktop.choose(kEditor, command::kTwoPointEnlarge);
    desktop.click(kEditor, {100, 100});
    desktop.click(kEditor, {100, 275}); // doubles the size about (100, 187)
    // The enlarged view shows node (3, 3) at (300, 213), so the mouse grabs it slightly off its
    // point. The way of 20 and -40 pixels, at 20 pixels a metre, moves it by 1 and -2 m; it does
    // not jump to the mouse.
    desktop.drag(kEditor, {303, 211}, {323, 171});
    desktop.drag(kEditor, {400, 100}, {450, 150});

    const Model edited = model();
    EXPECT_DOUBLE_EQ(edited.grid.xval(3, 3), 21.0);
    EXPECT_DOUBLE_EQ(edited.grid.yval(3, 3), 18.0);
    EXPECT_FALSE(edited.iteration.FlagGridChange);
    desktop.choose(kEditor, kApply);
    EXPECT_TRUE(model().iteration.FlagGridChange);
}

TEST_F(Editor, ClicksFixNodesUntilTheTableIsFull)
{
    // Nothing is fixed yet, so this delete meets an empty table.
    desktop.choose(kEditor, kDeleteFixedNode);
    desktop.choose(kEditor, kFixedNodeMode);
    // In this mode a drag fixes the node it starts on and leaves it in place. The delete further
    // down takes away the mark set last, at (300, 100).
    desktop.drag(kEditor, {200, 100}, {250, 150});
    desktop.click(kEditor, {300, 100});
    desktop.choose(kEditor, kDeleteFixedNode);
    EXPECT_THAT(markers(Colour::Blue), ElementsAre(PointList{{200, 100}}));
    EXPECT_EQ(note(), "Point mode,  1");

    // One place is left in the table: the first click takes it, the second finds the table full,
    // and the count stays at 199.
    workspace.withModel([](Model& shared) { shared.settings.fixedNodes.resize(kMostGridMarks - 1, {1, 1}); });
    desktop.click(kEditor, {300, 100});
    desktop.click(kEditor, {400, 100});
    EXPECT_EQ(note(), "Point mode, 199");
    desktop.choose(kEditor, kFixedNodeMode);
    EXPECT_EQ(note(), "");
}

TEST_F(Editor, DialogsStartFromTheNodeLastHitEvenInAnEarlierWindow)
{
    desktop.click(kEditor, {200, 300});
    desktop.close(kEditor);
    // The threads of the closed window must have ended before a new one opens on the same
    // workspace.
    workspace.threads.waitForAll();
    open();

    desktop.choose(kEditor, kLineAttractionI);
    // Return accepts the dialog as it opened, so the marker shows which node it started from.
    desktop.pressReturn("Definitions");
    EXPECT_THAT(markers(Colour::Pink), ElementsAre(PointList{{200, 300}}));
    desktop.choose(kEditor, kDeleteAttraction);
    desktop.choose(kEditor, kDeleteAttraction);
    EXPECT_THAT(model().settings.Attract, IsEmpty());

    giveBedLevel("-1.5");
    // Escape discards the 7 and brings the error message; the bed keeps the -1.5 given before.
    desktop.choose(kEditor, kGiveCoordinates);
    desktop.type(kNodeDialog, 5205, "7");
    desktop.pressEscape(kNodeDialog);
    EXPECT_EQ(desktop.acknowledge(kError), "You filled out something wrong in the dialog box");
    EXPECT_EQ(model().grid.zval(3, 4, 1), -1.5);
}

TEST_F(Editor, EachGenerateCommandRunsItsOwnGenerator)
{
    const std::vector<std::pair<int, std::function<void(Model&)>>> generators{
        {7200, [](Model& m) { sides(m.grid, m.settings, m.blocks); }},
        {7203, [](Model& m) { elliptic(m.grid, m.settings, m.blocks); }},
        {7201, [](Model& m) { Itransfinite(m.grid); }},
        {7204, [](Model& m) { Jtransfinite(m.grid); }},
        {7205, [](Model& m) { Mtransfinite(m.grid); }},
        {7206, [](Model& m) { transfinite(m.grid, m.settings); }},
    };
    // Pulls a node off the straight side, so that the generators have something to change in yval,
    // which is what the test compares.
    desktop.drag(kEditor, {300, 0}, {330, 40});
    const Model dented = model();
    for (const auto& [id, generator] : generators) {
        Model expected = dented;
        generator(expected);
        // Each command starts from the same dented grid; otherwise it would work on the result of
        // the one before and miss the expected values.
        workspace.withModel([&](Model& shared) { shared = dented; });
        desktop.choose(kEditor, id);
        const Grid grid = model().grid;
        EXPECT_TRUE(std::ranges::equal(grid.yval.values(), expected.grid.yval.values())) << id;
    }
}

TEST_F(Editor, ShowsEveryTerrainPointOfALongFileInTheColourOfItsHeight)
{
    desktop.choose(kEditor, kShowTerrain);
    EXPECT_EQ(desktop.acknowledge(kError), "Could not open 'geodata' file");

    // Heights from 0 to 10 fall into steps of 2, a limit belonging to the upper one: 1.9 is Red, 2
    // is Pink, and the highest, 10, is Blue. The points at x = -4 and x = 100 lie outside the
    // picture and get no marker.
    std::string survey = "E 1 1 0\nE 2 1 1.9\nE 3 1 2\nE -4 1 5\n";
    // The blanks push the second half far into the file, where a reader that took just the first
    // few kilobytes would miss it.
    survey.append(40'000, ' ').append("E 5 1 5\nE 6 1 7.9\nE 7 1 10\nE 100 1 10\n");
    putFile("geodata", survey);
    desktop.choose(kEditor, kShowTerrain);
    // The survey must have been read before the file is emptied. The next command then finds no
    // points, and those already shown stay.
    desktop.settle(kEditor);
    putFile("geodata", "");
    desktop.choose(kEditor, kShowTerrain);
    EXPECT_THAT(markers(Colour::Red), ElementsAre(PointList{{10, 10}}, PointList{{20, 10}}));
    EXPECT_THAT(markers(Colour::Pink), ElementsAre(PointList{{30, 10}}));
    EXPECT_THAT(markers(Colour::Yellow), ElementsAre(PointList{{50, 10}}));
    EXPECT_THAT(markers(Colour::Green), ElementsAre(PointList{{60, 10}}));
    EXPECT_THAT(markers(Colour::Blue), ElementsAre(PointList{{70, 10}}));
}

TEST_F(Editor, ApplySpreadsTheLevelsOverAnInterpolatedBed)
{
    putFile("geodata", "E -1 -1 1.4\nE 71 -1 1.4\nE -1 41 1.4\nE 71 41 1.4\n");
    desktop.choose(kEditor, kInterpolateBed);
    EXPECT_THAT(desktop.acknowledge(kInformation), StartsWith("Will start making bed interpolations"));
    // The interpolation runs beside the window; Apply given too early would work on a
    // half-finished bed.
    waitUntil([&] { return model().grid.zval(8, 5, 1) > 1.0; }, "the last node has its level");

    desktop.choose(kEditor, kApply);
    const Grid grid = model().grid;
    // The bed at 1.4 and the surface at 2.0 leave 0.6 for three layers, so the levels are 0.2
    // apart.
    for (const int k : {1, 2, 3, 4})
        EXPECT_NEAR(grid.zval(4, 3, k), 1.2 + 0.2 * k, 1e-12);
}

TEST_F(Editor, ApplyKeepsTheLevelsWhereTheBedWasNotEdited)
{
    // Even spacing would put this level at 2/3, so 0.1 shows whether Apply has touched it. The
    // drag moves the node sideways and leaves its bed alone.
    workspace.withModel([](Model& shared) { shared.grid.zval(3, 3, 2) = 0.1; });
    desktop.drag(kEditor, {200, 200}, {210, 210});
    desktop.click(kEditor, {0, 0});
    giveBedLevel("1.4");
    desktop.choose(kEditor, 7200); // Boundary slopes the bed of the two sides that meet here
    desktop.choose(kEditor, kApply);

    const Grid grid = model().grid;
    EXPECT_EQ(grid.zval(3, 3, 2), 0.1);
    // 1.4 plus a third of the remaining 0.6.
    EXPECT_NEAR(grid.zval(1, 1, 2), 1.6, 1e-12);
    // The side slopes from 1.4 at x = 0 to 0 at x = 70, which gives 1.2 at x = 10 and leaves a
    // depth of 0.8.
    EXPECT_NEAR(grid.zval(2, 1, 2), 1.2 + 0.8 / 3, 1e-12);
}

TEST_F(Editor, ApplyNamesABedAboveTheWaterAndKeepsTheSurface)
{
    giveBedLevel("15");
    desktop.choose(kEditor, kApply);
    desktop.settle(kEditor);
    EXPECT_EQ(currentStatus().mc_message, "Error, the bed is not under water at node i=1 j=1");

    giveBedLevel("1.5");
    desktop.choose(kEditor, kApply);
    // The surface is still at 2.0 after the refused Apply, so the depth is 2.0 - 1.5.
    EXPECT_DOUBLE_EQ(model().grid.depth({1, 1}), 0.5);
}

TEST_F(Editor, OneInterpolationRunsAtATimeAndClosingWaitsForIt)
{
    desktop.settle(kEditor);
    putFile("geodata", "E 0 0 1\n");
    std::unique_lock held(workspace.lock); // so that the interpolation cannot end
    desktop.choose(kEditor, kInterpolateBed);
    desktop.acknowledge(kInformation);
    desktop.choose(kEditor, kInterpolateBed);
    EXPECT_EQ(desktop.acknowledge(kError), "Process running");

    desktop.closeAll();
    // The window is gone, but the flag stays set until the interpolation has ended.
    EXPECT_TRUE(workspace.flags.gFlagEdit);
    // The lock must be released before the wait; otherwise the interpolation would wait for the
    // test and the test for the interpolation.
    held.unlock();
    workspace.threads.waitForAll();
    EXPECT_FALSE(workspace.flags.gFlagEdit);
    EXPECT_THAT(fileText("boogie.bed"), StartsWith("NoGeo: 1\n"));
}

} // namespace
} // namespace juvor
