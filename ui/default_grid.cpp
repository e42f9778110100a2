/*
 * Decides whether a first grid can be laid over the surveyed rectangle, and writes it as evenly
 * spaced nodes. The line counts come from the model, and a rectangle passes only if its cells
 * survive the six decimals of the text file. writeDefaultGrid repeats none of these checks, so
 * needsDefaultGrid and surveyedExtent come first.
 */
#include "ui/default_grid.h"

#include "core/base/fatal_error.h"
#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "core/base/scanner.h"
#include "core/model/arrays.h"

namespace juvor {
namespace {

bool holdsNodes(double low, double high, int count)
{
    // A NaN side fails these comparisons and is refused.
    const SpanLimits span = spanLimits(count);
    return -span.greatest <= low && high <= span.greatest && high - low >= span.least;
}

} // namespace

SpanLimits spanLimits(int lines)
{
    constexpr double kLeastSpacing = 1e-5; // m; rounded to six decimals, a cell stays above kSmallestFace
    constexpr double kFarthest = 1e9;      // m; beyond it a double has no six decimals
    // 11 lines enclose 10 cells, so they need at least 10 * 1e-5 = 0.0001 m.
    return {kLeastSpacing * (lines - 1), kFarthest};
}

bool hasUsableSizes(Model& model)
{
    constexpr int kFewestLines = 4;
    const Grid& grid = model.grid;
    // Memory is asked about last, once the counts are within their limits.
    return std::min({grid.xnumber, grid.ynumber, grid.znumber}) >= kFewestLines &&
           grid.znumber <= kMostLevels && Range{1, kMostSizes}.contains(model.settings.lnumber) &&
           fitsInMemory(model);
}

bool needsDefaultGrid(Model& model)
{
    return !findInputFile("koordina") && hasUsableSizes(model);
}

bool holdsDefaultGrid(const Grid& grid, const PlanExtent& extent)
{
    return holdsNodes(extent.xmin, extent.xmax, grid.xnumber) &&
           holdsNodes(extent.ymin, extent.ymax, grid.ynumber);
}

std::optional<PlanExtent> surveyedExtent(const Grid& grid)
{
    const std::optional<PlanExtent> extent = readTerrainExtent();
    return extent && holdsDefaultGrid(grid, *extent) ? extent : std::nullopt;
}

void writeDefaultGrid(const Grid& grid, const PlanExtent& extent)
{
    OutputFile file("koordina");
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        // With 5 lines from 100 to 300, i = 2 gives 1 * 200 / 4 + 100 = 150. A single line would
        // divide by zero.
        const double x = (i - 1) * (extent.xmax - extent.xmin) / (grid.xnumber - 1) + extent.xmin;
        const double y = (j - 1) * (extent.ymax - extent.ymin) / (grid.ynumber - 1) + extent.ymin;
        file.print("%d %d %lf %lf %lf\n", i, j, x, y, 0.0);
    });
    if (!file.commit())
        throw FatalError(Exit::FileOrMemory, "cannot open file 'koordina' ");
}

} // namespace juvor
