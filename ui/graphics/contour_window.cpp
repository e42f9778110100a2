/*
 * Draws one level in plan with contour lines of the selected variable, and wraps that picture in a
 * window. contourPicture takes the selection from the model and draws the outline; drawContours
 * then collects the cell values, averages them to the nodes, settles the levels and has each one
 * traced. The title block comes last. The window adds its menu and its view to this and keeps no
 * state of its own.
 */
#include "ui/graphics/contour_window.h"

#include "core/base/loops.h"
#include "ui/graphics/contour_nodes.h"
#include "ui/graphics/contour_tracing.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/plan_values.h"
#include "ui/graphics/title_block.h"

#include <algorithm>

namespace juvor {

namespace {

constexpr std::array kAutomaticLevels{0.05, 0.2, 0.5, 0.8, 0.95}; ///< shares of the range of values
// The searches for the least and the largest value start from these two numbers, so the least
// never comes out above 1e5 nor the largest below -1e6.
constexpr double kHighestMinimum = 1e5;
constexpr double kLowestMaximum = -1e6;

/// By level; more levels than these are all black.
constexpr std::array kLevelColours{Colour::Blue, Colour::Green, Colour::Cyan, Colour::Pink, Colour::Red};

bool isUniform(const Grid& grid, const Field2& values)
{
    bool uniform = true;
    forEachColumnInOrder(grid.cells(),
                         [&](int i, int j) { uniform = uniform && values(i, j) == values(2, 2); });
    return uniform;
}

/// The range leaves out the last two columns and rows. A field that is the same everywhere has no levels.
std::vector<double> automaticLevels(const Grid& grid, const Field2& values)
{
    if (isUniform(grid, values))
        return {};
    // Values from 0 to 10 give the levels 0.5, 2, 5, 8 and 9.5. None lies on the least or the
    // largest value itself.
    double least = kHighestMinimum;
    double largest = kLowestMaximum;
    for (int i = 2; i <= grid.xnumber - 2; ++i)
        for (int j = 2; j <= grid.ynumber - 2; ++j) {
            least = std::min(least, values(i, j));
            largest = std::max(largest, values(i, j));
        }
    std::vector<double> levels;
    for (const double share : kAutomaticLevels)
        levels.push_back(least + (largest - least) * share);
    return levels;
}

void drawContours(Picture& picture, const Model& model, const Selection& selection,
                  const PlanMapping& mapping)
{
    Field2 values(model.grid.xval.extents());
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        // A cell without a value counts as 0 and takes part in the averages and in the range.
        values(i, j) = cellValue(model, selection, {i, j, selection.znode}).value_or(0.0);
    });
    const ContourField field{averagedToNodes(model, values), mapping, selection.znode};
    const std::vector<double>& given = model.display.contourLevels;
    // Levels given by the user replace the automatic ones altogether. The automatic range comes
    // from the cell values, not from the averaged nodes that are traced.
    const std::vector<double> levels = given.empty() ? automaticLevels(model.grid, values) : given;

    for (std::size_t index = 0; index < levels.size(); ++index) {
        // Five levels run from blue to red in the order of the list, whatever their values; with
        // six, all lines are black.
        const Colour colour = levels.size() <= kLevelColours.size() ? kLevelColours[index] : Colour::Black;
        for (const ContourLine& line : traceContourLevel(model, field, levels[index]))
            picture.spline(line, colour);
    }
}

WindowKind contourKind()
{
    using namespace command;
    const platform::Menu variables = menuItems(
        {kConcentration, kVelocity, kDiffusion, kKineticEnergy, kPressure, kBedChanges, kBedLevels});
    return {.title = " Contour map ",
            .menu = planMenu(variables),
            .metafile = "contour.met",
            .section = kZnode,
            .sharedView = &GraphicsMemory::mapView};
}

class ContourWindow : public GraphicsWindow {
public:
    explicit ContourWindow(Workspace& workspace) : GraphicsWindow(workspace, contourKind()) {}

private:
    Picture draw(Model& model) override { return contourPicture(model, view()); }
};

} // namespace

Picture contourPicture(const Model& model, const View& view)
{
    const Selection selection = selectionOf(model);
    const PlanMapping mapping = planMapping(model.grid, view, selection.znode);
    // One cell stands for the whole level: if the probe has no value, the variable is taken to
    // have none, and no lines are drawn.
    const bool hasValues = cellValue(model, selection, selection.probe()).has_value();

    Picture picture;
    PlanLevel(model, mapping, selection.znode).drawOutline(picture, {});
    if (hasValues)
        drawContours(picture, model, selection, mapping);
    // With neither values nor given levels the picture is the bare outline.
    if (hasValues || !model.display.contourLevels.empty())
        drawTitleBlock(picture, model, {.name = "Map", .showsTime = false}, probeCaption(model, selection));
    return picture;
}

void ContourThread(Workspace& workspace)
{
    ContourWindow(workspace).run();
}

} // namespace juvor
