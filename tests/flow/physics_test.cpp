/*
 * Solves whole flows and checks them against what physics demands: conserved discharge, the
 * logarithmic profile, symmetry, Bernoulli, drag and the volume balance. Other tests check that
 * two ways of stating one case give one result. The helpers build a Channel; solved() is used
 * where the finished flow matters, and started() followed by WaterSolve where the model is changed
 * or measured before the run. Exact equality is asked for where two inputs must lead to the same
 * arithmetic, and a tolerance where different paths converge to the same flow.
 */
#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/grid/bed_update.h"
#include "core/results/result_file.h"
#include "flow/axis.h"
#include "flow/water_solve.h"
#include "tests/flow/solved.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/side_block.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <numbers>

namespace juvor {
namespace {

using testing::HasSubstr;
using testing::Not;

// The tests find logs and results by bare file names, so each one needs a folder of its own for as
// long as it runs.
class FlowPhysics : public testing::Test {
    ScratchFolder folder_;
};

/// 0.5 m3/s over a sill, in a channel that narrows from the left.
Channel sill(const std::string& dataSets)
{
    // The records of the test come after those of kQuickSolver.
    Channel channel{.xnumber = 15, .ynumber = 6, .znumber = 7, .dataSets = kQuickSolver + dataSets};
    // The width is five steps in j: 1.975 m at i = 1 and 1.625 m at i = 15. The sill is 0.1 m high
    // at i = 7 and falls to 0.051 m two cross-sections on.
    channel.bedNode = [](int i, int j) {
        return Vector3{0.5 * (i - 1), (0.4 - 0.005 * i) * (j - 1), 0.1 * std::exp(-square(i - 7) / 6.0)};
    };
    return channel;
}

/// 0.3 m3/s in the cross-sections 1..15, with a branch in 16..21.
Channel branched(Bank bank, const std::string& dataSets)
{
    // A length of 4.2 m over 14 steps and a width of 1.5 m over 5 make cells of 0.3 m by 0.3 m.
    Channel channel{.xnumber = 15, .ynumber = 6, .znumber = 5, .length = 4.2, .width = 1.5, .discharge = 0.3};
    // The two G 8 records give the blocks different start velocities: 0.4 m/s along x in the main
    // channel, and 0.1 m/s along y in the branch. The sign points away from the host, to negative
    // y from the right bank and to positive y from the left.
    channel.dataSets = format("K 1 1500 60000\nK 5 0 0 0 1 0 0\nK 3 0.6 0.6 0.6 0.2 0.4 0.4\nG 8 2 15 2 6 2 "
                              "5 0.4 0 0\nG 8 16 21 2 6 2 5 0 %g 0\n",
                              bank == Bank::Right ? -0.1 : 0.1) +
                       dataSets;
    // The branch has six columns and joins the host from cell 6 on.
    return withSideBlock(channel, bank, 6, 6);
}

const std::string kIntake =
    "G 7 0 1 2 6 2 5 0 0 0.3 1 0 0\nG 7 1 11 2 6 2 5 0 0 0.2 1 0 0\nG 7 1 -1 2 6 2 5 0 1 0.1 1 0 0\n";

// Reflects a field across the middle of the channel. Cells run from j = 2 to ynumber, so j goes to
// ynumber + 2 - j: with ynumber = 6, 2 and 6 change places and 4 stays. The sign is -1 for the
// velocity across the channel, which turns round in a mirror.
Field3 mirrored(const Grid& grid, const Field3& field, double sign)
{
    // The image starts as a copy for its size, while the values are read from the untouched field.
    // Mirroring in place would read cells already overwritten.
    Field3 image = field;
    forEachCell(grid.cells(),
                [&](int i, int j, int k) { image(i, j, k) = sign * field(i, grid.ynumber + 2 - j, k); });
    return image;
}

double waterVolume(const Model& model)
{
    return sumOverCells(model.grid.cells(),
                        [&](int i, int j, int k) { return model.geometry.volume(i, j, k); });
}

/// Pa, at mid depth.
double pressureDrop(const Model& model)
{
    // The difference is taken between the first and the last column of cells, in the same row and
    // level.
    return model.flow.Pres(2, 3, 4) - model.flow.Pres(model.grid.xnumber, 3, 4);
}

// What enters must pass through every cross-section, whatever the scheme, the model or the
// obstacles. The last two variants put a box and a thin wall in the way; the wall is given on both
// cells of its face.
TEST_F(FlowPhysics, EveryCrossSectionCarriesTheDischarge)
{
    for (const char* variant :
         {"", "K 6 1 1 1 0 1 1\nK 3 0.6 0.6 0.6 0.5 0.4 0.4", "F 24 1\nF 15 1", "F 24 3\nF 34 2", "F 21 -0.5",
          "F 13 0.5\nF 14 0.2\nF 32 100", "G 13 2 7 8 4 4 2 3\nK 3 0.6 0.6 0.6 0.5 0.4 0.4",
          "W 4 1 -1 8 2 3 2 4\nW 4 1 1 9 2 3 2 4"}) {
        SCOPED_TRACE(variant);
        const Model model = solved(
            sill(format("G 7 0 1 2 6 2 7 0 0 0.5 0 0 0\nG 7 1 -1 2 6 2 7 0 1 0.5 0 0 0\n%s", variant)));
        // The count starts at 1, the inflow face itself. The tolerance is a thousandth of the
        // discharge.
        for (int i = 1; i <= model.grid.xnumber; ++i)
            EXPECT_NEAR(dischargeAt(model, i), 0.5, 0.0005) << "cross-section " << i;
    }
}

// Far from the inflow the pressure gradient must carry the bed shear, and the shear velocity that
// follows from it must give the log law. The mean velocity is 10.5 / (21 x 1) = 0.5 m/s.
TEST_F(FlowPhysics, ALongWideChannelHasTheLogarithmicProfileAndBalancesItsBedShear)
{
    constexpr double kRoughness = 0.01;
    constexpr double kDepth = 1.0;
    const Model model =
        solved({.xnumber = 21,
                .ynumber = 8,
                .znumber = 12,
                .length = 200.0,
                .width = 21.0,
                .discharge = 10.5,
                .level = kDepth,
                .dataSets = kQuickSolver + format("K 3 0.9 0.9 0.9 1 0.9 0.9\nF 16 %g", kRoughness)});
    const Flow& flow = model.flow;
    // The column lies far down the channel and in the middle row of the cells j 2 to 8, where
    // inflow and banks disturb it least.
    const int i = 17, j = 5;
    const double depth = model.grid.depth({i, j});
    // The middle of the channel still gains a little speed from the banks, which takes its part of the
    // gradient.
    const double drivingStress = sumOverCells({{i, i}, {j, j}, model.grid.cells().k}, [&](int, int, int k) {
        const auto totalPressure = [&](int at) {
            return flow.Pres(at, j, k) + 0.5 * kWaterDensity * square(flow.xvel(at, j, k));
        };
        // The cross-sections are 200 / 20 = 10 m apart, so the neighbours on both sides are 20 m
        // from each other. m_dist_z is half the height of a cell, hence the factor 2. The gradient
        // times the height, summed over the column, is a stress in Pa.
        return (totalPressure(i - 1) - totalPressure(i + 1)) / 20.0 * 2.0 * model.geometry.m_dist_z(i, j, k);
    });
    EXPECT_NEAR(flow.bedshear(i, j) / drivingStress, 1.0, 0.03);

    // The shear velocity comes from the driving stress and not from bedshear, so the profile is
    // tested independently of the shear that the solver reports.
    const double shearVelocity = std::sqrt(drivingStress / kWaterDensity);
    for (int k = 2; k <= model.grid.znumber; ++k) {
        // The height of the cell centre, for levels of equal thickness. Level 2 lies at 0.5 / 11
        // of the depth, about 0.045 m, where the logarithm is ln(136) = 4.9.
        const double height = depth * (k - 1.5) / (model.grid.znumber - 1);
        const double logLaw = shearVelocity / Xkappa * std::log(30.0 * height / kRoughness);
        EXPECT_NEAR(flow.xvel(i, j, k) / logLaw, 1.0, 0.08) << "level " << k;
    }
}

// A branch on the right bank and the same branch on the left must give mirror images. This finds a
// sign or a neighbour that is right for one bank only.
TEST_F(FlowPhysics, MirroredIntakeGivesMirroredVelocities)
{
    for (const char* variant : {"", "K 6 1 1 1 0 0 0", "K 10 N\nK 4 1 1 1 20 1 1", "K 9 N", "F 24 1"}) {
        SCOPED_TRACE(variant);
        const Model right = solved(branched(Bank::Right, kIntake + variant));
        const Model left = solved(branched(Bank::Left, kIntake + variant));
        const Grid& grid = right.grid;
        // Column 18 lies inside the branch. Without this check two equally wrong flows could still
        // mirror each other.
        EXPECT_NEAR(dischargeAt(left, 18), 0.1, 0.0005);
        // The velocity along the channel keeps its sign in the mirror; the one across it changes
        // sign.
        EXPECT_LT(largestDifference(grid, right.flow.xvel, mirrored(grid, left.flow.xvel, 1.0)), 0.004);
        EXPECT_LT(largestDifference(grid, right.flow.yvel, mirrored(grid, left.flow.yvel, -1.0)), 0.004);
    }
}

// The main channel gets water from both ends, 0.3 m3/s at its start and 0.1 through the joint at
// its end, and all of it leaves by the branch.
TEST_F(FlowPhysics, WaterEnteringThroughAJointRunsUpstreamIntoTheBranch)
{
    const Model model =
        solved(branched(Bank::Left, "G 7 0 1 2 6 2 5 0 0 0.3 0 0 0\nG 7 0 11 2 6 2 5 2 0 0.1 0.8 0.6 0\n"
                                    "G 7 1 -1 2 6 2 5 0 1 0.4 0 0 0\n"));
    // Cross-section 13 lies between the mouth of the branch and the joint. The 0.1 m3/s run
    // backwards there, so the discharge is negative.
    EXPECT_NEAR(dischargeAt(model, 13), -0.1, 0.0005);
    EXPECT_NEAR(dischargeAt(model, 18), 0.4, 0.0005);
    EXPECT_LT(model.flow.xvel(15, 4, 4), -0.1);
}

// One wall is given on the host cells and once more on the branch cells that lie against them.
// Both must close the same faces, so the fields are compared exactly.
TEST_F(FlowPhysics, AWallAcrossTheMouthOfABranchIsTheSameFromEitherBlock)
{
    // The branch joins the right bank at the host cells 6 to 10; its cells 3 and 4 lie against 7 and 8.
    for (const char* scheme : {"", "K 6 1 1 1 0 0 0\n"}) {
        SCOPED_TRACE(scheme);
        const Model fromHost = solved(branched(Bank::Right, kIntake + scheme + "W 4 2 1 2 7 8 2 5\n"));
        const Model fromBranch = solved(branched(Bank::Right, kIntake + scheme + "W 4 1 1 16 3 4 2 5\n"));
        const Grid& grid = fromHost.grid;
        for (const auto field : {&Flow::xvel, &Flow::yvel, &Flow::kinen, &Flow::Pres})
            EXPECT_EQ(largestDifference(grid, fromHost.flow.*field, fromBranch.flow.*field), 0.0);
        // The mouth is closed at cells 7 and 8 and open at 6, 9 and 10, which must carry the full
        // share of the branch.
        EXPECT_NEAR(dischargeAt(fromBranch, 18), 0.1, 0.0005);
        for (int k = 2; k <= grid.znumber; ++k)
            for (const int i : {7, 8})
                EXPECT_EQ(fromBranch.flow.flow2(i, 1, k), 0.0);
    }
}

// The first value of K 6 must decide for all three velocities. One pair has the switch of u on and
// those of v and w off, the other the reverse; each must equal the run with all three alike, even
// in its number of iterations.
TEST_F(FlowPhysics, TheSchemeOfUServesVAndWWhateverTheirOwnSwitches)
{
    // With block correction of v and w too, which sums their residuals.
    const struct {
        const char* switches;
        const char* alike;
    } pairs[] = {{"K 6 1 0 0 0 0 0", "K 6 1 1 1 0 0 0"}, {"K 6 0 1 1 0 0 0", "K 6 0 0 0 0 0 0"}};
    for (const auto& [switches, alike] : pairs) {
        SCOPED_TRACE(switches);
        const Model model = solved(sill(format("K 5 0 1 1 1 0 0\n%s", switches)));
        const Model reference = solved(sill(format("K 5 0 1 1 1 0 0\n%s", alike)));
        EXPECT_EQ(model.iteration.Iter, reference.iteration.Iter);
        EXPECT_EQ(largestDifference(model.grid, model.flow.yvel, reference.flow.yvel), 0.0);
        EXPECT_EQ(largestDifference(model.grid, model.flow.zvel, reference.flow.zvel), 0.0);
    }
}

// The variants change the way to the solution and not the equations, so they may differ from the
// reference by what convergence leaves, but no more.
TEST_F(FlowPhysics, TheSolversAndBothCorrectionsReachTheSameField)
{
    const Model reference = solved(sill(""));
    for (const char* variant : {"K 10 N", "K 9 Y\nK 3 0.8 0.8 0.8 0.2 0.5 0.5", "K 5 1 1 1 1 1 1"}) {
        const Model other = solved(sill(variant));
        EXPECT_LT(largestDifference(reference.grid, reference.flow.xvel, other.flow.xvel), 0.003) << variant;
        EXPECT_NEAR(pressureDrop(other) / pressureDrop(reference), 1.0, 0.01) << variant;
    }
}

// The channel is turned by 45 degrees, so the flow crosses the coordinate axes at an angle while
// the cells keep their shape. A term that is right only for a grid along x shows up here.
TEST_F(FlowPhysics, AChannelHeadingSouthEastCarriesTheFlowOfOneHeadingEast)
{
    const Channel east{.dataSets = kQuickSolver};
    Channel turned = east;
    // The start velocity is turned as well: 0.35 and -0.35 make 0.49 m/s towards the south-east.
    turned.dataSets += "G 8 2 9 2 5 2 6 0.35 -0.35 0";
    turned.bedNode = [&](int i, int j) {
        const Vector3 node = east.node(i, j);
        // A point on the x axis goes to equal parts of x and -y. Dividing by the root of 2 keeps
        // the lengths.
        return Vector3{node.x + node.y, node.y - node.x, 0.0} / std::numbers::sqrt2;
    };
    const Model a = solved(east);
    const Model b = solved(turned);
    forEachCellInOrder(a.grid.cells(), [&](int i, int j, int k) {
        // The components turn with the channel, so the speeds are compared.
        EXPECT_NEAR(length(b.flow.velocity(i, j, k)), length(a.flow.velocity(i, j, k)), 0.002);
    });
}

// Three sides, inflow and outflow, and both values of paralell make twelve runs.
TEST_F(FlowPhysics, WaterEntersAndLeavesThroughEverySide)
{
    // Each opening has its wall removed, and lets 0.05 m3/s in or out beside the main flow.
    const struct {
        int side;
        const char* ranges;
        const char* noWall;
    } openings[] = {{2, "4 5 3 5", "W 4 2 0 2 4 5 3 5"},
                    {-2, "4 5 3 5", "W 4 2 0 5 4 5 3 5"},
                    {3, "4 5 3 4", "W 4 3 0 2 4 5 3 4"}};
    for (const auto& [side, ranges, noWall] : openings)
        for (const int type : {IOData::kInflow, IOData::kOutflow})
            for (const int paralell : {0, 1}) {
                // The main outflow takes up what the side opening adds or removes, 0.5 + 0.05 or
                // 0.5 - 0.05, as inflow and outflow have to balance.
                const double downstream = type == IOData::kInflow ? 0.55 : 0.45;
                const std::string records =
                    format("G 7 0 1 2 5 2 6 0 0 0.5 0 0 0\nG 7 1 -1 2 5 2 6 0 1 %g 0 0 0\n"
                           "G 7 %d %d %s %d 0 0.05 0 0 0\n%s",
                           downstream, type, side, ranges, paralell, noWall);
                SCOPED_TRACE(records);
                const Model model = solved({.dataSets = kQuickSolver + records});
                // The opening covers i 4 to 5. Cross-section 3 lies before it and still has the
                // full 0.5 m3/s, and cross-section 6 has the changed discharge.
                EXPECT_NEAR(dischargeAt(model, 3), 0.5, 0.0005);
                EXPECT_NEAR(dischargeAt(model, 6), downstream, 0.0005);
            }
}

// A flag of -1 on row 3 and one of 1 on row 4 mean the same face. Walls along the bank, near the
// bank and over the bed are tried, under several schemes and with a moving surface.
TEST_F(FlowPhysics, AThinWallIsOnePlateWhicheverOfItsCellsItIsGivenOn)
{
    // Each plate is given on the cells below it, on those above it, or on both. Beside it lie the cells that
    // have water beyond them, where the velocity towards the plate must vanish.
    const struct {
        std::string below, above;
        Axis axis;
        // faces names the cells below the plate, whose upper face is the plate. In the last two
        // plates beside leaves these out, because they have a wall on their other side too.
        Box faces, beside;
    } plates[] = {{"W 4 2 -1 3 4 7 2 6\n",
                   "W 4 2 1 4 4 7 2 6\n",
                   kAxisJ,
                   {{4, 7}, {3, 3}, {2, 6}},
                   {{4, 7}, {3, 4}, {2, 6}}},
                  // one cell from the bank, and one over the bed
                  {"W 4 2 -1 2 4 7 2 6\n",
                   "W 4 2 1 3 4 7 2 6\n",
                   kAxisJ,
                   {{4, 7}, {2, 2}, {2, 6}},
                   {{4, 7}, {3, 3}, {2, 6}}},
                  {"W 4 3 -1 2 4 7 2 5\n",
                   "W 4 3 1 3 4 7 2 5\n",
                   kAxisK,
                   {{4, 7}, {2, 5}, {2, 2}},
                   {{4, 7}, {2, 5}, {3, 3}}}};
    for (const char* variant : {"", "K 6 1 1 1 0 1 1\nK 3 0.6 0.6 0.6 0.5 0.4 0.4\n", "F 15 1\n",
                                "K 1 1500 5\nG 6 9 3 7 0.5 0.1\n"})
        for (const auto& [below, above, axis, faces, beside] : plates) {
            SCOPED_TRACE(variant + below);
            // The log is checked right after its own run, before the next start replaces it.
            const auto plate = [&](const std::string& records) {
                Model model = solved({.discharge = 1.5, .dataSets = kQuickSolver + variant + records});
                EXPECT_THAT(fileText("boogie"), Not(HasSubstr("Error in pressure calculation")));
                return model;
            };
            const Model both = plate(below + above);
            const Grid& grid = both.grid;
            for (const std::string& record : {below, above}) {
                SCOPED_TRACE(record);
                const Model one = plate(record);
                for (const auto field : {&Flow::xvel, &Flow::yvel, &Flow::kinen, &Flow::Pres})
                    EXPECT_EQ(largestDifference(grid, one.flow.*field, both.flow.*field), 0.0);
                // The last variant lets the surface move, so the grids too must agree.
                EXPECT_EQ(largestDifference(grid, one.grid.zval, grid.zval), 0.0);
                // No water crosses the plate, and none runs towards it on either side.
                forEachCellInOrder(
                    faces, [&](int i, int j, int k) { EXPECT_EQ(axis.flux(one.flow)(i, j, k), 0.0); });
                // The velocity that points through the plate: v for a plate along the bank, w for
                // one over the bed.
                const Field3& across = axis.pick(one.flow.xvel, one.flow.yvel, one.flow.zvel);
                forEachCellInOrder(beside, [&](int i, int j, int k) {
                    // The limit is half a percent of the velocity along the channel in the same
                    // cell.
                    EXPECT_LT(std::abs(across(i, j, k)), 0.005 * one.flow.xvel(i, j, k)) << i << j << k;
                });
            }
        }
}

// The removal names the row beside the bank and the guide wall stands on the next row. Opening the
// bank must not take the guide wall with it.
TEST_F(FlowPhysics, AGuideWallStandsBesideTheBankThatALateralInflowOpens)
{
    // 0.05 m3/s enter through the right bank at i 4-5, between the bank and a guide wall one row in, which
    // the opening of the bank leaves standing in either order.
    const std::string flows = "G 7 0 1 2 5 2 6 0 0 0.5 0 0 0\nG 7 1 -1 2 5 2 6 0 1 0.55 0 0 0\n"
                              "G 7 0 2 4 5 2 6 0 0 0.05 0 0 0\n";
    const std::string guideWall = "W 4 2 1 3 3 7 2 6\n", opening = "W 4 2 0 2 4 5 2 6\n";
    const Model wallFirst = solved({.dataSets = kQuickSolver + flows + guideWall + opening});
    const Model openingFirst = solved({.dataSets = kQuickSolver + flows + opening + guideWall});
    // Face 2 in j lies between rows 2 and 3, where the guide wall stands. It stays closed over its
    // whole length, also beside the opening.
    forEachCellInOrder({{3, 7}, {2, 2}, {2, 6}},
                       [&](int i, int j, int k) { EXPECT_EQ(wallFirst.flow.flow2(i, j, k), 0.0) << i << k; });
    // Behind the opening the inflow has joined the main flow: 0.5 + 0.05.
    EXPECT_NEAR(dischargeAt(wallFirst, 6), 0.55, 0.0005);
    for (const auto field : {&Flow::xvel, &Flow::yvel, &Flow::Pres})
        EXPECT_EQ(largestDifference(wallFirst.grid, wallFirst.flow.*field, openingFirst.flow.*field), 0.0);
}

// The pressure is compared over three cells, from i = 4 to 7. The drag of 100 N per square metre
// and cross-section makes 300 Pa.
TEST_F(FlowPhysics, ADragBoxCostsTheHeadOfItsDrag)
{
    // A cell takes coeff rho u^2 times half its height. Four rows at 0.5 m/s in a depth of 0.5 m make
    // 4 x 0.4 x 1000 x 0.25 x 0.25 = 100 N for each cross-section of 1 m2.
    const auto dropOverThreeCells = [](const char* box) {
        const Model model = solved({.dataSets = kQuickSolver + box});
        return model.flow.Pres(4, 3, 4) - model.flow.Pres(7, 3, 4);
    };
    // The drop of the run without a box is subtracted, so friction on bed and banks does not
    // count. Both forms of the record must cost the same.
    for (const char* box : {"G 10 2 9 2 5 2 6 0.4", "G 11 2 9 2 5 2 6 0.4 1"})
        EXPECT_NEAR(dropOverThreeCells(box) - dropOverThreeCells(""), 300.0, 10.0) << box;
}

// The value in the log is compared with one worked out from the grid after the run. At a depth of
// 1 m the velocity is 0.25 m/s and its head 0.0032 m, well above the tolerance of 0.0005 m, so a
// lost velocity head would be noticed.
TEST_F(FlowPhysics, TheSpecificEnergyIsTheDepthAndTheVelocityHead)
{
    // 0.5 m3/s in a channel 2 m wide. Under a transient surface the pressure holds the weight of the water.
    const Channel steady{.dataSets = kQuickSolver + "G 9 5"};
    const Channel transient{.xnumber = 31,
                            .ynumber = 4,
                            .znumber = 5,
                            .length = 10.0,
                            .level = 1.0,
                            .dataSets = "F 33 0.05 20\nF 36 1\nK 1 10 60000\nG 9 5"};
    for (const Channel& channel : {steady, transient}) {
        SCOPED_TRACE(channel.dataSets);
        Model model = started(channel);
        EXPECT_FALSE(WaterSolve(model).failed());
        const std::string log = fileText("boogie");
        // The last such line is the one that belongs to the final grid, which the depth below is
        // taken from.
        const std::size_t line = log.rfind("Specifice energy for section 5 = ");
        ASSERT_NE(line, std::string::npos);
        const double energy = std::stod(log.substr(log.find('=', line) + 1));
        const Grid& grid = model.grid;
        const double depth = 0.5 * (grid.depth({5, 2}) + grid.depth({5, grid.ynumber}));
        const double velocityHead = square(0.5 / (2.0 * depth)) / (2.0 * kGravity);
        EXPECT_NEAR(energy, depth + velocityHead, 0.0005);
    }
}

// The first run leaves its result behind, and readres puts it into a freshly started model. That
// must come after started(), which would otherwise overwrite the fields that were read.
TEST_F(FlowPhysics, ARestartFromAConvergedResultConvergesAtOnce)
{
    const long iterations = solved(sill("")).iteration.Iter;
    Model restarted = started(sill(""));
    readres(restarted);
    EXPECT_FALSE(WaterSolve(restarted).failed());
    EXPECT_LE(restarted.iteration.Iter, 2);
    // The first run must have needed many iterations, or two for the restart would show nothing.
    EXPECT_GT(iterations, 20);
}

// The discharge is measured once, before both changes, and must come back after each of them
// although the area of the flow differs.
TEST_F(FlowPhysics, TheDischargeSurvivesABedChangeAndAnEditedGrid)
{
    Model model = solved({.dataSets = kQuickSolver});
    const double discharge = dischargeAt(model, 1);

    // The bed moves by 0.1 m everywhere, and bedchange carries this into the grid before the next
    // solve.
    model.sediment.bedlevchange[0].fill(0.1);
    bedchange(model);
    EXPECT_EQ(WaterSolve(model).failure, std::nullopt);
    EXPECT_NEAR(dischargeAt(model, 5), discharge, 0.0005);

    forEachColumn(model.grid.nodes(), [&](int i, int j) { model.grid.yval(i, j) *= 1.5; });
    // Widening the channel by half edits the nodes directly. The flag tells the solver that the
    // grid has changed under it.
    model.iteration.FlagGridChange = true;
    EXPECT_EQ(WaterSolve(model).failure, std::nullopt);
    EXPECT_NEAR(dischargeAt(model, 5), discharge, 0.0005);
}

// 0.5 m3/s enter and 0.4 leave, so 0.1 must stay. Over 30 steps of 0.05 s that is 0.15 m3, which
// the rising surface has to show to within 5 percent.
TEST_F(FlowPhysics, TheTransientSurfaceGainsTheVolumeThatFlowsIn)
{
    Model model = started({.xnumber = 31,
                           .ynumber = 4,
                           .znumber = 5,
                           .length = 10.0,
                           .level = 1.0,
                           .dataSets = "F 33 0.05 20\nF 36 1\nK 1 30 60000\n"
                                       "G 7 0 1 2 4 2 5 0 0 0.5 1 0 0\nG 7 1 -1 2 4 2 5 0 0 0.4 1 0 0"});
    // The volume has to be taken before the solve, which moves the surface and with it the cells.
    const double before = waterVolume(model);
    EXPECT_FALSE(WaterSolve(model).failed());
    EXPECT_NEAR((waterVolume(model) - before) / (0.1 * 30 * 0.05), 1.0, 0.05);
    // Each of the 30 steps writes 31 + 4 lines, the number of cross-sections and of rows.
    EXPECT_EQ(std::ranges::count(fileText("surflog"), '\n'), 30 * (31 + 4));
}

// The pier fills row 3, the middle one of the three rows of cells. The flow passes it alike on
// both sides, so the force across the channel must nearly vanish.
TEST_F(FlowPhysics, APierInATransientRunIsPushedDownstream)
{
    Model model = started({.xnumber = 31,
                           .ynumber = 4,
                           .znumber = 5,
                           .length = 10.0,
                           .level = 1.0,
                           .dataSets = "F 33 0.05 20\nF 36 1\nK 1 30 60000\nG 13 1 20 20 3 3 2 5"});
    EXPECT_FALSE(WaterSolve(model).failed());
    const std::string forces = fileText("forcelog");
    // One line for each time step. The check also makes sure that there is a line to find below.
    ASSERT_EQ(std::ranges::count(forces, '\n'), 30);
    Vector3 force;
    ASSERT_EQ(
        std::sscanf(&forces[forces.rfind("Forces")], "Forces on block 1 : %lf, %lf N", &force.x, &force.y),
        2);
    EXPECT_GT(force.x, 0.0);
    EXPECT_LT(std::abs(force.y), 0.01 * force.x);
}

TEST_F(FlowPhysics, WaterBetweenAPlateAndTheBedKeepsStillVerticallyUnderATransientSurface)
{
    // A plate one cell above the bed. The water beneath it has walls above and below, which bear its weight:
    // in 1 s it must neither fall (g t would be 9.81 m/s) nor slow down against the run under a fixed lid.
    const auto after = [&](const std::string& surface) {
        Model model = started({.xnumber = 31,
                               .ynumber = 4,
                               .znumber = 7,
                               .length = 10.0,
                               .level = 1.0,
                               .dataSets = "F 33 0.05 20\nK 1 20 60000\nW 4 3 1 3 10 20 2 4\n" + surface});
        EXPECT_FALSE(WaterSolve(model).failed());
        return model;
    };
    // The runs differ in F 36 1 alone, so a difference beneath the plate comes from the transient
    // surface.
    const Model fixedLid = after("");
    const Model moving = after("F 36 1\n");
    // Level 2 is the layer between the bed and the plate, which closes the lower face of the cells
    // at level 3.
    forEachCellInOrder({{10, 20}, {2, 4}, {2, 2}}, [&](int i, int j, int k) {
        EXPECT_LT(std::abs(moving.flow.zvel(i, j, k)), 0.01) << i << j;
        EXPECT_NEAR(moving.flow.xvel(i, j, k), fixedLid.flow.xvel(i, j, k),
                    0.05 * fixedLid.flow.xvel(i, j, k))
            << i << j;
    });
}

// Without G 6 the surface has no level to be tied to, and the grid must stay exactly as it was,
// with a line in the log that says so. With it the surface may move everywhere except at the node
// named.
TEST_F(FlowPhysics, TheSteadySurfaceDipsOverASillOnlyWithAReferenceNode)
{
    const Grid start = started(sill("")).grid;
    const Model fixed = solved(sill("K 1 1500 5"));
    EXPECT_EQ(largestDifference(start, start.zval, fixed.grid.zval), 0.0);
    EXPECT_THAT(fileText("boogie"), HasSubstr("no G 6 data set"));

    // G 6 names node (15,3), so the level there must not change at all.
    const Model free = solved(sill("K 1 1500 5\nG 6 15 3 8 0.5 0.1"));
    const auto level = [&](int i) { return free.grid.zval(i, 3, 7); };
    EXPECT_EQ(level(15), start.zval(15, 3, 7));
    // Bernoulli, with the mean velocities.
    const auto velocityHead = [&](int i) {
        // The mean velocity is the discharge over depth times width. The bank at j = 1 lies at y =
        // 0, so the y of node 6 is the width.
        return square(0.5 / (free.grid.depth({i, 3}) * free.grid.yval(i, 6))) / (2.0 * kGravity);
    };
    // Where the velocity head grows, from i = 2 to the top of the sill at 7, the surface must fall
    // by as much. Friction and the uneven profile are left out, hence the wide tolerance.
    EXPECT_NEAR((level(2) - level(7)) / (velocityHead(7) - velocityHead(2)), 1.0, 0.2);
}

// At both sides of the pipe the roof comes down to the bed and the depth is zero. The solver must
// get through these edges without a division by nothing and still carry the discharge.
TEST_F(FlowPhysics, RoundPipeWhoseRoofMeetsItsBedCarriesItsDischarge)
{
    const Channel pipe{.ynumber = 7, .znumber = 5, .discharge = 1.0, .dataSets = kQuickSolver + "K 2 0 0"};
    std::string koordina;
    forEachColumnInOrder({{1, pipe.xnumber}, {1, pipe.ynumber}}, [&](int i, int j) {
        // The seven nodes lie at y from -1 to 1 m. The half height is 1 m at j = 4, 0.745 m at j =
        // 2 and exactly 0 at j = 1 and 7, so the root never sees a negative number.
        const double y = (j - 4) / 3.0;
        const double halfHeight = std::sqrt(1.0 - y * y);
        appendFormat(koordina, "%d %d %d %f %f %f\n", i, j, i, y, -halfHeight, halfHeight);
    });
    // Both files must be there before builtFromFiles reads them. The grid comes from koordina
    // here, not from bedNode.
    putFile("control", pipe.control());
    putFile("koordina", koordina);

    Model model = builtFromFiles();
    startup(model);
    ASSERT_EQ(WaterSolve(model).failure, std::nullopt);
    EXPECT_THAT(fileText("boogie"), testing::EndsWith("Solution converged\n"));
    EXPECT_NEAR(dischargeAt(model, 5), 1.0, 1e-3);
    // In a pipe the water is faster in the middle than beside the edge.
    EXPECT_GT(model.flow.xvel(8, 4, 3), model.flow.xvel(8, 2, 3));
}

} // namespace
} // namespace juvor
