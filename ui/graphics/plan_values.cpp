/*
 * Supplies the numbers behind the plan views. One function maps the letter of the selected
 * variable to its value in a cell, and the caption function uses it for the probe cell, so a
 * caption and a glyph drawn from the same cell agree. The velocity maximum serves as a scale for
 * arrows.
 */
#include "ui/graphics/plan_values.h"

#include "core/base/loops.h"
#include "ui/graphics/title_block.h"

#include <algorithm>
#include <cmath>

namespace juvor {

namespace {

constexpr double kLeastVelocity = 0.1; ///< m/s
constexpr std::size_t kLongCaption = 35;
constexpr std::size_t kShortCaption = 30;

} // namespace

double horizontalSpeed(const Flow& flow, Cell cell)
{
    return std::sqrt(square(flow.xvel(cell)) + square(flow.yvel(cell)));
}

double largestVelocityComponent(const Model& model, int k)
{
    // Starting from the least velocity keeps the result usable as a divisor in still water.
    // Components are compared, not speeds: 0.6 and -0.8 m/s give 0.8, although the speed is 1.0.
    double largest = kLeastVelocity;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        largest = std::max({largest, std::abs(model.flow.xvel(i, j, k)), std::abs(model.flow.yvel(i, j, k))});
    });
    return largest;
}

std::optional<double> cellValue(const Model& model, const Selection& selection, Cell cell)
{
    // The values of 'h' and 'z' belong to the column and ignore the layer. An empty result means
    // that the letter has no cell value here, which differs from a value of zero; 'g' and 'b' are
    // such letters.
    switch (selection.graph) {
    case 'V':
        return horizontalSpeed(model.flow, cell);
    case 'c':
        return model.sediment.conc[selection.lnode](cell);
    case 'd':
        return model.flow.diff(cell);
    case 'e':
        return model.flow.kinen(cell);
    case 'p':
        return model.flow.Pres(cell);
    case 'h':
        return model.sediment.BedMove(cell.i, cell.j);
    case 'z':
        return model.grid.zval(cell.i, cell.j, 1);
    default:
        return std::nullopt;
    }
}

std::string probeCaption(const Model& model, const Selection& selection)
{
    const auto [i, j, k] = selection.probe();
    // The zero for letters without a value is never printed, since their captions are plain text.
    const double value = cellValue(model, selection, selection.probe()).value_or(0.0);
    switch (selection.graph) {
    case 'V':
        return label(kLongCaption, "Velocity(%d,%d,%d)=%7.4lf m/s", i, j, k, value);
    case 'c':
        return label(kLongCaption, "Conc.(%d,%d,%d,%d)=%e", selection.lnode, i, j, k, value);
    case 'd':
        return label(kShortCaption, "Diffusivity(%d,%d,%d) = %7.5lf", i, j, k, value);
    case 'p':
        return label(kShortCaption, "Pressure(%d,%d,%d) = %7.2lf", i, j, k, value);
    case 'e':
        return label(kShortCaption, "k(%d,%d,%d) = %e", i, j, k, value);
    case 'g':
        return label(kShortCaption, "Grid");
    case 'h':
        return label(kShortCaption, "Bed level changes");
    case 'z':
        return label(kShortCaption, "Bed levels");
    case 'b':
        return label(kShortCaption, "Dominant grain size no.");
    default:
        // A letter without a caption, such as 's', gives an empty string.
        return {};
    }
}

} // namespace juvor
