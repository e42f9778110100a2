/*
 * Runs gridchange on a channel read from input files and checks the new levels inside and outside
 * the box, then the exit codes for unfit boxes.
 */
#include "core/input/regrid.h"

#include "tests/core/input/input_files.h"

namespace juvor {
namespace {

TEST(Regrid, OnlyTheNodesOfTheBoxTakeTheNewSpacing)
{
    // The backwater computation lays out the cross-sections that it reaches, so it stops short of the box.
    const ScratchFolder folder;
    Model model = readChannelWith("W 2 2 6 9 F 7 Z       \nZ 2 3 3 4 0 5 10 20 50 100 P 3 4 3 2 1");
    model.display.xnode = 9;
    gridchange(model);

    const Field3& zval = model.grid.zval;
    // Level 2 lies at 5 % of the 0.5 m depth inside the box, 0.025 m, and at the even 20 %, 0.1 m,
    // outside it.
    EXPECT_NEAR(zval(3, 4, 2), 0.025, 1e-8);
    EXPECT_NEAR(zval(2, 3, 6), 0.5, 1e-7);
    EXPECT_DOUBLE_EQ(zval(4, 4, 2), 0.1);
    EXPECT_DOUBLE_EQ(zval(3, 5, 2), 0.1);
    EXPECT_EQ(model.display.xnode, 4);
    EXPECT_GT(model.flow.xvel(5, 3, 4), 0.0);
}

TEST(Regrid, FaultyBoxesAndTallGridsAreRefused)
{
    // In turn, j reaches 6 on 5 nodes, the spacing ends at 99 instead of 100, and 29 levels are
    // too many.
    const std::pair<Channel, Exit> cases[] = {
        {{.dataSets = "Z 2 3 2 6 0 5 10 20 50 100"}, Exit::Refused},
        {{.dataSets = "Z 2 3 2 4 0 5 10 20 50 99"}, Exit::Refused},
        {{.znumber = 29, .dataSets = "Z 2 3 2 4"}, Exit::TooManyRegridLevels},
    };
    const ScratchFolder folder;
    for (const auto& [channel, code] : cases) {
        channel.writeInputs();
        Model model = readInputs();
        EXPECT_EQ(exitOf([&] { gridchange(model); }), code) << channel.dataSets;
    }
}

} // namespace
} // namespace juvor
