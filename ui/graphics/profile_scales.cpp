/*
 * Places the longitudinal section j on the page and sets how wide its profiles are drawn.
 * longitudinalMapping fits the length and height of the grid to the reference frame, then applies
 * the zoom and shift of the view. profileScale turns the largest value in the section into the
 * value that is drawn one width unit long, with the divisors that the user has changed.
 */
#include "ui/graphics/profile_scales.h"

#include "core/base/loops.h"
#include "core/grid/plan_distance.h"

#include <algorithm>
#include <cmath>

namespace juvor {

namespace {

// What counts as the largest value of a section at the least.
constexpr double kLeastVelocity = 0.01;      ///< m/s
constexpr double kLeastKineticEnergy = 1e-7; ///< m2/s2
constexpr double kLeastPressure = 0.001;     ///< Pa
constexpr double kLeastDiffusivity = 1e-6;   ///< m2/s
constexpr double kLeastConcentration = 1e-8;

enum class Sign { Counts, Ignored };

double largest(const Field3& field, const Box& cells, double least, Sign sign = Sign::Counts)
{
    // Starting from `least` keeps the result above zero, so that WidthScale can divide by it even
    // in a field of zeros. With the running result as first argument of std::max, a NaN in a cell
    // leaves it unchanged.
    double result = least;
    forEachCellInOrder(cells, [&](int i, int j, int k) {
        result = std::max(result, sign == Sign::Counts ? field(i, j, k) : std::abs(field(i, j, k)));
    });
    return result;
}

} // namespace

void WidthDivisors::multiply(char graph, double factor)
{
    if (graph == 'V' || graph == 'v')
        vl_mult_scale *= factor;
    else if (graph == 'c')
        cl_mult_scale *= factor;
    else if (graph == 'd')
        dl_mult_scale *= factor;
    else if (graph == 'e')
        kl_mult_scale *= factor;
    else if (graph == 'p')
        pl_mult_scale *= factor;
}

std::optional<SectionMapping> longitudinalMapping(const Grid& grid, const View& view, int j)
{
    double xmin = grid.Xc(1, j, 1);
    double zmin = grid.zval(1, j, 1);
    double zmax = grid.zval(1, j, grid.znumber);
    double length = 0.0;
    for (int i = 1; i <= grid.xnumber; ++i) {
        xmin = std::min(xmin, grid.Xc(i, j, 1));
        zmin = std::min(zmin, grid.zval(i, j, 1));
        zmax = std::max(zmax, grid.zval(i, j, grid.znumber));
        if (i > 1)
            length += planDistance(grid, {i - 1, j}, {i, j});
    }
    // Must precede the divisions by length and height below.
    if (!hasExtent(length, zmax - zmin))
        return std::nullopt;
    const double fit = double(std::min(kFrameWidth / length, kFrameHeight / (zmax - zmin)));
    return SectionMapping{{xmin, fit * view.xscale, view.shiftX()}, {zmin, fit * view.yscale, view.shiftY()}};
}

WidthScale profileScale(const Model& model, const Selection& selection, const WidthDivisors& divisors)
{
    const Flow& flow = model.flow;
    const Field3& conc = model.sediment.conc[selection.lnode];
    // Half the frame shared among the columns: with xnumber = 50 one unit is 0.01 of the frame
    // width.
    const long double unit = 0.5 * kFrameWidth / model.grid.xnumber;
    Box cells = model.grid.cells();
    cells.j = {selection.ynode, selection.ynode};

    switch (selection.graph) {
    case 'c':
        return {divisors.cl_mult_scale * largest(conc, cells, kLeastConcentration), unit};
    case 'd':
        return {divisors.dl_mult_scale * largest(flow.diff, cells, kLeastDiffusivity), unit};
    case 'e':
        return {divisors.kl_mult_scale * largest(flow.kinen, cells, kLeastKineticEnergy), unit};
    case 'p':
        return {largest(flow.Pres, cells, kLeastPressure, Sign::Ignored), divisors.pl_mult_scale * unit};
    default:
        const double vmax = std::max(largest(flow.xvel, cells, kLeastVelocity, Sign::Ignored),
                                     largest(flow.yvel, cells, kLeastVelocity, Sign::Ignored));
        // With a divisor of 1 and vmax = 2 m/s the reference is 0.6 m/s, so the largest component
        // is drawn 2 / 0.6 = 3.3 units long.
        return {kVelocityShare * divisors.vl_mult_scale * vmax, unit};
    }
}

} // namespace juvor
