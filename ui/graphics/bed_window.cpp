/*
 * Projects the bed onto the page in parallel lines of sight and colours its cells by bed change
 * relative to depth. prepare() fits a BedView to the grid, execute() alters that view through the
 * table of steps, and draw() makes the picture from it. The zoom is also kept in the workspace's
 * memory, from which prepare() takes it up again. The box around the projected cells goes on to
 * the legend, which uses it to stand clear of the bed.
 */
#include "ui/graphics/bed_window.h"

#include "core/base/loops.h"
#include "ui/graphics/colour_classes.h"
#include "ui/graphics/frame.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/plan.h"
#include "ui/graphics/title_block.h"

#include <algorithm>
#include <cmath>

namespace juvor {

using namespace command;
using platform::Key;

namespace {

constexpr int kRotateLeft = 410;
constexpr int kRotateRight = 411;
constexpr int kRotateUp = 412;
constexpr int kRotateDown = 413;

constexpr double kFitLength = 500.0;   ///< page units for the grid's length and width together
// Keeps the division for the scale from failing on a grid without length and width.
constexpr double kLeastExtent = 1e-10; ///< m
constexpr int kShiftStep = 50;         ///< page units
constexpr double kAngleStep = 0.1727;  ///< radians

constexpr TitleBlock kTitleBlock{
    .name = "3D Graphics", .font = {}, .titleX = 0.2, .turnedTitleY = 1.1, .showsTime = false};

/// Of the bed change as a share of the depth: black, green, blue, cyan, yellow, pink and red.
constexpr BioData kChangeClasses{.limit{-0.05, -0.01, -0.005, 0.005, 0.01, 0.05, 1.0},
                                 .colour{3, 1, 2, 4, 8, 5, 7},
                                 .pattern{6, 6, 6, 6, 6, 6, 6},
                                 .count = 7};

/// The classes as the cells show them, parted at their limits in per cent.
std::vector<LegendEntry> changeLegend()
{
    std::vector<LegendEntry> entries;
    for (int index = 0; index < kChangeClasses.count; ++index) {
        const bool hasLimit = index < kChangeClasses.count - 1; // the last class has no upper end
        // The %g format drops trailing zeros: the limit -0.05 reads "-5 %" and 0.005 reads "0.5
        // %".
        entries.push_back({.fill = fillOf(kChangeClasses, index),
                           .label = hasLimit ? format("%g %%", 100.0 * kChangeClasses.limit[index]) : "",
                           .outlined = true});
    }
    return entries;
}

/// What a command does to the view.
struct Step {
    int id = 0;
    Point shift{};
    double turn = 0.0, tilt = 0.0;
    // Multiplied, while shift, turn and tilt are added, so the defaults leave a view as it is.
    // Enlarging and then shrinking gives 1.2 * 0.8 = 0.96, not quite the old size.
    double zoom = 1.0;
};

// A command found here is handled wholly by its row. The fields a row leaves out keep their
// neutral defaults.
constexpr auto kSteps = std::to_array<Step>({
    {.id = kLeft, .shift{-kShiftStep, 0}},
    {.id = kRight, .shift{kShiftStep, 0}},
    {.id = kUp, .shift{0, kShiftStep}},
    {.id = kDown, .shift{0, -kShiftStep}},
    {.id = kRotateLeft, .turn = kAngleStep},
    {.id = kRotateRight, .turn = -kAngleStep},
    {.id = kRotateUp, .tilt = -kAngleStep},
    {.id = kRotateDown, .tilt = kAngleStep},
    {.id = kEnlarge, .zoom = 1.2},
    {.id = kShrink, .zoom = 0.8},
    {.id = kPageDown, .zoom = 0.75},
});

constexpr auto kAltKeys = std::to_array<std::pair<Key, int>>(
    {{Key::Left, kRotateLeft}, {Key::Right, kRotateRight}, {Key::Up, kRotateUp}, {Key::Down, kRotateDown}});

Field<Point, 2> projectedBed(const Grid& grid, const BedView& view)
{
    const long double scale = view.baseScale * view.zoom;
    // The page's x axis, lying level in the model. Its z is 0, so height has no effect on where a
    // node falls from left to right.
    const Vector3 along{std::cos(view.turn), std::sin(view.turn)};
    const Vector3 across{-along.y, along.x};
    const double cosTilt = std::cos(view.tilt);
    // The page's y axis, a mix of the level direction across the view and the vertical. The two
    // are at right angles, so the root brings the sum to length 1. At a tilt of 0.785 the cosine
    // is about 0.707, which gives shares of 0.577 across and 0.816 vertical; at a right angle only
    // the vertical is left.
    const Vector3 upwards = (cosTilt * across + Vector3{0.0, 0.0, 1.0}) / std::sqrt(1.0 + square(cosTilt));

    Field<Point, 2> nodes(grid.xval.extents());
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        // Taken from the centre, so that turning, tilting and zooming leave the centre at the
        // point given by the shift.
        const Vector3 node = grid.node({i, j}, 1) - view.centre;
        nodes(i, j) =
            pagePoint(scale * dot(node, along) + view.shift.x, scale * dot(node, upwards) + view.shift.y);
    });
    return nodes;
}

/// Later cells cover earlier ones; nothing else hides a surface. Gives the box around the bed.
PageBox drawCells(Picture& picture, const Model& model, const BedView& view, double depth)
{
    const Field<Point, 2> nodes = projectedBed(model.grid, view);
    PageBox bed;
    // Covers every node, so the box is that of the whole bed and does not depend on the order of
    // the cells.
    forEachColumnInOrder(model.grid.nodes(), [&](int i, int j) { bed.take(nodes(i, j)); });
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        const auto [a, b, c, d] = cornerNodes(model, i, j);
        // The depth must not be zero, which bedPicture() sees to. A change of -0.03 m at a depth
        // of 2 m is -0.015, which lies between the limits -0.05 and -0.01 and so gets class 1,
        // green.
        const int changeClass = classOf(kChangeClasses, model.sediment.bedlevchange[0](i, j) / depth);
        picture.outlinedArea(Corners{nodes(a), nodes(b), nodes(c), nodes(d)},
                             fillOf(kChangeClasses, changeClass));
    });
    return bed;
}

WindowKind bedKind()
{
    platform::MenuItem move = moveMenu();
    move.items.insert(move.items.end(), {{"R~otateLeft", kRotateLeft},
                                         {"Ro~tateRight", kRotateRight},
                                         {"Rot~ateUp", kRotateUp},
                                         {"RotateDo~wn", kRotateDown}});
    return {.title = " 3-D Bed window ",
            .menu = {move, scaleMenu({kEnlarge, kShrink, kBack}), systemMenu()},
            .metafile = "bedfile.met",
            .refreshesMonitor = false};
}

class BedWindow : public GraphicsWindow {
public:
    explicit BedWindow(Workspace& workspace) : GraphicsWindow(workspace, bedKind()) {}

private:
    void prepare(Model& model) override
    {
        view_ = fittedBedView(model.grid);
        // Must follow the fit, which returns a whole new view with a zoom of 1.
        view_.zoom = memory().bedZoom;
    }

    Picture draw(Model& model) override
    {
        model.display.graph = 'f';
        return bedPicture(model, view_);
    }

    Redraw execute(int id, Model& model) override
    {
        if (const auto step = std::ranges::find(kSteps, id, &Step::id); step != kSteps.end()) {
            view_.shift = pagePoint(view_.shift.x + step->shift.x, view_.shift.y + step->shift.y);
            view_.turn += step->turn;
            view_.tilt += step->tilt;
            view_.zoom *= step->zoom;
        } else if (id == kBack) {
            // Turn and tilt stay as they are: the bed goes back to its place and size but is still
            // seen from the same side.
            view_.shift = BedView::kHome;
            view_.zoom = 1.0;
        } else {
            GraphicsWindow::execute(id, model);
        }
        // Stored after every command, so that the next prepare() starts with the zoom last used.
        memory().bedZoom = view_.zoom;
        return Redraw::Yes;
    }

    int commandOf(platform::KeyPress press) const override
    {
        // Asked before the base class, so that Alt with an arrow key rotates whatever the base
        // class does with that key.
        for (const auto& [key, id] : kAltKeys)
            if (press == platform::KeyPress{key, platform::Modifier::Alt})
                return id;
        return GraphicsWindow::commandOf(press);
    }

    BedView view_;
};

} // namespace

BedView fittedBedView(const Grid& grid)
{
    // Starting from a real node avoids made-up first limits that could end up in the result.
    Vector3 low = grid.node({1, 1}, 1);
    Vector3 high = grid.node({1, 1}, grid.znumber);
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        const Vector3 bed = grid.node({i, j}, 1);
        const Vector3 top = grid.node({i, j}, grid.znumber);
        // Low values come from the bed and high ones from the top level, so the centre lies
        // halfway up the water body and not on the bed.
        low = {std::min(low.x, bed.x), std::min(low.y, bed.y), std::min(low.z, bed.z)};
        high = {std::max(high.x, top.x), std::max(high.y, top.y), std::max(high.z, top.z)};
    });
    const Vector3 extent = high - low;
    // Height plays no part in the scale. A grid of 300 m by 200 m gets 500 / 500 = 1 page unit per
    // metre.
    return {.centre = 0.5 * (low + high), .baseScale = kFitLength / (extent.x + extent.y + kLeastExtent)};
}

Picture bedPicture(const Model& model, const BedView& view)
{
    Picture picture;
    PageBox bed;
    // The change is shown as a share of this depth. Without a positive depth no cell is drawn and
    // the box stays empty, but legend and titles still appear.
    if (const double depth = model.grid.depth({2, 2}); depth > 0.0)
        bed = drawCells(picture, model, view, depth);
    drawLegend(picture, changeLegend(), kTitleBlock.font, model.settings.FlagPlotVertical, bed);
    drawTitleBlock(picture, model, kTitleBlock, "Bed change, % of depth at inflow");
    return picture;
}

void ThreeThread(Workspace& workspace)
{
    BedWindow(workspace).run();
}

} // namespace juvor
