/*
 * Runs the sediment computation on small flumes and confluences and checks what it does to the
 * bed: how much settles, where it comes to lie, how the sizes are sorted and which step lengths
 * are refused. Each test builds a model from a few data set lines, lets it compute, then compares
 * its fields with the mass balance, the water volume or the text of the output files. Some tests
 * instead set the bed movement or the concentrations by hand and call a single step of the
 * computation. The output files, the current status and the monitor lie outside the model, so a
 * test opens its scratch folder before it builds a model and takes its monitor away again.
 */
#include "core/base/format.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "sediment/bed_change_steps.h"
#include "sediment/bed_composition.h"
#include "sediment/bed_exchange.h"
#include "sediment/mass_balance.h"
#include "sediment/reservoir_filling.h"
#include "sediment/sediment_run.h"
#include "sediment/water_column.h"
#include "tests/sediment/reaches.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace juvor {
namespace {

/// m3/s of solids.
double deposition(const Model& model)
{
    // The division by 2650 turns the balance of a size into a volume of solids. To compare it with
    // a bed volume, the tests multiply by the seconds and divide by 0.3: 0.003 m3/s over 100 s
    // makes 1 m3 of bed.
    double sum = 0.0;
    for (int size = 1; size <= model.settings.lnumber; ++size)
        sum += massBalance(model, size).deposition / 2650.0;
    return sum;
}

// The depth of the grid as it stands at the call. A time step moves the grid with the bed, so the
// time-dependent tests that need the depth before a step must read it before they run.
double depthAt(const Model& model, int i, int j)
{
    return waterDepth(model.grid, model.geometry, i, j);
}

// Each fraction must lie in 0 to 1 without any tolerance, and a NaN fails too, as both comparisons
// are then false. The sum is checked on request only, since a bed that is still filling, or whose
// fractions are not normalised, need not add up to one.
void expectFractionsWithinBounds(const Model& model, bool addUpToOne)
{
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        double sum = 0.0;
        for (int size = 1; size <= model.settings.lnumber; ++size) {
            const double fraction = model.sediment.bedgrain[size](i, j);
            EXPECT_TRUE(fraction >= 0.0 && fraction <= 1.0) << fraction;
            sum += fraction;
        }
        EXPECT_TRUE(!addUpToOne || std::abs(sum - 1.0) < 1e-9) << sum;
    });
}

TEST(BedChange, TheBedGainsTheDepositionOfTheStepAndOneColumnReachesTheLimit)
{
    for (const Channel& channel : {flume(kGradedSand, 3), confluence(kFineSand + "G 12 1 2e-4\n")}) {
        const ScratchFolder folder;
        const Model model = silted(channel);
        // The run chooses its own time, stime, so the expected volume is the rate of solids times
        // that time, over the 0.3 that turns solids into bed.
        const double expected = deposition(model) * model.sediment.stime / 0.3;
        // The tolerance is relative and takes the absolute value, as a bed that loses material has
        // a negative volume.
        EXPECT_NEAR(depositVolume(model), expected, 1e-9 * std::abs(expected));

        double largest = 0.0;
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            largest =
                std::max(largest, std::abs(model.sediment.bedlevchange[0](i, j)) / depthAt(model, i, j));
        });
        // The time is stretched until the column that moves furthest for its depth reaches the
        // limit. In 0.5 m of water that is a change of 0.025 m; all other columns stay at or below
        // their share.
        EXPECT_NEAR(largest, 0.05, 1e-9);
    }
}

TEST(BedChange, FillingDepositsItsShareAndPassesOnWhatAColumnCannotHold)
{
    const std::string gravel = "S 1 0.002 0.2\nI 1 0.5\n";
    const ScratchFolder folder;
    // F 23 asks here for a deposit of 0.3 of the water volume and keeps 0.1 m of water free above
    // the bed.
    const Model model = silted(flume(gravel + "F 23 0.3 0.1\n"));
    EXPECT_NEAR(depositVolume(model), 0.3 * waterVolume(model), 1e-6);
    // The time is scaled along with the deposit, so the balance between rate, time and volume
    // still holds after the filling.
    EXPECT_NEAR(depositVolume(model), deposition(model) * model.sediment.stime / 0.3, 1e-6);
    // Gravel settles soon after it enters, so the first columns are filled up to the free water
    // and hand the rest on, while column 9 still gets less than a centimetre.
    for (int j = 2; j <= model.grid.ynumber; ++j) {
        for (const int i : {2, 3})
            EXPECT_NEAR(depthAt(model, i, j) - model.sediment.BedMove(i, j), 0.1, 1e-6);
        EXPECT_LT(model.sediment.BedMove(9, j), 0.01);
    }

    // With the smoothing of F 28 the volume is still met closely, but the free water only to a
    // millimetre, hence the wider tolerance below.
    const Model smoothed = silted(flume(gravel + "F 23 0.2 0.1\nF 28 0 50 0 1\n"));
    EXPECT_NEAR(depositVolume(smoothed), 0.2 * waterVolume(smoothed), 1e-9);
    EXPECT_NEAR(depthAt(smoothed, 2, 3) - smoothed.sediment.BedMove(2, 3), 0.1, 1e-3);
}

TEST(TimeDependentRun, SmoothsWhatAColumnCannotHold)
{
    const ScratchFolder folder;
    const Channel gravel = flume("S 1 0.002 0.2\nI 1 0.5\nF 23 0 0.1\n");
    Channel unsmoothed = gravel;
    unsmoothed.dataSets += "F 28 0 0 0 1\n";
    // The same step without smoothing has to fail first. Otherwise the second half could pass on a
    // deposit that fits into its columns anyway.
    Model refused = inTimeSteps(unsmoothed, 1, 2000.0);
    ASSERT_TRUE(computeSediment(refused).failed()) << "the step lays down more than the water holds";

    Channel smoothed = gravel;
    smoothed.dataSets += "F 28 0 50 0 1\n";
    Model model = inTimeSteps(smoothed, 1, 2000.0);
    // Read before the run, because the step lifts the bed of the grid and the depth afterwards
    // would already lack the deposit.
    const double depth = depthAt(model, 2, 3);
    runSediment(model);
    EXPECT_NEAR(depth - model.sediment.BedMove(2, 3), 0.1, 1e-3);
}

/// The depths of the columns, m.
Field2 depthsOf(const Model& model)
{
    // Takes the shape of BedMove, so that a depth and the movement of the same column share their
    // indices.
    Field2 depths(model.sediment.BedMove.extents());
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) { depths(i, j) = depthAt(model, i, j); });
    return depths;
}

/// The step that F 8 gives a quasi-steady run at these rates of bed change, s.
double quasiSteadyStep(const Model& model, const Field2& depths, double seconds)
{
    // Stays at 1e20 if no column moves, which stands for no limit at all.
    double shortest = 1e20;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        const double rate = std::abs(model.sediment.BedMove(i, j)) / seconds;
        // A column at rest sets no limit, and its rate of zero would be a divisor. With
        // MaxBedChange at 0.1, a column under 0.5 m of water that moved 0.05 m in 100 s has a rate
        // of 0.0005 m/s and allows 0.025 / 0.0005 = 50 s.
        if (rate > 0.0)
            shortest = std::min(shortest, model.settings.MaxBedChange * 0.5 * depths(i, j) / rate);
    });
    return shortest;
}

/// The numbers of the message, in their order.
std::vector<double> numbersIn(const std::string& text)
{
    // Takes signs, decimals and exponents, so "by -0.6 m" gives -0.6 and "2.5e-07 s" gives
    // 2.5e-07. Digits that belong to a name count as well: "F 8" adds an 8, which callers must
    // allow for when they pick a number by its place.
    const std::regex number("-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?");
    std::vector<double> numbers;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), number); match != std::sregex_iterator();
         ++match)
        numbers.push_back(std::stod(match->str()));
    return numbers;
}

// Covers beds that rise through the water and beds that fall by more than its depth, with a fixed
// surface and a moving one. Beyond the failure itself, the test requires the model and the files
// to be as they were before the step.
TEST(TimeDependentRun, AStepThatMovesABedFurtherThanItsWaterEndsTheRunAndLeavesNoTrace)
{
    const struct {
        const char* name;
        Channel channel;
        double seconds;
    } cases[] = {
        {"gravel rises above the water", flume("S 1 0.002 0.2\nI 1 0.5\n"), 2000.0},
        {"sand falls below its depth", flume("S 1 0.0002 0.02\nB 0 0 0 0 0\nI 1 0\n"), 1e6},
        // whose remedy is a step of less than a microsecond
        {"gravel rises above the water in a short step", flume("S 1 0.002 0.2\nI 1 0.5\nF 26 1e-9\n"), 0.02},
        {"gravel under a surface that moves with the flow",
         {.dataSets =
              "S 1 0.002 0.2\nI 1 0.5\nF 26 1e-7\nG 13 1 5 5 3 4 2 6\nF 33 0.02 10\nF 36 1\nK 1 3 60000\n"},
         0.02}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        Model model = inTimeSteps(c.channel, 2, c.seconds);
        // Set up beforehand, so that the copy taken next already has its starting concentrations
        // and bed, and a later difference can come from the failed step alone.
        ASSERT_FALSE(setUpSediment(model).failed());
        const Model start = model;
        // Without its first line, which gives the iterations.
        const auto flowIn = [](const std::string& result) { return result.substr(result.find('\n')); };
        const std::string result = flowIn(fileText("result"));
        // Kept from before the step, to be compared with the depth that the message names.
        const Field2 depths = depthsOf(model);

        const Outcome outcome = computeSediment(model);
        ASSERT_TRUE(outcome.failed());
        const std::string& message = *outcome.failure;
        EXPECT_THAT(message,
                    testing::MatchesRegex("Error, step 1 \\(.* s\\) moves the bed at i=.* j=.* by .* m in "
                                          ".* m of water: F 8 allows steps of up to .* s"));
        EXPECT_THAT(fileText("boogie"), testing::HasSubstr(message));
        // The status shows the first 71 characters of the message, whereas the log has all of it.
        EXPECT_EQ(currentStatus().mc_message, message.substr(0, 71));

        const std::vector<double> numbers = numbersIn(message); // step, time, i, j, change, depth, 8, step
        // The numbers are picked by position below, so a message with one more or one fewer must
        // stop the test here.
        ASSERT_EQ(numbers.size(), 8u);
        const double change = numbers[4], depth = numbers[5], allowed = numbers[7];
        if (model.settings.FlagTFS == 0) { // else the step's flow has moved the surface first
            EXPECT_NEAR(depth, depths(int(numbers[2]), int(numbers[3])), 1e-6);
        }
        EXPECT_GT(std::abs(change), depth);
        EXPECT_GT(allowed, 0.0);
        // The step on offer suits the whole grid, so it may be shorter than this column alone
        // would need, but not longer. With MaxBedChange at 0.1, a move of 0.6 m in 0.5 m of water
        // within 2000 s allows at most 0.025 / 0.6 * 2000, some 83 s. The factor beside it leaves
        // room for the rounding of the printed numbers.
        EXPECT_LE(allowed,
                  model.settings.MaxBedChange * 0.5 * depth / std::abs(change) * c.seconds * (1 + 1e-5));

        // The run starts "surflog" and "forcelog" anew with its first step.
        for (const char* name : {"loggfil", "conres", "surflog", "forcelog"})
            EXPECT_EQ(fileText(name), "") << name;
        EXPECT_EQ(flowIn(fileText("result")), result);
        EXPECT_TRUE(std::ranges::equal(model.flow.xvel.values(), start.flow.xvel.values()));
        EXPECT_EQ(model.sediment.stime, 0.0);
        // Counting the exact zeros shows that every value of the field, the border included, is
        // back at nothing.
        for (const Field2* field : {&model.sediment.BedMove, &model.sediment.bedlevchange[0]})
            EXPECT_EQ(std::ranges::count(field->values(), 0.0), std::ssize(field->values()));
        EXPECT_TRUE(std::ranges::equal(model.grid.zval.values(), start.grid.zval.values()));
        EXPECT_TRUE(std::ranges::equal(model.sediment.conc[1].values(), start.sediment.conc[1].values()));
    }
}

// The step lies between the two limits: some columns move by more than the share of their depth
// that F 8 allows, but none by the whole depth, so the run goes on and only warns.
TEST(TimeDependentRun, AStepBeyondWhatF8AllowsIsCountedInAWarning)
{
    const ScratchFolder folder;
    Model model = inTimeSteps(flume("S 1 0.002 0.2\nI 1 0.5\n"), 1, 100.0);
    // Both the count and the suggested step refer to the depths before the bed moved, so they are
    // kept from here.
    const Field2 depths = depthsOf(model);
    runSediment(model);
    int beyond = 0, moving = 0;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        const double move = std::abs(model.sediment.BedMove(i, j));
        // The comparison adds 1 or 0. It has to use the same limit as the program, as the warning
        // must name exactly this count.
        beyond += move > model.settings.MaxBedChange * 0.5 * depths(i, j);
        moving += move > 0.0;
        EXPECT_LT(move, depths(i, j));
    });
    ASSERT_GT(beyond, 0);
    // With every column beyond the limit, a program that merely counted the moving columns would
    // pass too.
    ASSERT_LT(beyond, moving) << "some columns must keep within it";
    const std::string log = fileText("boogie");
    EXPECT_THAT(
        log, testing::HasSubstr(format("Warning, step 1 moves %d columns by more than F 8 allows", beyond)));
    const std::size_t warning = log.find("Warning, step 1");
    ASSERT_NE(warning, std::string::npos);
    // Cut to the one line of the warning, since numbers from the rest of the log would shift the
    // places.
    const std::vector<double> numbers = numbersIn(log.substr(warning, log.find('\n', warning) - warning));
    ASSERT_EQ(numbers.size(), 5u); // step, columns, 8, share, step
    // The step that the warning suggests is the longest that keeps every column within its limit,
    // worked out anew from the movement of this step.
    EXPECT_NEAR(numbers[4], quasiSteadyStep(model, depths, 100.0), 1e-6);
}

// Calls the filling on its own, with one column that rises and one that falls, so that the factor
// follows from two known numbers. The three cases cover a factor set by the wanted share, one held
// by the falling column and one held by the rising column.
TEST(BedChange, FillingScalesWhatSettlesAndStopsWhereAColumnWouldMoveByItsDepth)
{
    const ScratchFolder folder;
    const Model start = flowing(flume(kFineSand + "F 23 0.3 0.1\n"));
    const Column rising{3, 3}, falling{6, 3};
    // If both columns lay under 0.5 m of water, a fall of 0.9e-3 m would reach the depth at a
    // factor of about 556, one of 1e-5 m only at 50000, and the millimetre of rise at 500.
    const struct {
        double erosion;      ///< m in the step, of the falling column; the rising one gains a millimetre
        bool carriesOn;      ///< F 28 passes what a column cannot hold on
        const char* limited; ///< what holds the factor, if anything; else what settles fills its share
        Column held;         ///< the column that then moves by its water depth
    } cases[] = {{1e-5, true, nullptr, {}},
                 {0.9e-3, true, "(6,3) falls", falling},
                 {1e-5, false, "(3,3) rises", rising}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.erosion);
        // A fresh log for each case, as the words "held at" are searched for, and in the first
        // case must be missing.
        restartLog();
        Model model = start;
        // At 0 nothing passes the surplus on, so the rising column may not exceed its own depth
        // and limits the factor; at 100 its rise is left to the smoothing.
        model.settings.ADConvNo = c.carriesOn ? 100 : 0;
        // The filling multiplies the time along with the movement, so starting from one second
        // makes stime the factor itself.
        model.sediment.stime = 1.0;
        model.sediment.BedMove.fill(0.0);
        model.sediment.BedMove(rising) = 1e-3;
        model.sediment.BedMove(falling) = -c.erosion;
        accelerateFilling(model);

        const double factor = model.sediment.stime;
        EXPECT_NEAR(model.sediment.BedMove(rising), 1e-3 * factor, 1e-12 * factor);
        EXPECT_NEAR(model.sediment.BedMove(falling), -c.erosion * factor, 1e-12 * factor);
        if (!c.limited) {
            // The share is measured on what settles alone: the erosion of the falling column is
            // not subtracted from it.
            const double settled = model.sediment.BedMove(rising) * model.geometry.m_armap(rising);
            EXPECT_NEAR(settled, 0.3 * waterVolume(model), 1e-9);
            EXPECT_THAT(fileText("boogie"), testing::Not(testing::HasSubstr("held at")));
            continue;
        }
        EXPECT_THAT(fileText("boogie"), testing::HasSubstr("The factor of F 23 is held at"));
        EXPECT_THAT(fileText("boogie"), testing::HasSubstr(c.limited));
        smoothDeposit(model); // after which a rise counts
        EXPECT_NEAR(std::abs(model.sediment.BedMove(c.held)), depthAt(model, c.held.i, c.held.j), 1e-9);
    }
}

TEST(BedChange, FillingKeepsItsDepositInTheGridOrLogsWhatPassesOverTheEdge)
{
    const ScratchFolder folder;
    // A column whose bed cell no water leaves gives what it cannot hold to its neighbours.
    Model model = flowing(flume(kFineSand + "F 23 0.3 0.1\nF 28 0 2 100 1\n"));
    const Column full{5, 3};
    // A flow value belongs to the face between its column and the next one up, so the two faces
    // along i are stored at 5 and 4. With the two along j, all sides of the bed cell are closed.
    for (const Column face : {full, Column{4, 3}})
        model.flow.flow1(face, kBedCell) = 0.0;
    for (const Column face : {full, Column{5, 2}})
        model.flow.flow2(face, kBedCell) = 0.0;
    model.sediment.BedMove.fill(0.0);
    // The most the column can hold beneath 0.1 m of free water, plus a surplus of 0.05 m that has
    // to leave it.
    model.sediment.BedMove(full) = depthAt(model, 5, 3) - 0.1 + 0.05;
    const double before = depositVolume(model);
    redistributeDeposit(model);
    EXPECT_NEAR(depositVolume(model), before, 1e-12);
    EXPECT_NEAR(model.sediment.BedMove(full), depthAt(model, 5, 3) - 0.1, 1e-12);
    // Without a flow to follow, the surplus splits evenly by volume. On a column of 0.4 m2 it is
    // 0.02 m3, of which each of the four neighbours gets 0.005 m3; the heights may differ with the
    // areas.
    const double share = 0.05 * model.geometry.m_armap(full) / 4.0; // m3
    for (const Column to : {Column{6, 3}, Column{4, 3}, Column{5, 4}, Column{5, 2}})
        EXPECT_NEAR(model.sediment.BedMove(to) * model.geometry.m_armap(to), share, 1e-12);

    // Beyond the room of all columns: 0.4 m of 0.5 m is free for the deposit.
    restartLog();
    // F 23 asks for 0.9 of the water volume, but 0.4 m of 0.5 m is only 0.8 of it. About a tenth
    // of the water volume therefore has to leave, and the check below asks for half of that.
    const Model spilling = silted(flume("S 1 0.002 0.2\nI 1 0.5\nF 23 0.9 0.1\n"));
    std::smatch edge;
    const std::string log = fileText("boogie");
    ASSERT_TRUE(std::regex_search(
        log, edge, std::regex("Deposit passed over the edge of the grid: (\\S+) m3 in this step")));
    // The match refers into the log text, which has to stay alive and unchanged until the number
    // is read.
    const double overEdge = std::stod(edge[1]);
    EXPECT_GT(overEdge, 0.05 * waterVolume(spilling));
    // What stays and what passes over the edge together make up the wanted share, so nothing is
    // lost unlogged.
    EXPECT_NEAR(depositVolume(spilling) + overEdge, 0.9 * waterVolume(spilling), 1e-6);
}

TEST(BedChange, FillingLeavesAStepOfErosionAlone)
{
    const ScratchFolder folder;
    const std::string eroding = "S 1 0.0001 0.007\nI 1 0.005\nB 0 0 0 0 0\n";
    const Model filled = silted(flume(eroding + "F 23 0.3 0.1\n"));
    const Model plain = silted(flume(eroding));
    // The comparison means something only if this bed does lose material. The filled run must then
    // match it in time exactly and in volume closely.
    ASSERT_LT(depositVolume(plain), 0.0);
    EXPECT_EQ(filled.sediment.stime, plain.sediment.stime);
    EXPECT_NEAR(depositVolume(filled), depositVolume(plain), 1e-12);
}

TEST(BedChange, EveryWayOfSortingKeepsAFullBedFullAndStarvesASizeWithoutSupply)
{
    const ScratchFolder folder;
    // The third size does not enter with the flow and starts with 0.2 of the bed, so near the
    // inlet the other sizes have to bury it, whichever way the bed is sorted.
    const Model start = flowing(flume(kGradedSand + "I 3 0\nF 4 0.5 60 0\n", 3));
    for (int sorting = 1; sorting <= 5; ++sorting) {
        SCOPED_TRACE(sorting);
        // Each way starts from a copy of the same computed flow, so one way of sorting cannot
        // affect the next.
        Model model = start;
        model.settings.BedFlags[1] = sorting;
        runSediment(model);
        expectFractionsWithinBounds(model, true);
        EXPECT_LT(model.sediment.bedgrain[3](2, 3), 0.1);
    }
}

TEST(BedChange, TheWaysTowardsAnEquilibriumFillAnEmptyBedUpToOne)
{
    const ScratchFolder folder;
    Model start = flowing(flume(kGradedSand + "F 4 0.5 60 0\n", 3));
    // Starts from a bed without any material, in place of the full one of the test before.
    start.settings.BedFlags[0] = 2;
    for (const int sorting : {2, 3}) {
        SCOPED_TRACE(sorting);
        Model model = start;
        model.settings.BedFlags[1] = sorting;
        runSediment(model);
        expectFractionsWithinBounds(model, false);
        double least = 1.0, largest = 0.0;
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            double sum = 0.0;
            for (int size = 1; size <= 3; ++size)
                sum += model.sediment.bedgrain[size](i, j);
            least = std::min(least, sum);
            largest = std::max(largest, sum);
        });
        EXPECT_LT(least, 0.99) << "a bed that is filling is not blown up to a full one";
        // At least one column must have filled right up to one, which shows that the sum stops
        // there and does not run past it.
        EXPECT_NEAR(largest, 1.0, 1e-12);
    }
}

/// The graded flume, set up for the sediment and sorted in the given way.
Model readyToSort(int sorting)
{
    Model model = flowing(flume(kGradedSand, 3));
    EXPECT_EQ(setUpSediment(model).failure, std::nullopt);
    // Set after the set-up, which has thus run with the sorting that the channel came with.
    model.settings.BedFlags[1] = sorting;
    return model;
}

/// Sets the concentration of a size in the water and in the bed cells; the equilibrium stays.
void setConcentration(Model& model, int size, double water, double bedCell)
{
    const Grid& grid = model.grid;
    // The box reaches beyond the inner columns, which start at 2, so the borders take the new
    // values as well. The layers start at 1, so layer 0 keeps what it had.
    forEachCellInOrder(
        {{0, grid.xnumber + 2}, {0, grid.ynumber + 2}, {1, grid.znumber + 2}},
        [&](int i, int j, int k) { model.sediment.conc[size](i, j, k) = k == kBedCell ? bedCell : water; });
}

TEST(BedSorting, WithNothingArrivingTheDirectAndTheRelaxedWayKeepTheGrading)
{
    const ScratchFolder folder;
    for (const int sorting : {1, 4}) {
        SCOPED_TRACE(sorting);
        Model model = readyToSort(sorting);
        // With zero in the water and in the bed cells there is nothing to grade the bed by. A
        // share computed as zero over zero would be NaN and fail the comparisons below.
        for (int size = 1; size <= 3; ++size)
            setConcentration(model, size, 0.0, 0.0);
        sortBed(model, 0.0, 0.5);
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            EXPECT_NEAR(model.sediment.bedgrain[1](i, j), 0.5, 1e-15);
            EXPECT_NEAR(model.sediment.bedgrain[2](i, j), 0.3, 1e-15);
            EXPECT_NEAR(model.sediment.bedgrain[3](i, j), 0.2, 1e-15);
        });
    }
}

/// Whether the bed cell of every size is at the equilibrium concentration over the bed as it is graded.
bool isAtEquilibrium(const Model& model, int i, int j)
{
    constexpr double kWithin = 1e-6;
    for (int size = 1; size <= model.settings.lnumber; ++size) {
        // The bed offers each size only in its fraction: an equilibrium of 2e-3 and a fraction of
        // 0.3 give 6e-4, which the bed cell must meet within 6e-10. Where the product is zero, the
        // concentration has to be exactly zero.
        const double equilibrium =
            model.sediment.conc[size](i, j, kEquilibrium) * model.sediment.bedgrain[size](i, j);
        if (std::abs(model.sediment.conc[size](i, j, kBedCell) - equilibrium) > kWithin * equilibrium)
            return false;
    }
    return true;
}

TEST(BedSorting, TheDirectWaySettlesOnTheGradingOfWhatSettles)
{
    const ScratchFolder folder;
    Model model = flowing(flume(kGradedSand + "F 30 0 1 0 0 0 0\nF 4 0.5 400 1e-9\n", 3));
    runSediment(model);
    // F 4 permits 400 iterations. A log that reaches number 399 would mean that the run stopped at
    // its limit before it settled.
    EXPECT_THAT(fileText("boogie"), testing::Not(testing::HasSubstr("Trap efficiency after 399 iter")));
    const SizeBalances balances = massBalances(model);
    double defects = 0.0;
    for (int size = 1; size <= 3; ++size)
        defects += balances[size].defect();
    EXPECT_LT(defects / 3.0, model.settings.conv_morph);
    expectFractionsWithinBounds(model, true);

    // Where its bed cells are at c0 times the fractions, a column gains, or loses, each size in its share of
    // the bed.
    int atEquilibrium = 0, columns = 0;
    // Columns away from the equilibrium are passed over, as the relation between exchange and
    // grading is expected only where the bed cells have reached it.
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        ++columns;
        if (!isAtEquilibrium(model, i, j))
            return;
        ++atEquilibrium;
        // Four places for three sizes, so that the index is the number of the size and place 0
        // stays unused.
        std::array<double, 4> net{};
        for (int size = 1; size <= 3; ++size)
            net[size] = bedExchange(model, size, i, j).net;
        const double total = net[1] + net[2] + net[3];
        // Guards the division below. Inside the lambda a failed ASSERT leaves this column only,
        // and the loop goes on to the next.
        ASSERT_NE(total, 0.0);
        // Gain and loss are covered alike, since the signs cancel: nets of -5, -3 and -2 give
        // shares of 0.5, 0.3 and 0.2.
        for (int size = 1; size <= 3; ++size)
            EXPECT_NEAR(net[size] / total, model.sediment.bedgrain[size](i, j), 1e-4)
                << i << " " << j << " size " << size;
    });
    // Keeps the loop above from passing merely because it skipped nearly every column.
    EXPECT_GT(atEquilibrium, columns / 2);

    // Sorted once more on the same water, the bed keeps its grading.
    const Model sorted = model;
    // A settled grading is a fixed point: sorting again from unchanged concentrations must give
    // the same fractions back.
    sortBed(model, 0.0, 0.5);
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        for (int size = 1; size <= 3; ++size)
            EXPECT_NEAR(model.sediment.bedgrain[size](i, j), sorted.sediment.bedgrain[size](i, j), 1e-6)
                << i << " " << j << " size " << size;
    });
}

TEST(BedChange, TheShieldsStartIsCoarserUnderAFasterFlow)
{
    const ScratchFolder folder;
    Channel channel = flume("S 1 0.002 0.2\nS 2 0.001 0.1\nS 3 0.0005 0.06\nF 30 1 0 0 0 0 0\n", 3);
    // Holds the fraction of the coarsest size from the previous discharge. At 0 it asks only for
    // some of that size at 0.45 m3/s; at 0.6 m3/s the fraction must be larger than the first one.
    double coarsest = 0.0;
    for (const double discharge : {0.45, 0.6}) {
        channel.discharge = discharge;
        Model model = flowing(channel);
        ASSERT_FALSE(setUpSediment(model).failed());
        expectFractionsWithinBounds(model, true);
        EXPECT_GT(model.sediment.bedgrain[1](5, 3), coarsest);
        coarsest = model.sediment.bedgrain[1](5, 3);
    }
}

TEST(TimeDependentRun, EachStepDepositsForItsLengthAndIsRecorded)
{
    const struct {
        Channel channel;
        bool hasBed; ///< else, without B, it holds only what has settled on it
    } cases[] = {{flume(kGradedSand, 3), true}, {confluence(kFineSand + "G 12 1 2e-4\n"), false}};
    for (const auto& c : cases) {
        const ScratchFolder folder;
        Model model = inTimeSteps(c.channel, 4, 20.0);
        runSediment(model);

        // Four steps of 20 s. The time adds up over the run, while the deposit in the next check
        // is that of the last step, and so takes 20 s and not 80 s.
        EXPECT_EQ(model.sediment.stime, 80.0);
        EXPECT_NEAR(depositVolume(model), deposition(model) * 20.0 / 0.3, 1e-12);
        EXPECT_THAT(fileText("loggfil"), testing::ContainsRegex("T  20.0.*T  40.0.*T  60.0.*T  80.0"));
        expectFractionsWithinBounds(model, c.hasBed);
    }
}

TEST(TimeDependentRun, ShowsEachStepAndLogsTheChangeOverTheWholeRun)
{
    const ScratchFolder folder;
    Model model = inTimeSteps(flume(kFineSand), 3, 100.0);
    const double before = waterVolume(model);
    std::vector<std::string> messages;
    setMonitor([&](const Status& status) { messages.push_back(status.mc_message); });
    runSediment(model);
    // The monitor refers to the local list of messages, so it must be gone before the test
    // returns.
    setMonitor({});

    for (int step = 1; step <= 3; ++step) {
        EXPECT_THAT(messages, testing::Contains(format("Iter, 0   step %d of 3, %d s", step, 100 * step)));
        EXPECT_THAT(messages, testing::Contains(testing::StartsWith(
                                  format("Step %d of 3, %d s: largest bed change ", step, 100 * step))));
    }
    // Replaced only by a strictly larger change, so among equal ones the first column in loop
    // order stays, and the message has to name that same column.
    Column largest{2, 2};
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        if (std::abs(model.sediment.BedMove(i, j)) > std::abs(model.sediment.BedMove(largest)))
            largest = {i, j};
    });
    const std::string last = format("Step 3 of 3, 300 s: largest bed change %.3e m at i=%d j=%d",
                                    model.sediment.BedMove(largest), largest.i, largest.j);
    EXPECT_THAT(messages, testing::Contains(last));
    EXPECT_THAT(fileText("boogie"), testing::HasSubstr(last + "\n"));

    const std::string log = fileText("boogie");
    const std::string lead = "Total change in bed levels over the run: ";
    const std::size_t total = log.find(lead);
    ASSERT_NE(total, std::string::npos);
    // The two lines differ in their wording before the colon, so each search finds its own, and
    // the total of the run must come after the change of a step.
    EXPECT_GT(log.find(lead), log.find("Total change in bed levels: ")) << "beside that of the last step";
    const double volume = std::stod(log.substr(total + lead.size()));
    EXPECT_NEAR(volume / (before - waterVolume(model)), 1.0, 1e-6);
    // The deposit counts the last step alone. Three steps of similar size come to about three
    // times that, so 2.5 tells a total over the run from the change of one step.
    EXPECT_GT(volume, 2.5 * depositVolume(model));
}

TEST(TimeDependentRun, TheGridLosesTheVolumeOfTheDeposit)
{
    const ScratchFolder folder;
    Model model = inTimeSteps(flume(kFineSand), 1, 200.0);
    // The volume has to be taken before the run, as the bed of the grid rises with the deposit.
    const double before = waterVolume(model);
    runSediment(model);
    EXPECT_NEAR((before - waterVolume(model)) / depositVolume(model), 1.0, 1e-6);
}

TEST(TimeDependentRun, ClearWaterFillsWithWhatEntersAndDoesNotLeave)
{
    const ScratchFolder folder;
    Model model = inTimeSteps(flume("S 1 0.01 0\nI 1 0\nG 5 1 1 2 5 5 6 1e-4\n"), 1, 0.5);
    runSediment(model);
    // Adds up the solids held by the water alone: the layers above the bed, with the concentration
    // at index 0 times the volume of each cell.
    const double suspended = sumOverCells(cellsAboveBed(model.grid), [&](int i, int j, int k) {
        return model.geometry.volume(i, j, k) * model.sediment.conc[0](i, j, k);
    });
    const MassBalance balance = massBalance(model, 1);
    // What the balance leaves over per second has to be in the water after the step of 0.5 s. A
    // remainder of 5.3 makes 0.002 m3/s of solids, and so 0.001 m3.
    const double kept = (balance.I1 - balance.I2 - balance.deposition) / 2650.0 * 0.5;
    EXPECT_NEAR(suspended, kept, 0.01 * kept);
}

TEST(TimeDependentRun, FractionsThatAreNotNormalisedStayWithinBounds)
{
    const ScratchFolder folder;
    Model model =
        inTimeSteps(flume("S 1 0.002 0.2\nS 2 0.0001 0.007\nI 1 2\nF 30 2 0 0 0 0 0\n", 2), 1, 100.0);
    runSediment(model);
    // Unless the bed has risen clearly here, the new deposit would hardly have entered the
    // fractions, and the bounds would show little.
    ASSERT_GT(model.sediment.BedMove(2, 3), 0.1);
    expectFractionsWithinBounds(model, false);
}

/// The lowest that any column's bed has been, against its start, after any of the steps; m.
double lowestBedChangeOver(Model& model, int steps)
{
    // One step for each call of computeSediment, so that the bed can be looked at after every
    // single step.
    model.settings.iterGlobalMax = 1;
    EXPECT_EQ(setUpSediment(model).failure, std::nullopt);
    Field2 total(model.sediment.BedMove.extents());
    double lowest = 0.0;
    for (int step = 0; step < steps; ++step) {
        EXPECT_EQ(computeSediment(model).failure, std::nullopt);
        forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
            total(i, j) += model.sediment.BedMove(i, j);
            // Taken after each step, as a later deposit could hide a dip. Changes of 0.02, -0.03
            // and 0.05 m add up to 0.04 m, yet the result is -0.01 m. It starts from zero and so
            // is at most zero.
            lowest = std::min(lowest, total(i, j));
        });
    }
    return lowest;
}

TEST(TimeDependentRun, ABedWithoutBGivesOffNoMoreThanHasSettledOnIt)
{
    // The block scours the bed beside it, where sand has settled before.
    const std::string block = "G 13 1 5 5 3 4 2 6\n";
    const struct {
        const char* name;
        std::string sediment;
        int steps;
        double seconds;
    } cases[] = {{"fine sand settling", kFineSand, 2, 100.0},
                 {"clear water", "S 1 0.0001 0.007\nI 1 0\n", 2, 100.0},
                 {"beside a block, in long steps", kFineSand + block, 10, 600.0},
                 // Every column lies within the water that F 23 keeps free, and F 28 smooths them all.
                 {"under the free water of F 23", kFineSand + "F 23 0 1\n", 2, 100.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        Model model = inTimeSteps(flume(c.sediment), 1, c.seconds);
        // m; the fractions of an empty bed are held at 1e-20, not at 0.
        EXPECT_GT(lowestBedChangeOver(model, c.steps), -1e-9);
    }
}

TEST(TimeDependentRun, AFullBedStaysFullWhateverItsStart)
{
    for (const std::string start : {"0", "1"}) {
        SCOPED_TRACE(start);
        const ScratchFolder folder;
        Model model = inTimeSteps(flume(kGradedSand + "F 30 " + start + " 0 0 0 0 0\n", 3), 2, 100.0);
        runSediment(model);
        expectFractionsWithinBounds(model, true);
    }
}

TEST(TimeDependentRun, TheTransientFlowTakesOneStepWithEachSedimentStep)
{
    const ScratchFolder folder;
    const Model model =
        silted({.dataSets = kFineSand + "F 33 0.02 10\nF 36 1\nF 37 1\nF 4 0.5 5 0.01\nK 1 3 60000\n"});
    // K 1 allows three iterations, which here are the three steps; the counter ends one past the
    // last of them.
    EXPECT_EQ(model.iteration.Iter, 4);
    EXPECT_EQ(model.settings.iterGlobalMax, 3);
    // Checks the order in the log: each sediment step, counted from 1, is followed by its step of
    // the flow, counted from 0.
    EXPECT_THAT(
        fileText("boogie"),
        testing::ContainsRegex("morphology_tsc.*Iter: 1,.*Iter 0\n.*Iter: 2,.*Iter 1\n.*Iter: 3,.*Iter 2\n"));
}

/// Whether two lists of fields hold the same values.
template <typename Field>
bool sameValues(const std::vector<Field>& some, const std::vector<Field>& others)
{
    // Lists or fields of different length count as unequal, and the values must agree exactly,
    // without a tolerance.
    return std::ranges::equal(some, others, [](const Field& one, const Field& other) {
        return std::ranges::equal(one.values(), other.values());
    });
}

// Spoils the grid from the monitor in the middle of the second step, then requires the model and
// the files to be what they were when the first step ended, with nothing of the half-done step
// left.
TEST(TimeDependentRun, AGridFoldedDuringAStepEndsTheRunWithTheModelAsTheStepBeforeLeftIt)
{
    const struct {
        const char* name;
        Channel channel;
        double seconds;
    } cases[] = {{"fixed surface", flume(kFineSand), 10.0},
                 // with a block, whose forces go to "forcelog"
                 {"surface that moves with the flow",
                  {.dataSets = kFineSand + "G 13 1 5 5 3 4 2 6\nF 33 0.02 10\nF 36 1\nK 1 3 60000\n"},
                  0.02}};
    const std::vector<std::string> files = {"loggfil", "result", "surflog", "forcelog"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        Model model = inTimeSteps(c.channel, 2, c.seconds);
        ASSERT_FALSE(setUpSediment(model).failed());
        std::optional<Model> afterFirst;
        std::vector<std::string> filesAfterFirst;
        bool folded = false;
        // The monitor hears of every change of the status, and the message stays until the next one.
        setMonitor([&](const Status& status) {
            // The copy is taken once, at the first message of the finished step. A later call
            // under the same message could find the model already at work on the second step.
            if (!afterFirst && status.mc_message.starts_with("Step 1 of 2")) {
                afterFirst = model;
                for (const std::string& name : files)
                    filesAfterFirst.push_back(fileText(name));
            }
            // As a window would, while the second step solves for its concentrations, after its flow.
            if (!folded && status.mc_message.starts_with("Iter, 0   step 2 of 2")) {
                // Shifts one grid point by 5 m in the very model that is being computed. The flag
                // keeps it to a single shift, as the same message may be reported more than once.
                model.grid.xval(4, 3) += 5.0;
                folded = true;
            }
        });
        const Outcome outcome = computeSediment(model);
        // The monitor refers to locals of this pass through the loop, so it is removed before they
        // go.
        setMonitor({});

        ASSERT_TRUE(outcome.failed());
        EXPECT_THAT(*outcome.failure, testing::StartsWith("Error, the grid is folded"));
        ASSERT_TRUE(afterFirst.has_value());
        EXPECT_NE(filesAfterFirst[0], "");
        // The last two files, "surflog" and "forcelog", must have content exactly when the surface
        // moves with the flow; otherwise comparing them later would compare empty texts unnoticed.
        for (const std::size_t n : {2, 3})
            EXPECT_EQ(filesAfterFirst[n] == "", model.settings.FlagTFS == 0) << files[n];
        for (std::size_t n = 0; n < files.size(); ++n)
            EXPECT_TRUE(fileText(files[n]) == filesAfterFirst[n]) << files[n];
        EXPECT_EQ(fileText("conres"), "");
        const Sediment &sediment = model.sediment, &first = afterFirst->sediment;
        EXPECT_EQ(sediment.stime, first.stime);
        EXPECT_TRUE(std::ranges::equal(sediment.BedMove.values(), first.BedMove.values()));
        // Holds pointers, so the lists are compared in place and not copied.
        for (const auto& [fields, firstFields] : {std::pair{&sediment.bedlevchange, &first.bedlevchange},
                                                  {&sediment.settledInTime, &first.settledInTime}})
            EXPECT_TRUE(sameValues(*fields, *firstFields));
        EXPECT_TRUE(sameValues(sediment.conc, first.conc));
        EXPECT_TRUE(sameValues(sediment.bedgrain, first.bedgrain));
        EXPECT_TRUE(std::ranges::equal(model.grid.zval.values(), afterFirst->grid.zval.values()));
        EXPECT_TRUE(std::ranges::equal(model.flow.xvel.values(), afterFirst->flow.xvel.values()));
    }
}

TEST(TimeDependentRun, AFoldedGridEndsTheRunBeforeTheBedMoves)
{
    const ScratchFolder folder;
    Model model = inTimeSteps(flume(kFineSand), 2, 10.0);
    // Folded before the first step, so there is no earlier state to return to and both files must
    // stay empty.
    model.grid.xval(4, 3) += 5.0;
    EXPECT_TRUE(computeSediment(model).failed());
    EXPECT_EQ(fileText("loggfil"), "");
    EXPECT_EQ(fileText("conres"), "");
}

} // namespace
} // namespace juvor
