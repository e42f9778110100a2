/*
 * Drives the section, bed and verification windows through their commands and keys, and checks
 * what a window remembers between them. open stores the title that after and close then use, so it
 * has to come first. after sends the commands in the order given and returns the picture left by
 * the last one; an empty list just returns the current picture.
 */
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/section_fixtures.h"
#include "ui/graphics/commands.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/workspace.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using namespace command;
using platform::Key;
using platform::Modifier;

struct Opener {
    int command;
    const char* title;
};

constexpr Opener kLongitudinal{107, " Longitudinal "};
constexpr Opener kCross{301, " Cross-section "};
constexpr Opener kBed{108, " 3-D Bed window "};
constexpr Opener kVerify{9122, " VerifyProfile "};

class SectionWindow : public testing::Test {
protected:
    SectionWindow()
    {
        workspace.model = shaped(northwardChannel());
        // Marks the model as existing, since here it is built directly and not by the program's
        // start.
        workspace.flags.gFlagInit = true;
    }
    // Closes the windows before the members go, because the windows draw from the workspace.
    ~SectionWindow() override { desktop.closeAll(); }

    void open(Opener opener)
    {
        title = opener.title;
        ASSERT_TRUE(openGraphicsWindow(workspace, *findGraphicsCommand(opener.command), nullptr));
    }

    void close()
    {
        // Closing comes before the wait, as the thread of an open window would not end.
        desktop.close(title);
        workspace.threads.waitForAll();
    }

    Picture after(std::initializer_list<int> commands)
    {
        for (const int id : commands)
            desktop.choose(title, id);
        return desktop.picture(title);
    }

    Picture after(platform::KeyPress press)
    {
        desktop.key(title, press);
        return desktop.picture(title);
    }

    Display display()
    {
        return workspace.withModel([](const Model& model) { return model.display; });
    }

    ScratchFolder folder;
    Desktop desktop;
    Workspace workspace;
    std::string title;
};

TEST_F(SectionWindow, EachVariableKeepsItsOwnProfileWidth)
{
    workspace.model.flow.kinen.fill(1.0);
    workspace.model.flow.Pres.fill(1.0);
    open(kLongitudinal);
    const auto width = [](const Picture& picture) { return linesOf(picture, Colour::Green).at(0)[0].x - 50; };

    // The width unit is 43.75. Enlarging doubles it to 87.5 for the kinetic energy, while the
    // pressure still starts from 43 and halves to 21. Commands given while the grid is shown leave
    // the stored 87 alone, and a later shrink brings it to 41.
    EXPECT_EQ(width(after({kKineticEnergy, kVarEnlarge})), 87);
    EXPECT_EQ(width(after({kPressure})), 43);
    EXPECT_EQ(width(after({kVarEnlarge})), 21);
    EXPECT_EQ(width(after({kGrid, kVarShrink, kBack, kKineticEnergy})), 87);
    EXPECT_EQ(width(after({kVarShrink})), 41);

    after({kSectionsJ.back().id});
    EXPECT_EQ(display().ynode, 5);
}

TEST_F(SectionWindow, CrossSectionStopsAtTheLastLineAndKeepsItsArrowLength)
{
    workspace.model.flow.yvel.fill(0.6);
    open(kCross);

    EXPECT_EQ(captionOf(after({kVelocity, kSectionsI.back().id, kPreviousI, kVarEnlarge, kBack})),
              "Velocity, section 7,  0.05 m/s arrow:");
}

TEST_F(SectionWindow, BedViewKeepsItsAnglesAtHomeAndItsZoomWhenClosed)
{
    constexpr int kRotateDown = 413;
    const auto corner = [](const Picture& picture) { return picture.points(picture.figures().at(0))[0]; };
    open(kBed);
    const Point start = corner(after({}));
    EXPECT_EQ(display().graph, 'f');

    const Point tilted = corner(after({Key::Up, Modifier::Alt}));
    EXPECT_EQ(tilted.x, start.x);
    EXPECT_NE(tilted.y, start.y);
    EXPECT_EQ(corner(after({Key::Up, Modifier::None})), (Point{tilted.x, tilted.y + 50}));
    // Home undoes the shift of 50 units and the shrinking but keeps the tilt. After closing and
    // reopening, the turn and zoom are still there while the shift to the left is gone.
    EXPECT_EQ(corner(after({kShrink, kBack})), tilted);

    const Point zoomed = corner(after({kRotateDown, kEnlarge}));
    EXPECT_NE(zoomed, start);
    after({kLeft});
    close();
    open(kBed);
    EXPECT_EQ(corner(after({})), zoomed);
}

TEST_F(SectionWindow, BedCommandsShowTheMovedBedAtOnce)
{
    workspace.model.sediment.bedlevchange[0].fill(0.25);
    const auto height = [](const Picture& picture) { return picture.points(picture.figures().at(0))[2].y; };
    open(kBed);
    const int start = height(after({}));

    EXPECT_NEAR(height(after({kBedchangeForward})), start + 11, 1);
    EXPECT_EQ(height(after({kBedchangeBack})), start);
}

TEST_F(SectionWindow, VerificationNeedsItsFileAndTwoPositionsForALine)
{
    constexpr int kXDirection = 9125;
    constexpr int kParallel = 9127;
    // Opening stops at the error message until it is acknowledged, so it runs on another thread
    // while this one answers. get() then joins it before the next open writes the title again.
    auto refused = std::async(std::launch::async, [&] { open(kVerify); });
    EXPECT_EQ(desktop.acknowledge("Error message"), "An error occured during reading of the 'verify' file");
    refused.get();
    EXPECT_FALSE(workspace.flags.gFlagVerifyProfile);

    workspace.model.flow.xvel.fill(0.3);
    workspace.model.flow.yvel.fill(-0.4);
    const auto tip = [](const Picture& picture) { return linesOf(picture, Colour::Blue).at(0)[2].x; };
    putFile("verify", "P -1.0 2.0 1\n0.5 0.3\n");
    open(kVerify);
    // A single position gives no line to project on, so the x component stays: 10 + 0.3 * 364.6 =
    // 119. With two positions along y the result is 10 - 145.8, or -135.
    EXPECT_EQ(tip(after({kVelocityProfiles, kXDirection, kParallel})), 119);
    EXPECT_EQ(tip(after({kVarEnlarge})), 228);
    close();

    putFile("verify", "P -1.0 2.0 0\nP -1.0 3.0 0\n");
    open(kVerify);
    EXPECT_EQ(tip(after({})), 192);
    EXPECT_EQ(tip(after({kParallel})), -135);
}

} // namespace
} // namespace juvor
