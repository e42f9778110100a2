/*
 * Checks how profiles are taken from a computed flow and how measured ones are read. Probe finds
 * the place of a point in the grid and interpolates a field there; sprintflow uses the points
 * listed in "interpol" to write "interres" in place of "result". The fixture's fields depend on
 * one index each, so an expected value tells which cells contributed. The VerifyFile tests need no
 * model and feed ReadVerify with text alone.
 */
#include "core/base/arithmetic.h"
#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/results/probe.h"
#include "core/results/result_file.h"
#include "core/results/verify_file.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace juvor {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

std::string repeated(std::string_view text, int times)
{
    std::string all;
    for (int n = 0; n < times; ++n)
        all += text;
    return all;
}

/// Cells of 1 m by 1 m by 1 m around the origin, which is node (3, 3).
class Profiles : public testing::Test {
protected:
    Profiles()
    {
        // Runs after the members are built, since it needs the allocated fields. Size 0 of the
        // concentrations is left as it was.
        forEachCellInOrder(model.grid.cellsAndGhosts(), [&](int i, int j, int k) {
            model.flow.xvel(i, j, k) = i;
            model.flow.yvel(i, j, k) = j * j;
            model.flow.zvel(i, j, k) = -k;
            model.flow.kinen(i, j, k) = 0.5;
            model.flow.epsilon(i, j, k) = 0.25;
            model.sediment.conc[1](i, j, k) = 1e-3 * k;
        });
    }

    // Writes the list of points first, because sprintflow looks for it when it runs, and returns
    // the profiles it made.
    std::string interres(std::string_view interpol) const
    {
        putFile("interpol", interpol);
        sprintflow(model);
        return fileText("interres");
    }

    ScratchFolder folder;
    Model model = Channel{
        .znumber = 4, .level = 3.0, .bedNode = [](int i, int j) {
            return Vector3{i - 3.0, j - 3.0, 0.0};
        }}.allocated();
};

TEST_F(Profiles, AProbeTakesTheValueOfTheCellOnWhoseCentreItStands)
{
    // Cell i lies between nodes i - 1 and i, so its centre is at x = i - 3.5. The point (1.5,
    // -0.5) is thus the centre of cell (5, 3), where xvel is 5 and yvel is 3 * 3 = 9.
    const Probe probe = Probe::at(model.grid, 1.5, -0.5).value();
    EXPECT_NEAR(probe.value(model.flow.xvel, 2), 5.0, 1e-5);
    EXPECT_NEAR(probe.value(model.flow.yvel, 2), 9.0, 1e-4);
}

TEST_F(Profiles, AProbeNeedsAnInnerNodeAndTheFirstOfEquallyNearOnesCounts)
{
    clearArithmeticFaults();
    // Nodes run from -2 to 6 in x and from -2 to 2 in y, and the nearest one must not be on the
    // edge. At -1.5 the nodes -2 and -1 tie, and the first, an edge node, decides; at 5.5 the
    // first is 5, which is an inner node. The huge x must not raise an overflow on the way.
    for (const auto& [x, y, inside] : {std::tuple{0.0, 0.0, true},
                                       {-1.5, 0.0, false},
                                       {5.5, 1.5, true},
                                       {5.6, 0.0, false},
                                       {0.0, 1.6, false},
                                       {0.0, -1.6, false},
                                       {1e300, 0.0, false}})
        EXPECT_EQ(Probe::at(model.grid, x, y).has_value(), inside) << x << " " << y;
    EXPECT_EQ(takeArithmeticFaults(), 0);
}

TEST_F(Profiles, TheUnusedNodesAtTheOriginDoNotHideAProbeNearIt)
{
    // Moves the node 0.1 m off the origin, so that an unused node with coordinates 0, 0 would be
    // nearer to the point and win if the search took it in.
    model.grid.xval(3, 3) = 0.1;
    EXPECT_TRUE(Probe::at(model.grid, 0.0, 0.0));
}

TEST_F(Profiles, InterpolReplacesTheResultByFlowProfilesFromSurfaceToBed)
{
    // The point is on a node, midway between cells 3 and 4: xvel is (3 + 4) / 2 = 3.5 and yvel (9
    // + 16) / 2 = 12.5. zvel = -k shows the layers: k = 5 at the surface, 4 to 2 at the cell
    // centres, and 1 at the bed.
    EXPECT_EQ(interres("Measuring points\nM 0 0\nM 40 0.5\n"),
              "M 0.000000 0.000000\n"
              "3.000000 3.500000 12.500000 -5.000000 0.500000 0.250000\n"
              "2.500000 3.500000 12.500000 -4.000000 0.500000 0.250000\n"
              "1.500000 3.500000 12.500000 -3.000000 0.500000 0.250000\n"
              "0.500000 3.500000 12.500000 -2.000000 0.500000 0.250000\n"
              "0.000000 3.500000 12.500000 -1.000000 0.500000 0.250000\n"
              "M 40.000000 0.500000 not inside geometry\n");
    EXPECT_FALSE(std::filesystem::exists("result"));
    EXPECT_THAT(fileText("boogie"),
                HasSubstr("Warning: interpol, line 3: M 40.000000 0.500000 lies outside the "
                          "grid\n"));

    EXPECT_EQ(interres("M 0 0\nM 1\n"), interres("M 0 0\n"));
    EXPECT_THAT(fileText("boogie"),
                HasSubstr("Warning: interpol, line 2: M 1.000000 has no y, and is passed over\n"));
}

TEST_F(Profiles, AfterASedimentComputationTheyShowEverySize)
{
    // The fixture's concentrations alone still give flow profiles, as the tests above show; this
    // tiny value in layer 0 is what switches the output to concentrations.
    model.sediment.conc[1](2, 2, 0) = 1e-8;
    const std::string text = interres("M 1 0");
    EXPECT_THAT(text, StartsWith("C 1.000000 0.000000, size = 0\n3.000000 0.000000e+00\n"));
    EXPECT_THAT(text, HasSubstr("\nC 1.000000 0.000000, size = 1\n3.000000 5.000000e-03\n"));
    EXPECT_THAT(text, EndsWith("\n0.000000 1.000000e-03\n"));
}

TEST_F(Profiles, PointsBeyondTheThousandthAreLeftOutWithAWarning)
{
    // A point outside the grid takes a single line of output, so the lines count the points.
    EXPECT_EQ(std::ranges::count(interres(repeated("M 40 0\n", 1001)), '\n'), 1000);
    EXPECT_THAT(fileText("boogie"), HasSubstr("interpol, line 1000: the reading stopped"));
}

TEST(VerifyFile, GivesEachProfileItsPositionAndValues)
{
    const ScratchFolder folder;
    EXPECT_FALSE(ReadVerify());
    // The file is found although its name has a capital, and text between profiles is passed over.
    // A count of -1 gives a profile without values.
    putFile("Verify", "flume run 3\nP 1.5 2.5 2\n0.1 0.7\n0.2 0.9\nempty:\nP 3 4 -1\n");
    const std::vector<MeasuredProfile> profiles = ReadVerify().value();

    ASSERT_EQ(profiles.size(), 2U);
    EXPECT_EQ(std::pair(profiles[0].x, profiles[0].y), std::pair(1.5, 2.5));
    ASSERT_EQ(profiles[0].values.size(), 2U);
    EXPECT_EQ(std::pair(profiles[0].values[1].level, profiles[0].values[1].value), std::pair(0.2, 0.9));
    EXPECT_TRUE(profiles[1].values.empty());
}

TEST(VerifyFile, RefusesMalformedProfilesAndWarnsAtItsLimits)
{
    struct Case {
        std::string text;
        // Empty when the file is refused, which is different from a file with 0 profiles.
        std::optional<std::size_t> profiles;
        bool warns = false;
    };
    // A profile holds at most 20 values, and a larger count or a missing value refuses the file.
    // So does "Profile", whose capital P opens a record with no numbers behind it. Profiles past
    // the twentieth are dropped with a warning, and after 10'000 other characters the reading
    // stops before it reaches the P.
    for (const Case& c : {Case{"nothing here", 0},
                          {"P 0 0 20\n" + repeated("1 2\n", 20), 1},
                          {"P 0 0 21\n" + repeated("1 2\n", 21), std::nullopt},
                          {"P 0 0 2\n1 2\n3\n", std::nullopt},
                          {"Profile one\nP 0 0 0\n", std::nullopt},
                          {repeated("P 0 0 0\n", 20), 20},
                          {repeated("P 0 0 0\n", 21), 20, true},
                          {repeated(".", 10'000) + "P 0 0 0", 0, true}}) {
        // A new folder for each case, so that a "boogie" found below was written by this case.
        const ScratchFolder folder;
        putFile("verify", c.text);
        const auto profiles = ReadVerify();
        EXPECT_EQ(profiles ? std::optional(profiles->size()) : std::nullopt, c.profiles) << c.text;
        EXPECT_EQ(std::filesystem::exists("boogie"), c.warns) << c.text;
    }
}

} // namespace
} // namespace juvor
