/*
 * Checks how the windows answer commands, keys, clicks and the timer, on a small basin built in
 * memory. The fixture gives the basin one red wall, and the tests of the view read shifts and
 * scales off its position in the picture. Tests that look at the model let the window settle first
 * and then read through withModel.
 */
#include "core/base/status.h"
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/plan_fixtures.h"
#include "ui/graphics/commands.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/workspace.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using platform::Key;
using platform::Shape;
using namespace command;
using namespace testing;

const std::string kMap = " Map Graphics ";
const std::string kContourMap = " Contour map ";
const std::string kColourMap = " ColorMap Graphics ";

class Frame : public Test {
protected:
    // The wall is the lower side of cell (3, 3) on level 2. Cells are 100 page units wide and cell
    // (2, 2) starts at the origin, so it begins at (100, 100). No window opens without gFlagInit.
    Frame()
    {
        workspace.model = basin();
        workspace.model.walls.WallJ(3, 3, 2) = 1;
        workspace.flags.gFlagInit = true;
    }
    // Runs before the members are destroyed, so the windows close while their workspace still
    // exists.
    ~Frame() override { desktop.closeAll(); }

    bool open(int id) { return openGraphicsWindow(workspace, *findGraphicsCommand(id), nullptr); }

    /// The one wall, which runs from (100, 100) to (200, 100) in the default view.
    PointList wall(const std::string& title = kMap)
    {
        return pointLists(desktop.picture(title), Shape::Polyline, Colour::Red).at(0);
    }

    Display display()
    {
        desktop.settle(kMap);
        return workspace.withModel([](const Model& model) { return model.display; });
    }

    ScratchFolder folder;
    Desktop desktop;
    Workspace workspace;
};

TEST_F(Frame, AWindowOpensOnceAtATimeAndOnlyOnAModel)
{
    workspace.flags.gFlagInit = false;
    EXPECT_FALSE(open(kOpenMap));
    workspace.flags.gFlagInit = true;
    EXPECT_TRUE(open(kOpenMap));
    EXPECT_FALSE(open(kOpenMap));

    desktop.choose(kMap, kEnlarge);
    desktop.close(kMap);
    // The wait lets the closed window's thread end before the map is opened again. The wall's
    // default place then shows that the enlargement was not kept.
    workspace.threads.waitForAll();
    EXPECT_TRUE(open(kOpenMap));
    EXPECT_EQ(wall(), (PointList{{100, 100}, {200, 100}}));
}

TEST_F(Frame, CommandsAndKeysMoveAndScaleThePicture)
{
    struct Case {
        std::vector<int> commands;
        std::vector<Key> keys;
        Point wallEnd; ///< may come out one unit lower
    };
    // Steps to and fro do not cancel: right is 112 units and left 98, which gives 200 + 112 - 98 =
    // 214, and up 80 and down 84 give 96. Enlarging and shrinking leave 0.96 of the size, hence
    // 192.
    const std::vector<Case> cases{
        {{kRight, kUp}, {}, {312, 180}},
        {{kLeft, kDown}, {}, {102, 16}},
        {{}, {Key::Right, Key::Left, Key::Up, Key::Down}, {214, 96}},
        {{kEnlarge, kShrink}, {}, {192, 96}},
        {{}, {Key::PageDown, Key::PageUp}, {180, 90}},
        {{kThick, kLower}, {}, {240, 80}},
        {{kThin, kHigher}, {}, {160, 125}},
        {{kEnlarge, kUp}, {Key::Home}, {200, 100}},
    };
    open(kOpenMap);
    for (const auto& [commands, keys, wallEnd] : cases) {
        desktop.choose(kMap, kBack);
        for (const int id : commands)
            desktop.choose(kMap, id);
        for (const Key key : keys)
            desktop.key(kMap, {key});
        EXPECT_THAT(wall()[1], FieldsAre(AnyOf(wallEnd.x, wallEnd.x - 1), AnyOf(wallEnd.y, wallEnd.y - 1)));
    }
}

TEST_F(Frame, TwoClicksEnlargeAboutTheirMiddleInBothMaps)
{
    workspace.model.display.MouseScale = 2.0;
    open(kOpenContourMap);
    desktop.settle(kContourMap);
    open(kOpenMap);
    // A click before the command must not count, and two clicks on one point leave the view alone.
    // The command is not chosen again, so the next two clicks must still work as a pair.
    desktop.click(kMap, {10, 10});
    desktop.choose(kMap, kTwoPointEnlarge);
    desktop.click(kMap, {10, 45});
    desktop.click(kMap, {10, 45});
    EXPECT_EQ(wall(), (PointList{{100, 100}, {200, 100}}));

    desktop.click(kMap, {185, 55}); // 350 page units wide, about (195, 100)
    desktop.click(kMap, {300, 300});
    // Doubling about (195, 100) takes x = 100 to 195 - 2 * 95 = 5 and x = 200 to 195 + 2 * 5 =
    // 205, while y stays.
    const auto enlarged = ElementsAre(FieldsAre(AnyOf(4, 5), 100), FieldsAre(AnyOf(204, 205), 100));
    EXPECT_THAT(wall(), enlarged);
    desktop.choose(kContourMap, kPressure);
    EXPECT_THAT(wall(kContourMap), enlarged);
}

TEST_F(Frame, TheLevelStaysWithinTheGrid)
{
    open(kOpenMap);
    desktop.choose(kMap, kLevels.back().id);
    EXPECT_EQ(display().znode, 4);
    desktop.choose(kMap, kNextK);
    EXPECT_EQ(display().znode, 4);
    // Three steps lead from level 4 to level 1; the other two must change nothing.
    for (int step = 0; step < 5; ++step)
        desktop.choose(kMap, kPreviousK);
    EXPECT_EQ(display().znode, 1);
}

TEST_F(Frame, TheTimerFollowsTheModel)
{
    open(kOpenMap);
    desktop.choose(kMap, kTimerPeriods.front().id);
    desktop.choose(kMap, kStartTimer);
    desktop.settle(kMap);
    // No command follows the new title, so only the timer can bring it into the picture.
    workspace.withModel([](Model& model) { model.settings.Title = "later"; });
    waitUntil(
        [&] {
            return textAt(desktop.picture(kMap), {70, 59}) == "later";
        },
        "the timer rebuilds the map");
}

TEST_F(Frame, SaveWritesThePictureOrSaysThatItCannot)
{
    open(kOpenMap);
    desktop.choose(kMap, kSave);
    desktop.settle(kMap);
    EXPECT_THAT(fileText("mapfile.met"), AllOf(HasSubstr("<svg"), HasSubstr("Grid")));

    std::filesystem::remove("mapfile.met");
    // A folder in the place of the file makes the writing fail.
    std::filesystem::create_directory("mapfile.met");
    desktop.choose(kMap, kSave);
    desktop.settle(kMap);
    EXPECT_THAT(currentStatus().mc_message, HasSubstr("cannot write file 'mapfile.met'"));
}

TEST_F(Frame, TheBedMovesToAndFro)
{
    workspace.model.sediment.bedlevchange[0].fill(0.25);
    const auto bedAfter = [&](int id) {
        desktop.choose(kMap, id);
        desktop.settle(kMap);
        return workspace.withModel([](const Model& model) { return model.grid.zval(3, 3, 1); });
    };
    open(kOpenMap);
    EXPECT_NEAR(bedAfter(kBedchangeForward), 0.25, 1e-12);
    EXPECT_NEAR(bedAfter(kBedchangeBack), 0.0, 1e-12);
}

TEST_F(Frame, AMovedBedIsSignalledToTheFlowStepsOfASedimentRun)
{
    workspace.flags.gFlagSedim = true;
    workspace.model.settings.FlagTSC = 1;
    open(kOpenMap);
    // The 0 has to come first: nothing here clears FlagGridChange, so a signal from the other
    // round would remain.
    for (const int FlagTFS : {0, 1}) {
        workspace.withModel([&](Model& model) { model.settings.FlagTFS = FlagTFS; });
        desktop.choose(kMap, kBedchangeBack);
        desktop.settle(kMap);
        EXPECT_EQ(workspace.withModel([](Model& model) { return model.iteration.FlagGridChange; }),
                  FlagTFS == 1);
    }
}

TEST_F(Frame, BedChangesOpenOneColourMap)
{
    showBedChanges(workspace);
    EXPECT_EQ(textAt(desktop.picture(kColourMap), kCaptionStart), " Bedlevel changes");
    desktop.choose(kColourMap, 942);
    EXPECT_EQ(textAt(desktop.picture(kColourMap), kCaptionStart), " Depth");

    // The colour map is still open, so this call has to change the graph of that window.
    showBedChanges(workspace);
    desktop.choose(kColourMap, kBack);
    EXPECT_EQ(textAt(desktop.picture(kColourMap), kCaptionStart), " Bedlevel changes");
    desktop.close(kColourMap);
    workspace.threads.waitForAll();
}

} // namespace
} // namespace juvor
