/*
 * Checks the files that one call of writespider leaves behind: the deck XCYC.LAS, the plot files
 * and the outlines. The fixture holds a small channel at rest, and startFlow gives it velocities
 * and pressures that are linear in the indices, so the expected numbers can be worked out by hand.
 * A test that skips startFlow sees the model without those reference values.
 */
#include "core/results/exports.h"

#include "core/base/loops.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace juvor {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// Cells of 2 m by 1 m in water 1.4 m deep, at rest.
class Exports : public testing::Test {
protected:
    void startFlow()
    {
        model.sections.avvelocity.fill(2.0);
        model.sections.radius.fill(1.0);
        model.geometry.m_dist_z.fill(0.1);
        model.flow.kinen.fill(0.01);
        model.flow.bedshear.fill(1.5);
        forEachCellInOrder(model.grid.cellsAndGhosts(), [&](int i, int j, int k) {
            // The components 0.4 k and 0.3 k make the speed 0.5 k. In the lowest cells, k = 2, it
            // is 1.0, which over the mean velocity 2.0 gives the 0.5 in surfcro.dat.
            model.flow.xvel(i, j, k) = 0.4 * k;
            model.flow.yvel(i, j, k) = 0.3 * k;
            model.flow.Pres(i, j, k) = 981.0 * k * (4 - i);
        });
    }

    ScratchFolder folder;
    Model model = Channel{.xnumber = 4, .ynumber = 4, .znumber = 8, .length = 6.0, .width = 3.0, .level = 1.4}
                      .allocated();
};

TEST_F(Exports, TheDeckHoldsSettingsInflowAndCoordinates)
{
    startFlow();
    model.settings.XksWall = 0.01;
    // The arrays count from 1 in the deck: sou[2] shows up as the second number of its line, and
    // corr[6] as the sixth.
    model.settings.sou[2] = 1;
    model.settings.corr[6] = 3;
    writespider(model);

    const std::string deck = fileText("XCYC.LAS");
    EXPECT_THAT(deck,
                StartsWith("   4   4   8\n  40000  50000\n  0  1\n 0.80  0.80  0.80  0.20  0.50  0.50 \n"
                           "  1  1  1  5  1  1\n  0  0  0  0  0  0\n  0  1  0  0  0  0\n"
                           "  0  0  0  0  0  3\n   0\n   2\n   1\n  0.0000 0.010000 0.010000 0.010000\n"
                           " 0.8000   0.6000   0.036333   0.0284498"));
    EXPECT_THAT(deck,
                EndsWith("\n  0.00000  0.20000  0.40000  0.60000  0.80000  1.00000  1.20000  1.40000\n\n"));
    // There are 12 lines of settings, one for each of the 3 x 7 inflow cells, and for 3
    // coordinates at 16 nodes a line of eight levels with a blank line after it: 129 in all.
    EXPECT_EQ(std::ranges::count(deck, '\n'), 12 + 3 * 7 + 3 * 16 * 2);
}

TEST_F(Exports, ThePlotsShowTheFlowRelativeToItsReferenceValues)
{
    startFlow();
    writespider(model);

    EXPECT_THAT(fileText("surfbed.dat"), StartsWith("0.000000 0.000000 -0.200000\n0.000000 1.000000 -0.2"));
    EXPECT_THAT(fileText("surfmap.dat"),
                EndsWith("\n5.000000e+00 2.500000e+00 5.000000e-01 1.250000e+00 1.250000e+00\n"));
    EXPECT_THAT(fileText("surfcro.dat"),
                StartsWith("0.500000 0.100000 0.500000\n1.500000 0.100000 0.500000\n"));
    // The pressure is turned into metres of water in the layer above the surface, k = 9: at i = 2
    // it is 981 * 9 * 2 / 9810 = 1.8. Levels count from the water surface, so the bed is at -1.4.
    EXPECT_EQ(fileText("pressure.dat"), " dist, Pressure level, surface level,bed level for j=2\n"
                                        "2.000000 1.800000 0.000000 -1.400000\n"
                                        "4.000000 0.900000 0.000000 -1.400000\n"
                                        "6.000000 0.000000 0.000000 -1.400000\n");
}

TEST_F(Exports, ARatioToNothingIsZero)
{
    model.flow.xvel(2, 2, 2) = 1.0;
    model.flow.bedshear(2, 2) = 1.0;
    writespider(model);
    EXPECT_THAT(fileText("surfmap.dat"), HasSubstr(" 1.000000e+05 0.000000e+00 0.000000e+00\n"));
    EXPECT_THAT(fileText("surfcro.dat"), StartsWith("0.500000 0.100000 0.000000\n"));
}

TEST_F(Exports, OutlinesAreClosedAndTheBlockedOneNeedsARegion)
{
    writespider(model);
    // The edge of 4 x 4 nodes has 12 nodes, and the first one is repeated to close the line, hence
    // 13 points and 14 lines with the heading.
    EXPECT_THAT(fileText("contour.bln"), StartsWith("13 0\n0.000000 0.000000\n0.000000 1.000000\n"));
    EXPECT_EQ(std::ranges::count(fileText("contour.bln"), '\n'), 14);
    EXPECT_FALSE(std::filesystem::exists("block.bln"));

    // Cell i = 3 lies between nodes 2 and 3, x = 2 to 4 m, and cells j = 2 to 3 reach from y = 0
    // to 2 m. That makes six nodes and the repeated first one.
    model.settings.iblok1 = model.settings.iblok2 = 3;
    model.settings.jblok1 = 2;
    model.settings.jblok2 = 3;
    writespider(model);
    EXPECT_EQ(fileText("block.bln"), "7 1\n2.000000 0.000000\n2.000000 1.000000\n2.000000 2.000000\n"
                                     "4.000000 2.000000\n4.000000 1.000000\n4.000000 0.000000\n"
                                     "2.000000 0.000000\n");
}

TEST_F(Exports, AFileThatCannotBeWrittenEndsTheProgram)
{
    std::filesystem::create_directory("surfcro.dat");
    const FatalError error = fatalErrorOf([&] { writespider(model); }).value();
    EXPECT_EQ(error.code(), Exit::FileOrMemory);
    EXPECT_STREQ(error.what(), "cannot open file 'surfcro.dat': Is a directory");
    // surfmap.dat is written before surfcro.dat, and stays when the later file fails.
    EXPECT_FALSE(fileText("surfmap.dat").empty());
}

} // namespace
} // namespace juvor
