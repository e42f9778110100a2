/*
 * Brings a test channel to a converged flow and measures what came out. The checks are
 * expectations, so the model is returned even when one fails.
 */
#include "tests/flow/solved.h"

#include "core/base/loops.h"
#include "flow/axis.h"
#include "flow/water_solve.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {

Model solved(const Channel& channel)
{
    Model model = started(channel);
    EXPECT_EQ(WaterSolve(model).failure, std::nullopt);
    // Having no failure is not enough: the log must also end with the line of convergence.
    EXPECT_TRUE(fileText("boogie").ends_with("Solution converged\n"));
    return model;
}

double dischargeAt(const Model& model, int i)
{
    // The range {i, i} leaves one section to sum over, and the density turns the mass flux into a
    // volume.
    return sumOverCells(kAxisI.with(model.grid.cells(), {i, i}), std::cref(model.flow.flow1)) / kWaterDensity;
}

double largestDifference(const Grid& grid, const Field3& a, const Field3& b)
{
    double largest = 0.0;
    forEachCellInOrder(grid.cells(), [&](int i, int j, int k) {
        largest = std::max(largest, std::abs(a(i, j, k) - b(i, j, k)));
    });
    return largest;
}

} // namespace juvor
