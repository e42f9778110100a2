/*
 * Checks the two tools that work on a grid and the survey in "geodata": porbed, which writes the
 * porosity file, and BedInterThread, which moves the bed nodes. Each test writes the survey first,
 * runs a tool and then compares the grid or the file with the log, "boogie.por" or "boogie.bed".
 * The small regular grid keeps distances and heights easy to work out. BedInterThread changes the
 * fixture's grid in place, so within a test a later run starts from the bed the earlier one left.
 */
#include "core/base/status.h"
#include "core/terrain/bed_interpolation.h"
#include "core/terrain/porosity_file.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// Nodes 10 m apart with node (2, 2) at the origin, where the bed is at 1 m; it rises by 0.1 along x.
class TerrainTools : public testing::Test {
protected:
    ScratchFolder folder;
    Model model = Channel{
        .xnumber = 4, .ynumber = 4, .level = 20.0, .bedNode = [](int i, int j) {
            return Vector3{10.0 * (i - 2), 10.0 * (j - 2), i - 1.0};
        }}.allocated();
    Grid& grid = model.grid;
};

TEST_F(TerrainTools, PorosityFollowsTheHeightsAboveTheSlopingBed)
{
    // Cell (3, 3) has points 2, 1, 0.5 and -9 m above its plane, and one just beyond its radius of 5 m.
    putFile("geodata", "E 5 5 3.5 E 8 5 2.8 E 2 5 1.7 E 5 7 -7.5 E 9 8.1 7 N E 5 6 50");
    model.settings.PorosMult2 = 0.6;
    ASSERT_TRUE(porbed(grid, model.settings));

    EXPECT_THAT(
        fileText("porosity"),
        StartsWith("P 2 2 0.500000 0.500000 0.500000 0.500000 0.000000 0.200000 0.400000 1.000000\nP 2 3"));
    // The plane is at 1.5 m in the middle of the cell, and the highest point is 2 m above it. The
    // four levels are at 0, 0.33, 0.67 and 1 times these 2 m: 1.5, 2.16, 2.84 and 3.5.
    EXPECT_THAT(fileText("porosity"),
                HasSubstr("P 3 3 1.500000 2.160000 2.840000 3.500000 0.000000 0.555556 0.800000 1.000000\n"));
    // Five points are read, since the N cuts off the sixth. The point far below the plane is
    // logged with its height, -7.5 - 1.5 = -9, measured straight down and not along the normal.
    EXPECT_EQ(fileText("boogie.por"), "NoGeo: 5\nNoGeo: 5\n"
                                      "i,j,delz = 3 3 -9.000000\n"
                                      "ii,xg,yg,zg = 4 5.000000e+00 7.000000e+00 -7.500000e+00\n"
                                      "dist,radius,konst = 2.000000 5.000000 0.995037\n"
                                      "xm,ym,zm = 5.000000 5.000000 1.500000\n"
                                      "dx,dy,dz = -0.099504 0.000000 0.995037\n");
}

TEST_F(TerrainTools, OnlyASuccessReplacesThePorosityFileWhateverItsSpelling)
{
    putFile("POROSITY", "earlier");
    EXPECT_FALSE(porbed(grid, model.settings));
    EXPECT_EQ(fileText("boogie.por"), "Could not open file geodata\n");

    putFile("geodata", "");
    // Works on a copy whose last two rows of nodes coincide, so the cells at j = 4 have no area.
    // The fixture's grid stays usable for the run that succeeds below.
    Grid collapsed = grid;
    for (int i = 1; i <= 4; ++i)
        collapsed.yval(i, 4) = collapsed.yval(i, 3);
    EXPECT_FALSE(porbed(collapsed, model.settings));
    EXPECT_THAT(fileText("boogie.por"), HasSubstr("Error for i,j=2 4\nError for i,j=2 4\n"));
    EXPECT_EQ(fileText("POROSITY"), "earlier");

    // An empty survey is no failure: the file is written, under the spelling that is already
    // there.
    EXPECT_TRUE(porbed(grid, model.settings));
    EXPECT_THAT(fileText("POROSITY"), StartsWith("P 2 2 "));
}

// Points in opposite quadrants are weighted by 1 / distance. For node (2, 1), at (0, -10), the
// points with levels 4 and 8 are 5 and 15 m away: (4/5 + 8/15) / (1/5 + 1/15) = 5, and the 9
// behind the 4 does not count. Where the radius holds no such pair, the nearest points of the
// quadrants serve: 4 at 30 m and 8 at 90 m give 5, the other pair 1 and 3 gives 2, and their mean
// is 3.5.
TEST_F(TerrainTools, ABedLevelComesFromTheBestRuleThatHasPoints)
{
    struct Case {
        const char* geodata;
        Column node;
        double level;
        const char* logLine;
    };
    // The radius of the nodes (2, 2) and (1, 2) is 20 m.
    for (const Case& c : {
             // In the case logged with 2 1 1 1, levels 2, 6 and 5 are at 1, 2 and 1 times the same
             // distance along one diagonal, which gives (2 + 6/2 + 5) / (1 + 1/2 + 1) = 4. The
             // other diagonal, with 70 and 80, the point on the axis and the one at exactly 20 m
             // are left out. If the first diagonal has only one side, as with the lone 70, the
             // second serves: (2 + 5) / 2 = 3.5. Two levels of 1e308 overflow in the sum, and the
             // old level stays.
             Case{"E 0 0 1 E 0.03 -0.03 2 E -0.01 0 3", {2, 2}, 2.0, "Using exact value for 2 2: 2.000000\n"},
             // Without points on opposite sides, the nearest point gives the level; without any, it stays.
             {"E 3 -9 5 E -2 -9 6", {2, 1}, 6.0, "Warning, null value first loop for i,j=2 1\n"},
             {"E 30 5 7", {2, 2}, 7.0, "Could not use internal intepolation for i,j=2 2\n"},
             {"", {2, 1}, -1.0, "Warning, null value first loop for i,j=2 1\n"},
             {"", {2, 2}, -1.0, "Could not use internal intepolation for i,j=2 2\n"},
             {"E 3 -6 4 E -9 -22 8 E 6 -2 9",
              {2, 1},
              5.0,
              "First:      2      1      1      0      2      0\n"},
             {"E 0 30 4 E -54 -72 8 E -30 0 1 E 0 -30 3", {2, 2}, 3.5, "internal intepolation for i,j=2 2\n"},
             {"E 1 1 2 E 2 2 6 E -1 -1 5 E -1 1 70 E 1 -1 80 E 0 3 90 E 12 16 -50",
              {2, 2},
              4.0,
              "Internal:      2      2      2      1      1      1\n"},
             {"E 1 1 70 E -1 1 2 E 1 -1 5",
              {2, 2},
              3.5,
              "Internal:      2      2      1      1      0      1\n"},
             {"E 1 1 1e308 E 2 2 1e308", {2, 2}, -1.0, "bed kept for i,j=2 2\n"},
             {"E 9 1 2 E 8 2 6 E -11 1 5 E 10 1 -50",
              {1, 2},
              4.0,
              "Warning, using scewed value for i,j= 1 2\n"},
         }) {
        putFile("geodata", c.geodata);
        // Sets a level that no survey here contains, so -1 afterwards means that the node was not
        // moved.
        grid.zval(c.node, 1) = -1.0;
        BedInterThread(grid, model.settings, {});
        EXPECT_DOUBLE_EQ(grid.zval(c.node, 1), c.level) << c.geodata;
        EXPECT_THAT(fileText("boogie.bed"), HasSubstr(c.logLine));
        EXPECT_EQ(grid.zval(c.node, grid.znumber), 20.0);
    }
    // The last survey has a point beyond the grid's edge at x = -10 m.
    EXPECT_EQ(currentStatus().mc_message, "Finished bed interpolation; points outside the grid: 1");
}

TEST_F(TerrainTools, PointsOutsideTheGridAreUsedAndCounted)
{
    // The grid spans -10 to 20 m both ways. A point on its edge lies in it; one 20 m beyond the corner
    // node (4, 4) is the nearest in that node's quadrant, and moves it.
    const std::string inside = "E 0 0 1 E 15 15 2 E 20 5 3 E -10 -10 4 E 5 20 5 ";
    putFile("geodata", inside);
    BedInterThread(grid, model.settings, {});
    // Kept before the second run overwrites the bed, to show that the outside point pulls the
    // corner down.
    const double corner = grid.zval(4, 4, 1);
    EXPECT_EQ(currentStatus().mc_message, "Finished bed interpolation");
    EXPECT_THAT(fileText("boogie.bed"), testing::Not(HasSubstr("outside")));

    putFile("geodata", inside + "E 34 34 -50 E -10.5 3 7");
    BedInterThread(grid, model.settings, {});
    EXPECT_LT(grid.zval(4, 4, 1), corner - 1.0);
    // Points are numbered from 1 in file order. The five in "inside" come first, so the first
    // outside one is number 6.
    const std::string warning = "Warning, survey points outside the grid, which count in the bed "
                                "interpolation: 2, the first number 6 at x=34.000000 y=34.000000\n";
    EXPECT_THAT(fileText("boogie.bed"), HasSubstr(warning));
    EXPECT_THAT(fileText("boogie"), HasSubstr(warning));
    EXPECT_EQ(currentStatus().mc_message, "Finished bed interpolation; points outside the grid: 2");
}

TEST_F(TerrainTools, AnInterpolationUnderWayHasNoDraftToLeaveBehind)
{
    putFile("geodata", "E -20 -20 7 E 30 -20 7 E -20 30 7 E 30 30 7");
    int changes = 0;
    // The callback runs once for each of the 16 nodes, the edge nodes included, so the check for a
    // draft is made throughout the run.
    BedInterThread(grid, model.settings, {}, [&](Column) {
        ++changes;
        EXPECT_FALSE(std::filesystem::exists("boogie.bed.tmp"));
    });
    EXPECT_EQ(changes, grid.xnumber * grid.ynumber);
}

TEST_F(TerrainTools, TheBedStaysWithoutASurveyOrAfterARequestToStop)
{
    BedInterThread(grid, model.settings, {});
    EXPECT_EQ(fileText("boogie.bed"), "Could not open file geodata\n");

    // The first point is right on node (2, 2) and would raise its bed from 1 to 7. The second has
    // an x so large that the log mentions it.
    putFile("geodata", "E 0 0 7 E 2e6 0 0");
    std::stop_source source;
    // The stop is requested before the run starts: the survey is still read and counted, but no
    // node moves.
    source.request_stop();
    BedInterThread(grid, model.settings, source.get_token());
    EXPECT_EQ(fileText("boogie.bed"), "NoGeo: 2\nxg = 2.000000e+06\nNoGeo: 2\n");
    EXPECT_EQ(grid.zval(2, 2, 1), 1.0);
}

} // namespace
} // namespace juvor
