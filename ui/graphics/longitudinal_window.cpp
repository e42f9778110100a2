/*
 * Draws the vertical section of the grid along the line j = ynode, as cells with bounds, arrows or
 * profile curves. Each redraw builds a new LongitudinalSection, which first works out the page x
 * of every column and then adds its shapes to the picture, so no position outlives a change of the
 * grid. The caption and title block follow last. The window at the end only supplies the view, the
 * width divisors and the menu to this drawing, and handles the commands that change the divisors.
 */
#include "ui/graphics/longitudinal_window.h"

#include "core/grid/plan_distance.h"
#include "ui/graphics/frame.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/plan_values.h"
#include "ui/graphics/title_block.h"
#include "ui/workspace.h"

#include <vector>

namespace juvor {

using namespace command;

namespace {

constexpr int kJointGap = 30; ///< page units behind the first column of an added block
constexpr std::size_t kCaptionLength = 35;

// The page x at which things are drawn.
constexpr Range kVisibleColumns{0, 999};
constexpr Range kVisibleArrows{1, 949};
constexpr long double kProfileLimit = 1000;

bool hasProfiles(char graph)
{
    // The case of the letter counts: 'v' stands for profiles, while 'V' stands for arrows and is
    // not in the list.
    return std::string_view("cdepv").find(graph) != std::string_view::npos;
}

/// Of so many columns, one gets a profile.
int profileStride(int xnumber)
{
    // With 101 columns every fourth gets a profile, with 60 every third, with 30 every second, and
    // up to 25 each one. As drawing starts at column 2, a stride of 4 gives columns 2, 6, 10 and
    // so on.
    return xnumber > 100 ? 4 : xnumber > 50 ? 3 : xnumber > 25 ? 2 : 1;
}

/// The grid line j = ynode on the page. It is unrolled, so that x is the distance along it, unless the
/// nodes have "XCYC" coordinates.
class LongitudinalSection {
public:
    LongitudinalSection(const Model& model, const SectionMapping& mapping, WidthScale scale);

    void drawUnrolled(Picture& picture) const;
    void drawProjected(Picture& picture) const;
    void drawPorousBed(Picture& picture) const;

private:
    /// The page x of the sides of a column of cells.
    struct Stations {
        int left = 0;
        int right = 0;

        int middle() const { return (left + right) / 2; }
    };

    /// The nodes on the left of column i; at a joint, those of the host block.
    Column leftNodes(int i) const;
    int nodeY(Column nodes, int k) const { return mapping_.z(grid_.zval(nodes, k)); }
    void drawColumn(Picture& picture, int i) const;
    void drawProfile(Picture& picture, int i) const;
    double profileValue(int i, int k) const;
    double centreLevel(int i, int k) const;

    // Members are initialised in the order of their declaration. The grid and the selection are
    // read from model_, j_ from the selection, and the constructor sizes stations_ from the grid,
    // so this order must be kept.
    const Model& model_;
    const Grid& grid_ = model_.grid;
    Selection selection_ = selectionOf(model_);
    int j_ = selection_.ynode;
    SectionMapping mapping_;
    WidthScale scale_;
    std::vector<Stations> stations_; ///< by column; of column 1 only the right one counts
};

LongitudinalSection::LongitudinalSection(const Model& model, const SectionMapping& mapping, WidthScale scale)
    : model_(model), mapping_(mapping), scale_(scale), stations_(grid_.xnumber + 1)
{
    // Columns count from 1, hence the one extra entry in stations_. Column 1 has no cells to its
    // left and only gives the edge from which column 2 starts.
    int left = stations_[1].right = pageUnits(mapping.x.shift);
    for (int i = 2; i <= grid_.xnumber; ++i) {
        // The width is the plan distance to the nodes on the left, which at a joint are those of
        // the host. With left at 100 and a length of 40 page units, right becomes 140; the next
        // column starts there, or at 170 if this one has a host.
        stations_[i] = {left, pageUnits(left + mapping.x.length(planDistance(grid_, leftNodes(i), {i, j_})))};
        left = stations_[i].right + (model.blocks.hasHost(i, j_) ? kJointGap : 0);
    }
}

Column LongitudinalSection::leftNodes(int i) const
{
    return model_.blocks.hasHost(i, j_) ? model_.blocks.Pi1MultiBlock(i, j_).host : Column{i - 1, j_};
}

void LongitudinalSection::drawUnrolled(Picture& picture) const
{
    for (int i = 2; i <= grid_.xnumber; ++i)
        if (kVisibleColumns.contains(stations_[i].left))
            drawColumn(picture, i);
    // The profiles get a pass of their own after all the cells, so that no later column is drawn
    // over them.
    if (hasProfiles(selection_.graph))
        for (int i = 2; i <= grid_.xnumber; i += profileStride(grid_.xnumber))
            drawProfile(picture, i);
}

void LongitudinalSection::drawColumn(Picture& picture, int i) const
{
    const auto [left, right] = stations_[i];
    const Vector3 normal = model_.geometry.m_vec_y(i, j_);
    // The normal turned by a right angle in the plan: (0, 1) becomes (1, 0). The dot product with
    // it below gives the part of the velocity that runs along the section.
    const Vector3 along{normal.y, -normal.x};
    for (int k = 2; k <= grid_.znumber; ++k) {
        // The corners run from lower left through upper left and upper right to lower right, the
        // same order as in drawProjected. The left pair comes from leftNodes, so a cell at a joint
        // takes the host's levels.
        const Corners corners{{{left, nodeY(leftNodes(i), k - 1)},
                               {left, nodeY(leftNodes(i), k)},
                               {right, nodeY({i, j_}, k)},
                               {right, nodeY({i, j_}, k - 1)}}};
        if (selection_.graph == 'g')
            drawCellOutline(picture, corners);
        else
            drawCellBounds(picture, model_, Plane::Longitudinal, {i, j_, k}, corners);

        const Vector3 velocity = model_.flow.velocity(i, j_, k);
        if (selection_.graph == 'V' && kVisibleArrows.contains(stations_[i].middle()))
            drawCellArrow(picture, corners, scale_(dot(velocity, along)), scale_(velocity.z));
    }
}

/// One outline: up through the cell centres, along the surface to the axis, down it and back to the start.
void LongitudinalSection::drawProfile(Picture& picture, int i) const
{
    // The axis lies halfway between the right edges of this column and the one before: edges at
    // 100 and 140 put it at 120. A gap between the two columns is included, which middle() would
    // leave out.
    const long double axis = 0.5L * (stations_[i - 1].right + stations_[i].right);
    // Only the axis is tested, so a curve whose axis is on the page may still reach past its edge.
    if (axis <= 0 || axis >= kProfileLimit)
        return;
    const auto x = [&](int k) { return pageUnits(axis + scale_(profileValue(i, k))); };
    const int top = grid_.znumber;
    const int surface = nodeY({i, j_}, top);
    const int bed = mapping_.z(0.5 * (grid_.zval(i - 1, j_, 1) + grid_.zval(i, j_, 1)));
    const char graph = selection_.graph;

    std::vector<Point> outline;
    // Cell k lies between the node layers k - 1 and k, so with five layers the centres run from k
    // = 2 to 5, four points in all.
    for (int k = 2; k <= top; ++k)
        outline.push_back({x(k), mapping_.z(centreLevel(i, k))});
    if (graph != 'd') // diffusivity vanishes at the surface
        outline.push_back({x(graph == 'c' || graph == 'e' ? top + 1 : top), surface});
    outline.push_back({pageUnits(axis), surface});
    outline.push_back({pageUnits(axis), bed});
    if (graph != 'v') // velocity vanishes at the bed
        outline.push_back({x(2), bed});
    outline.push_back(outline.front());
    picture.polyline(outline, Colour::Green);
}

double LongitudinalSection::profileValue(int i, int k) const
{
    // Velocity is reduced to its component along m_vec_x. For the other quantities a cell without
    // a value counts as zero.
    if (selection_.graph == 'v')
        return dot(model_.flow.velocity(i, j_, k), model_.geometry.m_vec_x(i, j_));
    return cellValue(model_, selection_, {i, j_, k}).value_or(0.0);
}

double LongitudinalSection::centreLevel(int i, int k) const
{
    const Field3& zval = grid_.zval;
    // The mean of the cell's four corners: levels 1.0 and 2.0 on the left with 1.2 and 2.2 on the
    // right give 1.6.
    return 0.25 * (zval(leftNodes(i), k - 1) + zval(leftNodes(i), k) + zval(i, j_, k - 1) + zval(i, j_, k));
}

void LongitudinalSection::drawProjected(Picture& picture) const
{
    // Here x comes from the node's own coordinate and may differ from layer to layer, so the
    // stations are not used.
    const auto node = [&](int i, int k) { return Point{mapping_.x(grid_.Xc(i, j_, k)), nodeY({i, j_}, k)}; };
    for (int i = 2; i <= grid_.xnumber; ++i)
        for (int k = 2; k <= grid_.znumber; ++k) {
            const Corners corners{node(i - 1, k - 1), node(i - 1, k), node(i, k), node(i, k - 1)};
            if (selection_.graph == 'g') {
                drawCellOutline(picture, corners);
                continue;
            }
            const Vector3 velocity = model_.flow.velocity(i, j_, k);
            drawCellBounds(picture, model_, Plane::Longitudinal, {i, j_, k}, corners);
            // Page x follows Xc, so velocity.x is used as it is, without turning it into the
            // direction of the grid line.
            drawCellArrow(picture, corners, scale_(velocity.x), scale_(velocity.z));
        }
}

void LongitudinalSection::drawPorousBed(Picture& picture) const
{
    std::vector<Point> top;
    // The last stored level of each column is taken, so that list must not be empty. Columns that
    // start off the page are left out.
    for (int i = 2; i <= grid_.xnumber; ++i)
        if (kVisibleColumns.contains(stations_[i].left))
            top.push_back({stations_[i].middle(), mapping_.z(model_.walls.LevPorosBed(i, j_).back())});
    // A line needs at least two points.
    if (top.size() > 1)
        picture.polyline(top, Colour::Pink, platform::LineType::ShortDash);
}

std::string valueCaption(const Model& model, const Selection& selection)
{
    // The caption gives the value at the selected probe point. Quantities without a case here get
    // an empty caption.
    const auto [i, j, k] = selection.probe();
    const Flow& flow = model.flow;
    switch (selection.graph) {
    case 'c':
        return label(kCaptionLength, "Concentration(%d,%d,%d,%d)=%8.6lf", selection.lnode, i, j, k,
                     model.sediment.conc[selection.lnode](i, j, k));
    case 'd':
        return label(kCaptionLength, "Diffusivity(%d,%d,%d) = %7.5lf ", i, j, k, flow.diff(i, j, k));
    case 'e':
        return label(kCaptionLength, "k(%d,%d,%d) = %e", i, j, k, flow.kinen(i, j, k));
    case 'p':
        return label(kCaptionLength, "Pressure(%d,%d,%d) = %7.2lf ", i, j, k, flow.Pres(i, j, k));
    case 'v':
        return label(kCaptionLength, "Velocity(%d,%d,%d) = %e", i, j, k, flow.xvel(i, j, k));
    case 'g':
        return fixedText("Grid", kCaptionLength);
    default:
        return {};
    }
}

WindowKind longitudinalKind()
{
    const platform::Menu graph{menuItem(kConcentration),
                               {"~Velocity vectors", kVelocity},
                               menuItem(kVelocityProfiles),
                               menuItem(kDiffusion),
                               menuItem(kKineticEnergy),
                               menuItem(kGrid),
                               menuItem(kPressure),
                               sizeMenu(),
                               ynodeMenu()};
    // Naming the section makes the frame cut ynode back to the grid before each draw. No shared
    // view is given, so this window keeps its own.
    return {.title = " Longitudinal ",
            .menu = {moveMenu(), sectionScaleMenu(), platform::submenu("~Graph", graph), timerMenu(),
                     menuItem(kSave)},
            .metafile = "longfile.met",
            .plane = Plane::Longitudinal,
            .section = kYnode};
}

class LongitudinalWindow : public GraphicsWindow {
public:
    explicit LongitudinalWindow(Workspace& workspace) : GraphicsWindow(workspace, longitudinalKind()) {}

private:
    Picture draw(Model& model) override
    {
        return longitudinalPicture(model, view(), divisors_, workspace().flags.gFlagFlow);
    }

    Redraw execute(int id, Model& model) override
    {
        // Steps of the divisor are caught first and apply to the quantity now shown; every other
        // command goes on to the frame.
        const std::optional<double> step = divisorStep(id);
        if (!step)
            return GraphicsWindow::execute(id, model);
        divisors_.multiply(model.display.graph, *step);
        return Redraw::Yes;
    }

    WidthDivisors divisors_;
};

} // namespace

Picture longitudinalPicture(const Model& model, const View& view, const WidthDivisors& divisors,
                            bool flowRuns)
{
    const Selection selection = selectionOf(model);
    const WidthScale scale = profileScale(model, selection, divisors);

    Picture picture;
    // Without a mapping the section is left out, but the caption and title block are still drawn.
    if (const auto mapping = longitudinalMapping(model.grid, view, selection.ynode)) {
        const LongitudinalSection section(model, *mapping, scale);
        if (model.settings.FlagXCYC)
            section.drawProjected(picture);
        else
            section.drawUnrolled(picture);
        // The porous bed comes after the cells so that its line lies over them, and it appears
        // only while the flow is being computed.
        if (model.settings.FlagBedPoros && flowRuns)
            section.drawPorousBed(picture);
    }
    // For arrows the legend is drawn into the picture and also supplies the caption, so this must
    // come before the title block.
    const std::string caption =
        selection.graph == 'V'
            ? drawVelocityLegend(picture, "Velocity, profile %d,  %g m/s arrow: ", selection.ynode, scale)
            : valueCaption(model, selection);
    drawTitleBlock(picture, model, sectionTitleBlock("Longitudinal"), caption);
    return picture;
}

void LongThread(Workspace& workspace)
{
    // The window lives only as long as run, so its divisors and its own view start afresh at the
    // next opening.
    LongitudinalWindow(workspace).run();
}

} // namespace juvor
