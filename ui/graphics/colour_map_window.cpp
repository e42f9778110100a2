/*
 * Colours the cells of one plan level by a chosen variable. draw() first lets prepareColourMap()
 * raise the running maxima, supply missing classes and settle which variable is meant;
 * colourMapPicture() then only reads the model. Classes are kept per variable in the model's
 * display data, and the maxima in the workspace's memory. Menu commands change the variable or the
 * display letter and leave the rest to the next draw().
 */
#include "ui/graphics/colour_map_window.h"

#include "core/base/loops.h"
#include "flow/wall_laws.h"
#include "ui/graphics/colour_classes.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/plan.h"
#include "ui/graphics/plan_values.h"
#include "ui/graphics/title_block.h"

#include <algorithm>
#include <utility>

namespace juvor {

using enum ColourVariable;

namespace {

constexpr double kSubstrateShare = 0.3;    ///< of the bed, summed over the sizes
constexpr double kCoarsestSubstrate = 1.0; ///< m

constexpr int kAutomaticClasses = 5;
constexpr int kFirstAutomaticCode = 3;
constexpr std::size_t kCaptionLength = 30;
constexpr TitleBlock kTitleBlock{.name = "ColorMap", .titleX = 0.15, .turnedTitleY = 1.3};

// Bed change has no row here: it is asked for through the display letter 'h', which
// prepareColourMap() turns into the variable.
constexpr auto kVariables = std::to_array<command::Choice>({
    {"~Velocity", 941, int(Velocity)},
    {"~Depth", 942, int(Depth)},
    {"~Substrate", 943, int(Substrate)},
    {"S~hear stress", 944, int(BedShear)},
    {"~Turb. surface", 945, int(Turbulence)},
    {"~Concentration", 946, int(Concentration)},
});

/// The diameter of the size at which the bed's fractions pass the share; of the last size if they never do.
double substrate(const Model& model, int i, int j)
{
    const int lnumber = model.settings.lnumber;
    double sum = 0.0;
    // Sizes count from 1. With shares of 0.2, 0.15 and 0.65 the sum passes 0.3 at size 2, whose
    // diameter is the result. The last size needs no test, as it is the answer when the others
    // fall short.
    for (int size = 1; size < lnumber; ++size) {
        sum += model.sediment.bedgrain[size](i, j);
        if (sum > kSubstrateShare)
            return model.settings.gsize[size];
    }
    return model.settings.gsize[lnumber];
}

double valueOf(ColourVariable variable, const Model& model, const Selection& selection, Column column)
{
    // Velocity, turbulence and concentration are read at the selected level; the other variables
    // depend on the column alone.
    const Cell cell{column.i, column.j, selection.znode};
    switch (variable) {
    case Velocity:
        return horizontalSpeed(model.flow, cell);
    case Depth:
        return model.grid.depth(column);
    case Substrate:
        return substrate(model, column.i, column.j);
    case BedShear:
        // The shear stress is taken as proportional to the turbulent energy at level 2, whatever
        // level is selected.
        return kShearPerEnergy * model.flow.kinen(column, 2);
    case Turbulence:
        return model.flow.kinen(cell);
    case Concentration:
        return model.sediment.conc[selection.lnode](cell);
    case BedChange:
        break;
    }
    return model.sediment.BedMove(column);
}

void raiseMaxima(RunningMaxima& maxima, const Model& model)
{
    // The maxima are taken at the level and size now selected but never fall, so values met under
    // an earlier selection still count. Velocity and substrate have no running maximum; topValue()
    // finds theirs in another way.
    const Selection selection = selectionOf(model);
    const auto raiseBy = [&](double& largest, ColourVariable variable) {
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            largest = std::max(largest, valueOf(variable, model, selection, {i, j}) + kTiny);
        });
    };
    raiseBy(maxima.concentration, Concentration);
    raiseBy(maxima.kinen, Turbulence);
    raiseBy(maxima.depth, Depth);
    raiseBy(maxima.bedChange, BedChange);
}

double topValue(ColourVariable variable, const Model& model, const RunningMaxima& maxima)
{
    switch (variable) {
    case Velocity:
        // Found afresh from the flow and by component. Components of 3 and 4 make a speed of 5,
        // above a top of 4; such cells fall into the last class, which is open upwards.
        return largestVelocityComponent(model, selectionOf(model).znode);
    case Depth:
        return maxima.depth;
    case Substrate:
        return kCoarsestSubstrate;
    case BedShear:
        return kShearPerEnergy * maxima.kinen;
    case Turbulence:
        return maxima.kinen;
    case Concentration:
        return maxima.concentration;
    case BedChange:
        break;
    }
    return maxima.bedChange;
}

/// Even steps from 0 to just below the top value.
BioData automaticClasses(double top)
{
    BioData classes{.count = kAutomaticClasses};
    for (int index = 0; index < classes.count; ++index) {
        // A top of 10 gives the limits 0, 2.49994, 4.99988, 7.49981 and 9.99975. As the first
        // limit is 0, class 0 takes just the values that are not above zero.
        classes.limit[index] = index * top / (kAutomaticClasses - 0.9999);
        // Colour and pattern get the same code, from 3 to 7, so the classes differ in both.
        classes.colour[index] = classes.pattern[index] = kFirstAutomaticCode + index;
    }
    return classes;
}

std::string_view nameOf(ColourVariable variable)
{
    switch (variable) {
    case Velocity:
        return " Velocity";
    case Depth:
        return " Depth";
    case Substrate:
        return " Substrate";
    case BedShear:
        return " Bed shear stress";
    case Turbulence:
        return " Turb. at surface";
    case Concentration:
        return " Concentration, size ";
    case BedChange:
        break;
    }
    return " Bedlevel changes";
}

std::string captionOf(ColourVariable variable, const BioData& classes, int lnode)
{
    // The same test keeps colourMapPicture() from filling cells, so the caption explains a plan
    // without colours.
    if (classes.count <= 0)
        return " No variable selected";
    return std::string(nameOf(variable)) + (variable == Concentration ? std::to_string(lnode) : "");
}

WindowKind colourMapKind()
{
    platform::Menu variables = withChoices({}, kVariables);
    variables.push_back(menuItem(command::kBedChanges));
    return {.title = " ColorMap Graphics ",
            .menu = planMenu(variables),
            .metafile = "colormap.met",
            .section = kZnode};
}

class ColourMapWindow : public GraphicsWindow {
public:
    explicit ColourMapWindow(Workspace& workspace) : GraphicsWindow(workspace, colourMapKind()) {}

private:
    Picture draw(Model& model) override
    {
        // The result is stored because a display letter may have replaced the variable chosen
        // before.
        variable_ = prepareColourMap(model, memory().colourMapMaxima, variable_);
        return colourMapPicture(model, view(), variable_);
    }

    Redraw execute(int id, Model& model) override
    {
        const std::optional<int> number = command::chosen(kVariables, id);
        if (!number)
            return GraphicsWindow::execute(id, model);
        variable_ = ColourVariable(*number);
        // Besides asking for the legend, this clears a waiting 'h' or 'z', which would otherwise
        // override the choice in the next draw().
        model.display.graph = 'f';
        return Redraw::Yes;
    }

    // Belongs to the window, so each new window begins with the velocity.
    ColourVariable variable_ = Velocity;
};

} // namespace

ColourVariable prepareColourMap(Model& model, RunningMaxima& maxima, ColourVariable variable)
{
    // Must come first, since topValue() reads the maxima when classes have to be made.
    raiseMaxima(maxima, model);
    BioData& classes = model.display.Bio[int(variable)];
    // Classes that exist are left alone, so colours keep their meaning from picture to picture
    // even as the maxima rise.
    if (classes.count <= 0)
        classes = automaticClasses(topValue(variable, model, maxima));

    char& graph = model.display.graph;
    if (graph != 'h' && graph != 'z')
        return variable;
    // Reads the letter and resets it in one step, so that a request for bed change or depth acts
    // once and a later choice from the menu holds.
    return std::exchange(graph, 'f') == 'h' ? BedChange : Depth;
}

Picture colourMapPicture(const Model& model, const View& view, ColourVariable variable)
{
    const Selection selection = selectionOf(model);
    // Cells, outline and the legend's clearance all use this one level, so they agree on the page.
    const PlanLevel level(model, planMapping(model.grid, view, selection.znode), selection.znode);
    const BioData& classes = model.display.Bio[int(variable)];

    Picture picture;
    // classOf() needs at least one class. Without any, the outline and the titles are still drawn.
    if (classes.count > 0)
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            const Corners corners = level.corners(i, j);
            if (isVisible(corners[3]))
                picture.area(corners,
                             fillOf(classes, classOf(classes, valueOf(variable, model, selection, {i, j}))));
        });
    // On top, or the fills would hide the walls.
    level.drawOutline(picture, {.withGrid = selection.graph == 'g'});
    // Drawn for the letter 'f' alone; with 'g' the grid lines are shown and the legend is left
    // out.
    if (selection.graph == 'f')
        drawClassLegend(picture, classes, kMapFont, model.settings.FlagPlotVertical, level.extent());
    drawTitleBlock(picture, model, kTitleBlock,
                   fixedText(captionOf(variable, classes, selection.lnode), kCaptionLength));
    return picture;
}

void ColorMapThread(Workspace& workspace)
{
    ColourMapWindow(workspace).run();
}

} // namespace juvor
