/*
 * Draws the top level's cells once and lets a particle, shown as a disc, move over them. prepare()
 * releases the particle at the selected node, draw() builds the still picture and hands the disc
 * to the window, and the run command starts the timer. Each tick advances the particle and shifts
 * only the disc, so the picture is rebuilt only when the grid, the view or the release node calls
 * for it. draw() must come before a tick, because tick() scales the way with the mapping that
 * draw() stored.
 */
#include "ui/graphics/animation_window.h"

#include "core/base/loops.h"
#include "ui/graphics/frame.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/particle.h"
#include "ui/graphics/plan.h"
#include "ui/graphics/selection.h"
#include "ui/graphics/title_block.h"
#include "ui/workspace.h"

#include <cmath>
#include <optional>

namespace juvor {

using namespace command;
using platform::submenu;

namespace {

enum AnimationCommand { kRun = 501, kDoubleSpeed = 520, kHalfSpeed = 521 };

struct GrainChoice {
    const char* text;
    int id;
    double fallVelocity; ///< m/s
};

// The menu and execute() both read this table, so a new grain needs no more than a row with an id
// that no other command uses.
constexpr auto kGrains = std::to_array<GrainChoice>({{"~Zero", 506, 0.0},
                                                     {"~0.1 mm", 507, 0.008},
                                                     {"0~.2 mm", 508, 0.022},
                                                     {"0.5 ~mm", 509, 0.072},
                                                     {"~1.0 mm", 510, 0.14},
                                                     {"~2.0 mm", 511, 0.25},
                                                     {"~5.0 mm", 512, 0.5}});

constexpr int kTickTimer = 800;
constexpr std::chrono::milliseconds kTick{100};
constexpr int kDiscRadius = 5;   ///< page units
// A node at exactly this distance is already too far, since nearestNode() asks for less.
constexpr int kPickRange = 1000; ///< page units

WindowKind animationKind()
{
    platform::Menu grains;
    for (const GrainChoice& grain : kGrains)
        grains.push_back({grain.text, grain.id});
    return {.title = " Animation window ",
            .menu = {moveMenu(),
                     scaleMenu({kEnlarge, kShrink, kThick, kThin, kBack}),
                     submenu("~Particle", grains),
                     {"~Run", kRun},
                     submenu("Sp~eed", {{"~Double", kDoubleSpeed}, {"~Half", kHalfSpeed}})},
            .refreshesMonitor = false};
}

PlanLevel topLevel(const Model& model, const View& view)
{
    // Made by the same call as mapping_ in draw(), so clicks, cell outlines and the disc share one
    // scale.
    return {model, planMapping(model.grid, view), model.grid.znumber};
}

// Scans all nodes and gives none when the click is out of range. Distances are compared in whole
// page units and a tie keeps the node met first: of two nodes 12.3 and 12.1 away, both count as 12
// and the earlier one wins.
std::optional<Column> nearestNode(const Model& model, const View& view, Point click)
{
    const PlanLevel level = topLevel(model, view);
    std::optional<Column> nearest;
    int shortest = kPickRange;
    forEachColumnInOrder(model.grid.nodes(), [&](int i, int j) {
        const Point node = level.node({i, j});
        const int distance = pageUnits(std::hypot(node.x - click.x, node.y - click.y));
        if (distance < shortest) {
            shortest = distance;
            nearest = {i, j};
        }
    });
    return nearest;
}

class AnimationWindow : public GraphicsWindow {
public:
    explicit AnimationWindow(Workspace& workspace) : GraphicsWindow(workspace, animationKind()) {}

    void onButtonDown(Point mouse) override;
    void onTimer(int id) override;

private:
    void prepare(Model& model) override;
    Picture draw(Model& model) override;
    Redraw execute(int id, Model& model) override;
    int commandOf(platform::KeyPress press) const override;

    Redraw tick(const Model& model);

    // Also the fallback for a click that hits no node.
    Column releaseNode_;
    Particle particle_;
    PlanMapping mapping_; ///< of the picture shown
};

void AnimationWindow::prepare(Model& model)
{
    // Sets a valid release node before any click, which onButtonDown() relies on.
    const Selection selection = selectionOf(model);
    releaseNode_ = {selection.xnode, selection.ynode};
    particle_.release(model.grid, releaseNode_);
}

Picture AnimationWindow::draw(Model& model)
{
    // Kept for the ticks that follow, which must use the scale of the picture on the screen, not
    // that of a later view.
    mapping_ = planMapping(model.grid, view());
    // tick() offsets the disc by the way travelled since it was drawn. The way has to begin anew
    // here, or the part already contained in the disc's new position would be added twice.
    particle_.startFromHere(model);

    // The particle goes on from where it is, on the page of the new view.
    Picture disc;
    disc.disc(mapping_(particle_.position().x, particle_.position().y), kDiscRadius,
              {Colour::Green, platform::Pattern::Dense1});
    window().setMovable(std::move(disc));
    return animationPicture(model, view());
}

Redraw AnimationWindow::execute(int id, Model& model)
{
    ParticleSettings& settings = memory().particle;
    if (id == kRun) {
        window().startTimer(kTickTimer, kTick);
        return Redraw::Yes;
    }
    // The factor acts on the current speed and has no bounds: from 1.0, doubling twice gives 4.0
    // and halving once then gives 2.0.
    if (id == kDoubleSpeed || id == kHalfSpeed)
        settings.speed *= id == kDoubleSpeed ? 2.0 : 0.5;
    else if (const auto grain = std::ranges::find(kGrains, id, &GrainChoice::id); grain != kGrains.end())
        settings.ParFallVel = grain->fallVelocity;
    else
        return GraphicsWindow::execute(id, model);
    // Speed and fall velocity reach the particle through the next tick, so the picture can stay.
    return Redraw::No;
}

int AnimationWindow::commandOf(platform::KeyPress press) const
{
    return press.key == platform::Key::Home ? kNoCommand : GraphicsWindow::commandOf(press);
}

void AnimationWindow::onButtonDown(Point mouse)
{
    workspace().withModel([&](const Model& model) {
        // A click away from the grid keeps the old node, so it sends the particle back to its last
        // start. Both steps run in one callback and so see the same model.
        releaseNode_ = nearestNode(model, view(), clickedPoint(mouse, model.display)).value_or(releaseNode_);
        particle_.release(model.grid, releaseNode_);
    });
    rebuild();
}

void AnimationWindow::onTimer(int id)
{
    // The id is tested first, so another timer does not move the particle.
    if (id == kTickTimer &&
        workspace().withModel([this](const Model& model) { return tick(model); }) == Redraw::Yes)
        rebuild();
}

Redraw AnimationWindow::tick(const Model& model)
{
    particle_.advance(model, memory().particle);

    // Steps cut to whole page units one by one would carry the disc off the particle's path.
    const Vector3 way = particle_.travelled();
    // The offset counts from the disc as drawn, not from the last tick. With steps of 0.4 page
    // units, ten ticks give 4, while ten single offsets would each give 0. Only the scales enter,
    // as the way is a difference of positions.
    window().setMovableOffset(pagePoint(way.x * mapping_.sx, way.y * mapping_.sy));
    // A changed grid makes the outlines, and with them the stored mapping, out of date.
    return model.iteration.FlagGridChange ? Redraw::Yes : Redraw::No;
}

} // namespace

Picture animationPicture(const Model& model, const View& view)
{
    Picture picture;
    const PlanLevel level = topLevel(model, view);
    // The letter 'r' leaves out the cells; the title lines are drawn in either case.
    if (model.display.graph != 'r')
        forEachColumnInOrder(model.grid.cells(),
                             [&](int i, int j) { drawCellOutline(picture, level.corners(i, j)); });

    const bool turned = model.settings.FlagPlotVertical;
    drawTitleLine(picture, 0, "Map - Animation", {}, turned);
    drawTitleLine(picture, 1, fixedText(model.settings.Title, kTitleLength), {}, turned);
    drawTitleLine(picture, 2, "JUVOR  TAV - VRN", {}, turned);
    return picture;
}

void AnimateThread(Workspace& workspace)
{
    // The window is a temporary, so the particle and its mapping last until run() returns.
    AnimationWindow(workspace).run();
}

} // namespace juvor
