/*
 * Checks the drifting particle by itself, the picture it is shown on and the window that runs it.
 * The particle tests give a model a uniform flow, release a particle at a node and advance it,
 * comparing positions or cells. The picture test reads lines and texts back without opening a
 * window. The window test works through clicks, keys and the run command; there the disc's place
 * is the sum of its drawn point and the offset of the movable layer.
 */
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/plan_fixtures.h"
#include "ui/graphics/animation_window.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/graphics/particle.h"
#include "ui/workspace.h"

#include <gmock/gmock.h>

#include <limits>

namespace juvor {
namespace {

using platform::Shape;
using namespace testing;

/// Slow enough in the basin for the longest time step, 100 s.
void setDrift(Model& model, Vector3 metresPerStep)
{
    // A drift of 3.0 m per step becomes 0.03 m/s.
    model.flow.xvel.fill(metresPerStep.x / 100.0);
    model.flow.yvel.fill(metresPerStep.y / 100.0);
    model.flow.zvel.fill(metresPerStep.z / 100.0);
}

Particle released(const Model& model, Column node)
{
    Particle particle;
    particle.release(model.grid, node);
    particle.startFromHere(model);
    return particle;
}

/// The last cell before the particle is back at its start; none if that takes a hundred steps.
std::optional<Cell> cellBeforeRestart(const Model& model, Particle particle)
{
    // The cell is read before the step, because after a restart the particle is already back at
    // its node. No travel counts as a restart, so a particle that stands still would seem to
    // restart at the first step.
    for (int step = 0; step < 100; ++step) {
        const Cell cell = particle.cell();
        particle.advance(model, {});
        if (length(particle.travelled()) == 0.0)
            return cell;
    }
    return std::nullopt;
}

TEST(Particle, AStepSuitsTheCellAndTurbulenceSlowsTheFall)
{
    struct Case {
        double u, diffusivity;
        ParticleSettings settings;
        double dx, dz;
    };
    // With the 8 by 5 nodes of the basin, 30 / (sqrt(40) + 5) is 2.649; times a 10 m cell over 20
    // m/s this gives 1.325 s. The setting speed then scales the way, so 20 * 0.25 * dt is 5 dt.
    const double dt = 30.0 / (std::sqrt(8.0 * 5.0) + 5.0) * 10.0 / 20.0;
    // A diffusivity of 0.01 cuts the fall from 0.5 to 0.49, and 0.6 stops it without lifting the
    // particle. In still water 0.008 over 100 s gives 0.8 m. At 3000 m/s the formula would give
    // 0.0088 s and 26.5 m; the 30 m expected are those of 0.01 s.
    const std::vector<Case> cases{
        {20.0, 0.0, {.speed = 0.25}, 5.0 * dt, 0.0},
        {20.0, 0.01, {.ParFallVel = 0.5, .speed = 0.25}, 5.0 * dt, -0.49 * 0.25 * dt},
        {20.0, 0.6, {.ParFallVel = 0.5, .speed = 0.25}, 5.0 * dt, 0.0},
        {0.0, 0.0, {.ParFallVel = 0.008}, 0.0, -0.8},
        {3000.0, 0.0, {}, 30.0, 0.0},
    };
    const ScratchFolder folder;
    Model model = basin();
    for (const auto& [u, diffusivity, settings, dx, dz] : cases) {
        model.flow.xvel.fill(u);
        model.flow.diff.fill(diffusivity);
        Particle particle = released(model, {3, 3});
        particle.advance(model, settings);
        EXPECT_NEAR(particle.position().x, 20.0 + dx, 1e-9) << u;
        EXPECT_NEAR(particle.position().z, 2.0 * 5 / 6 + dz, 1e-9) << u;
    }
}

TEST(Particle, RestartsAtEndsBanksJointsAndTheBedButPassesIntoABranch)
{
    struct Case {
        const char* where;
        Model model;
        Column node;
        Vector3 drift;
        Cell last;
    };
    const ScratchFolder folder;
    // The particle starts on grid lines, and the drift of 0.01 m takes it off them. Towards the
    // outlet it goes from x = 20 in steps of 3 m: 59 is still in cell 7, which spans 50 to 60, and
    // the step to 62 would enter the last column and restarts it.
    std::vector<Case> cases{
        {"outlet", basin(), {3, 3}, {3.0, 0.01, 0}, {7, 4, 4}},
        {"inlet", basin(), {5, 3}, {-3.0, 0.01, 0}, {3, 4, 4}},
        {"right bank", basin(), {4, 4}, {0.01, -3.0, 0}, {5, 3, 4}},
        {"left bank", basin(), {4, 3}, {0.01, 3.0, 0}, {5, 4, 4}},
        {"bed", basin(), {4, 3}, {0.01, 0.01, -0.1}, {5, 4, 2}},
        {"joint", branchedBasin(Bank::Right), {3, 3}, {3.0, 0.01, 0}, {7, 4, 4}},
        {"end of a right branch", branchedBasin(Bank::Right), {4, 3}, {0.01, -3.0, 0}, {10, 4, 4}},
        {"end of a left branch", branchedBasin(Bank::Left), {4, 3}, {0.01, 3.0, 0}, {10, 3, 4}},
    };
    for (auto& [where, model, node, drift, last] : cases) {
        setDrift(model, drift);
        EXPECT_EQ(cellBeforeRestart(model, released(model, node)), last) << where;
    }
}

TEST(Particle, StaysInTheCellsOnTheRimAndInADivergedFlow)
{
    const ScratchFolder folder;
    Model model = basin();
    // Such velocities define no new position, so the test asks just that the cell remains one of
    // the model's, from whichever node the particle starts.
    model.flow.xvel.fill(std::numeric_limits<double>::infinity());
    model.flow.yvel.fill(std::numeric_limits<double>::quiet_NaN());
    forEachColumnInOrder(model.grid.nodes(), [&](int i, int j) {
        Particle particle = released(model, {i, j});
        EXPECT_NEAR(particle.position().z, 2.0 * 5 / 6, 1e-9);
        particle.advance(model, {});
        EXPECT_TRUE(model.grid.cells().contains(particle.cell()));
    });
}

TEST(AnimationPicture, ShowsEveryCellAndItsThreeTitleLines)
{
    const ScratchFolder folder;
    Model model = basin();
    model.settings.Title = "Basin";
    const Picture plain = animationPicture(model, {});
    // 7 by 4 cells, each a closed polyline, make 28. The first is 10 m wide, or 100 pixels.
    EXPECT_THAT(pointLists(plain, Shape::Polyline, Colour::Black),
                AllOf(SizeIs(28), Contains(PointList{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}})));
    EXPECT_EQ(textAt(plain, {20, 59}), "Map - Animation");
    EXPECT_EQ(textAt(plain, {20, 35}), "Basin");

    model.settings.FlagPlotVertical = true;
    model.display.graph = 'r';
    const Picture turned = animationPicture(model, {});
    EXPECT_THAT(turned.figures(), IsEmpty());
    EXPECT_EQ(textAt(turned, {14, 659}), "JUVOR  TAV - VRN");
}

TEST(AnimationWindow, TheDiscSitsOnTheParticleAndAddsUpStepsOfLessThanAPixel)
{
    const std::string title = " Animation window ";
    constexpr int kRun = 501;
    const ScratchFolder folder;
    Desktop desktop;
    Workspace workspace{.model = basin()};
    workspace.model.display.xnode = 70;
    setDrift(workspace.model, {0.04, -0.08, 0});
    workspace.flags.gFlagInit = true;
    openGraphicsWindow(workspace, *findGraphicsCommand(105), nullptr);
    const auto disc = [&] {
        return pointLists(desktop.movable(title), Shape::Disc, Colour::Green).at(0).at(0);
    };

    // Node 70 lies far past the eighth and last column; the disc is expected on that last one, 700
    // pixels along.
    EXPECT_EQ(disc(), (Point{700, 100}));
    desktop.click(title, {310, 195});
    EXPECT_EQ(disc(), (Point{300, 200})) << "on the node nearest to the click";
    desktop.key(title, {platform::Key::Up});
    desktop.key(title, {platform::Key::PageUp});
    EXPECT_EQ(disc(), (Point{360, 320})) << "where the new view puts that node";

    desktop.choose(title, kRun);
    Point offset;
    // The offset is stored inside the condition, so that x and y come from the same reading while
    // the disc moves on. A step is about half a pixel in x: rounded one by one, the steps would
    // never reach 10.
    waitUntil([&] { return (offset = desktop.movableOffset(title)).x >= 10; }, "the disc moves");
    EXPECT_NEAR(offset.y, -2 * offset.x, 1);

    // A rebuild goes on from where the particle is, and so from where the disc is.
    workspace.withModel([](Model& model) { setDrift(model, {}); });
    // Without drift the disc's point and its offset, read by two separate calls, belong to the
    // same moment.
    desktop.settle(title);
    const Point start = disc();
    const Point moved = desktop.movableOffset(title);
    const Point reached{start.x + moved.x, start.y + moved.y};
    desktop.choose(title, kRun);
    // The new picture has taken up the whole way, so the offset starts from zero again; rounding
    // may shift the disc by a pixel.
    EXPECT_EQ(desktop.movableOffset(title), (Point{}));
    EXPECT_NEAR(disc().x, reached.x, 1);
    EXPECT_NEAR(disc().y, reached.y, 1);
    // The workspace is declared last and destroyed first, so the windows that use it are closed
    // before.
    desktop.closeAll();
}

} // namespace
} // namespace juvor
