/*
 * Draws the section at i = xnode, either as a grid or with velocity arrows. crossPicture first
 * places all nodes on the page, by unrolledNodes or, with FlagXCYC, by projectedNodes, and then
 * draws cell after cell from those points. One arrow scale, set by the largest velocity in the
 * section, serves all cells and the legend. The window passes its view and a multiplier for the
 * arrows, which its own commands change.
 */
#include "ui/graphics/cross_window.h"

#include "core/base/loops.h"
#include "core/grid/plan_distance.h"
#include "ui/graphics/frame.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/section.h"
#include "ui/graphics/selection.h"
#include "ui/graphics/title_block.h"

#include <algorithm>
#include <cmath>

namespace juvor {

using namespace command;

namespace {

// In page units.
constexpr long double kFitWidth = 630;
constexpr long double kFitHeight = 280;
constexpr int kMargin = 5;

// A floor for the largest velocity, so that the arrow scale does not become zero in still water.
constexpr double kLeastVelocity = 0.0001; ///< m/s
constexpr std::size_t kCaptionLength = 40;
constexpr platform::Fill kBlocked{Colour::Red, platform::Pattern::Diagonal1};

/// The nodes of a section on the page, by (j, k); empty if the section cannot be fitted.
using PageNodes = Field<Point, 2>;

/// x is the distance along the grid line. The fit leaves out the first column and the bed cells.
PageNodes unrolledNodes(const Grid& grid, const View& view, int i)
{
    // Starts at k = 2, since the bed cells stay out of the fit. The top is taken at j = 2 alone.
    double zmin = grid.zval(i, 2, 2);
    for (int j = 3; j <= grid.ynumber; ++j)
        zmin = std::min(zmin, grid.zval(i, j, 2));
    const double height = grid.zval(i, 2, grid.znumber) - zmin;
    const double chord = planDistance(grid, {i, 2}, {i, grid.ynumber});
    if (!hasExtent(chord, height))
        return {};

    // The tighter direction sets the factor: a chord of 100 m and a height of 5 m allow 6.3 and
    // 56, so both directions start from 6.3. The two scales of the view then stretch each
    // direction by itself.
    const double fit = double(std::min(kFitHeight / height, kFitWidth / chord));
    const AxisMapping horizontal{.factor = fit * view.xscale};
    const AxisMapping vertical{zmin, fit * view.yscale, kMargin + view.shiftY()};
    PageNodes nodes({grid.ynumber + 1, grid.znumber + 1});
    int x = pageUnits(view.shiftX() + kMargin);
    for (int j = 1; j <= grid.ynumber; ++j) {
        // Each column is placed from the page position of the one before, so the widths add up
        // along the grid line, while the fit above used the straight distance between its ends.
        if (j > 1)
            x = pageUnits(x + horizontal.length(planDistance(grid, {i, j - 1}, {i, j})));
        for (int k = 1; k <= grid.znumber; ++k)
            nodes(j, k) = {x, vertical(grid.zval(i, j, k))};
    }
    return nodes;
}

/// x is the coordinate Yc, and both directions have one scale.
PageNodes projectedNodes(const Grid& grid, const View& view, int i)
{
    const Box section{{i, i}, {1, grid.ynumber}, {1, grid.znumber}};
    double ymin = grid.Yc(i, 1, 1);
    double zmin = grid.zval(i, 1, 1);
    double ymax = grid.Yc(i, 1, 1);
    double zmax = grid.zval(i, 1, grid.znumber);
    forEachCellInOrder(section, [&](int, int j, int k) {
        ymin = std::min(ymin, grid.Yc(i, j, k));
        ymax = std::max(ymax, grid.Yc(i, j, k));
        zmin = std::min(zmin, grid.zval(i, j, 1));
        zmax = std::max(zmax, grid.zval(i, j, grid.znumber));
    });
    if (!hasExtent(ymax - ymin, zmax - zmin))
        return {};

    // The geometric mean of the two fits: 63 m by 7 m gives 10 and 40, and so a factor of 20.
    // Changing either scale of the view therefore changes both directions; doubling one enlarges
    // the picture by about 1.41.
    const double factor = double(
        std::sqrt(kFitWidth * view.xscale / (ymax - ymin) * (kFitHeight * view.yscale / (zmax - zmin))));
    const SectionMapping mapping{{ymin, factor, view.shiftX()}, {zmin, factor, view.shiftY()}};
    PageNodes nodes({grid.ynumber + 1, grid.znumber + 1});
    forEachCellInOrder(section, [&](int, int j, int k) {
        nodes(j, k) = {mapping.x(grid.Yc(i, j, k)), mapping.z(grid.zval(i, j, k))};
    });
    return nodes;
}

WidthScale arrowScale(const Model& model, int i, double v_mult_scale)
{
    const Grid& grid = model.grid;
    double vmax = kLeastVelocity;
    forEachCellInOrder({{i, i}, {1, grid.ynumber}, {1, grid.znumber}}, [&](int, int j, int k) {
        const Vector3 velocity = model.flow.velocity(i, j, k);
        // The largest single component, not the length of the vector.
        vmax = std::max({vmax, std::abs(velocity.x), std::abs(velocity.y), std::abs(velocity.z)});
    });
    // The width shrinks as the number of columns grows, so arrows stay in proportion to the cells.
    return {kVelocityShare * v_mult_scale * vmax, 0.5 * kFrameWidth / grid.ynumber};
}

bool isHatched(const Settings& settings, Cell cell)
{
    // A first index of 1 or less means that no block is set. With FlagXCYC nothing is hatched.
    return !settings.FlagXCYC && settings.iblok1 > 1 &&
           Range{settings.iblok1, settings.iblok2}.contains(cell.i) &&
           Range{settings.jblok1, settings.jblok2}.contains(cell.j);
}

/// The unit vector in the plan that points to the right on the page.
Vector3 pageDirection(const Model& model, Cell cell)
{
    const Vector3 normal = model.geometry.m_vec_x(cell.i, cell.j);
    // The normal turned by a quarter: (1, 0) becomes (0, 1). In the projected section the page x
    // is Yc, so the direction is simply that of y.
    return model.settings.FlagXCYC ? Vector3{0.0, 1.0} : Vector3{-normal.y, normal.x};
}

void drawCell(Picture& picture, const Model& model, Cell cell, const PageNodes& nodes, WidthScale scale)
{
    // Needs j and k of at least 2, because the corners reach back to j-1 and k-1. They go round
    // the cell in order.
    const auto [i, j, k] = cell;
    const Corners corners{nodes(j - 1, k - 1), nodes(j - 1, k), nodes(j, k), nodes(j, k - 1)};
    // Tested first, so a blocked cell is hatched in the grid picture as well as in the velocity
    // picture.
    if (isHatched(model.settings, cell)) {
        picture.outlinedArea(corners, kBlocked);
    } else if (model.display.graph == 'g') {
        drawCellOutline(picture, corners);
    } else {
        const Vector3 velocity = model.flow.velocity(i, j, k);
        drawCellBounds(picture, model, Plane::Cross, cell, corners);
        drawCellArrow(picture, corners, scale(dot(velocity, pageDirection(model, cell))), scale(velocity.z));
    }
}

WindowKind crossKind()
{
    const platform::Menu graph{menuItem(kVelocity), menuItem(kGrid), xnodeMenu()};
    return {.title = " Cross-section ",
            .menu = {moveMenu(), sectionScaleMenu(), platform::submenu("~Graph", graph), menuItem(kSave)},
            .metafile = "crosfil.met",
            .plane = Plane::Cross,
            .section = kXnode};
}

class CrossWindow : public GraphicsWindow {
public:
    explicit CrossWindow(Workspace& workspace) : GraphicsWindow(workspace, crossKind()) {}

private:
    Picture draw(Model& model) override { return crossPicture(model, view(), v_mult_scale_); }

    Redraw execute(int id, Model& model) override
    {
        // The arrow commands are tried first; any other id goes on to the common window, which
        // must still see it.
        const std::optional<double> step = divisorStep(id);
        if (!step)
            return GraphicsWindow::execute(id, model);
        v_mult_scale_ *= *step;
        return Redraw::Yes;
    }

    // Multiplied by each step, so the steps add up for as long as this window lives. A new window
    // starts at 1.
    double v_mult_scale_ = 1.0;
};

} // namespace

Picture crossPicture(const Model& model, const View& view, double v_mult_scale)
{
    const Grid& grid = model.grid;
    const int i = selectionOf(model).xnode;
    const WidthScale scale = arrowScale(model, i, v_mult_scale);
    const PageNodes nodes =
        model.settings.FlagXCYC ? projectedNodes(grid, view, i) : unrolledNodes(grid, view, i);

    Picture picture;
    // Empty nodes mean a section without extent. The cells are then left out, but caption and
    // title block are still drawn.
    if (!nodes.empty())
        for (int j = 2; j <= grid.ynumber; ++j)
            for (int k = 2; k <= grid.znumber; ++k)
                drawCell(picture, model, {i, j, k}, nodes, scale);
    // Besides returning the caption, drawVelocityLegend draws into the picture, and it uses the
    // same scale as the arrows in the cells.
    const std::string caption =
        model.display.graph == 'g'
            ? label(kCaptionLength, "Grid, section %d", i)
            : drawVelocityLegend(picture, "Velocity, section %d,  %g m/s arrow: ", i, scale);
    drawTitleBlock(picture, model, sectionTitleBlock("Cross-section"), caption);
    return picture;
}

void CrossThread(Workspace& workspace)
{
    CrossWindow(workspace).run();
}

} // namespace juvor
