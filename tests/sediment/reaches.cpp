/*
 * Builds the channels of the sediment tests and takes them through the computation in its fixed
 * order: start, flow, sediment set-up, sediment. Each step expects success, so a failure is
 * reported in the test that called it.
 */
#include "tests/sediment/reaches.h"

#include "flow/water_solve.h"
#include "sediment/sediment_run.h"
#include "tests/support/side_block.h"
#include "tests/support/start_sequence.h"

#include <gtest/gtest.h>

namespace juvor {
namespace {

// Stands before the data sets of the caller, so that a later line of the same kind can replace one
// of these.
const std::string kQuickFlow = "K 1 400 60000\nK 5 0 0 0 1 0 0\nK 9 N\nK 3 0.8 0.8 0.8 1 0.7 0.7\n";

// The callers add the discharges through the open faces. Inflow and outflow have to add up: 0.2 +
// 0.1 = 0.3 in the confluence, 0.3 = 0.2 + 0.1 in the intake.
Channel branched(const std::string& dataSets)
{
    const Channel trunk{.ynumber = 4,
                        .znumber = 5,
                        .length = 4.0,
                        .width = 1.5,
                        .discharge = 0.3,
                        .dataSets = kQuickFlow + "K 3 0.6 0.6 0.6 1 0.4 0.4\nG 8 10 14 2 4 2 5 0 -0.2 0\n" +
                                    dataSets};
    return withSideBlock(trunk, Bank::Right, 4, 5);
}

} // namespace

Channel flume(const std::string& dataSets, int sizes)
{
    return {.lnumber = sizes, .dataSets = kQuickFlow + dataSets};
}

Channel confluence(const std::string& dataSets)
{
    return branched("G 7 0 1 2 4 2 5 0 0 0.2 1 0 0\nG 7 0 11 2 4 2 5 0 0 0.1 1 0 0\n"
                    "G 7 1 -1 2 4 2 5 0 1 0.3 1 0 0\n" +
                    dataSets);
}

Channel intake(const std::string& dataSets)
{
    return branched("G 7 0 1 2 4 2 5 0 0 0.3 1 0 0\nG 7 1 11 2 4 2 5 0 0 0.2 1 0 0\n"
                    "G 7 1 -1 2 4 2 5 0 1 0.1 1 0 0\n" +
                    dataSets);
}

Model flowing(const Channel& channel)
{
    Model model = started(channel);
    EXPECT_EQ(WaterSolve(model).failure, std::nullopt);
    return model;
}

void runSediment(Model& model)
{
    EXPECT_EQ(setUpSediment(model).failure, std::nullopt);
    EXPECT_EQ(computeSediment(model).failure, std::nullopt);
}

Model silted(const Channel& channel)
{
    Model model = flowing(channel);
    runSediment(model);
    return model;
}

Model inTimeSteps(Channel channel, int steps, double seconds)
{
    // Added last, so it also overrides an F 4 line that the channel brings along.
    channel.dataSets += "F 37 1\nF 4 0.5 30 0.01\n";
    Model model = flowing(channel);
    model.settings.iterGlobalMax = steps;
    model.settings.TimeStep = seconds;
    return model;
}

} // namespace juvor
