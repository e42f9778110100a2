/*
 * Runs small flumes and basins through flow and sediment and checks when the bed may give off
 * sediment. The NoErosion tests append a switch that forbids erosion, then look at the bed, the
 * log and the bed log. The ClearWaterScour tests let the bed feed the water and check that the
 * iteration ends with bed and outflow in agreement. The TimeDependentRun tests do the same kind of
 * check in time steps, and see which switches count there. Results come from the model and from
 * files in the current directory, so a ScratchFolder has to exist before the first run.
 */
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/bed_update.h"
#include "sediment/bed_exchange.h"
#include "sediment/mass_balance.h"
#include "sediment/water_column.h"
#include "tests/sediment/reaches.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace juvor {
namespace {

const std::string kErodibleSand = "S 1 0.0002 0.02\nB 0 0 0 0 0\n";
// The fourth value after F 30 forbids erosion; the others stay zero so that this rule acts alone.
const std::string kNoErosion = "F 30 0 0 0 1 0 0\n";

/// Deep enough at first for sand to settle, then shallow enough for the bed to erode.
Channel basin(const std::string& dataSets)
{
    Channel channel = flume(dataSets);
    channel.bedNode = [](int i, int j) {
        // The bed is level at -0.5 up to node 5 and then rises by 0.125 a node: node 7 lies at
        // -0.25 and node 9 at 0.
        return Vector3{i - 1.0, 0.5 * (j - 1), i < 5 ? -0.5 : -0.5 + 0.125 * (i - 5)};
    };
    return channel;
}

/// m3/s; negative where a bed cell gives off more than it receives.
double leastNetDeposition(const Model& model)
{
    // Starting from zero means that the result is never positive: exactly 0.0 says that no column
    // has a net loss, however much the others gain.
    double least = 0.0;
    forEachColumnInOrder(model.grid.cells(),
                         [&](int i, int j) { least = std::min(least, bedExchange(model, 1, i, j).net); });
    return least;
}

TEST(NoErosion, NoBedCellGivesOffMoreThanItReceivesAndNoColumnFalls)
{
    // The third case sets the fifth value of F 30 as well, to show that the two rules can be on
    // together without either letting the bed fall.
    const struct {
        const char* name;
        Channel channel;
        std::string rules;
    } cases[] = {
        {"a flume that erodes everywhere", flume(kErodibleSand + "I 1 0.01\n"), kNoErosion},
        {"a basin that gains and loses", basin(kErodibleSand + "I 1 0.2\n"), kNoErosion},
        {"under the inflow value too", flume(kErodibleSand + "I 1 0.01\n"), "F 30 0 0 0 1 1 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        const Model free = silted(c.channel);
        // Without this control the test would also pass on a bed that has no tendency to erode.
        ASSERT_LT(leastNetDeposition(free), 0.0) << "the bed must erode without the switch";

        Channel fixed = c.channel;
        fixed.dataSets += c.rules;
        const Model model = silted(fixed);
        // Exact comparison is meant: the least starts at 0.0, so the smallest net loss in one
        // column would show.
        EXPECT_EQ(leastNetDeposition(model), 0.0);
        EXPECT_GE(std::ranges::min(model.sediment.BedMove.values()), 0.0);
        const MassBalance balance = massBalance(model, 1);
        EXPECT_EQ(balance.erosion, 0.0);
        // Holding back the erosion must not cost the balance its closure, so the defect is still
        // held to the limit of the iteration.
        EXPECT_LT(balance.defect(), model.settings.conv_morph);
    }
}

TEST(NoErosion, TheBedGainsWhatSettlesAndNothingElse)
{
    const ScratchFolder folder;
    const Model basinBed = silted(basin(kErodibleSand + "I 1 0.2\n" + kNoErosion));
    // Column 3 lies over the deep, level part and column 9 at the shallow end, so one run shows
    // both a gain and a bed that stays where it would otherwise erode.
    EXPECT_GT(basinBed.sediment.BedMove(3, 3), 0.0);
    EXPECT_EQ(basinBed.sediment.BedMove(9, 3), 0.0);
    // At least a tenth of the 0.2 kg/s that flows in has to settle, which is 0.02 kg/s.
    EXPECT_GT(massBalance(basinBed, 1).deposition, 0.1 * 0.2);

    // Where the water could carry more than it brings, nothing settles, however long the step.
    const Model flumeBed = silted(flume(kErodibleSand + "I 1 0.01\n" + kNoErosion));
    EXPECT_EQ(std::ranges::max(flumeBed.sediment.BedMove.values()), 0.0);
}

TEST(NoErosion, WhereNothingSettlesTheLogSaysThatTheBedDoesNotMoveAndTheBedLogReadsBack)
{
    const ScratchFolder folder;
    const Channel channel = flume(kErodibleSand + "I 1 0.01\n" + kNoErosion);
    Model model = silted(channel);
    ASSERT_EQ(std::ranges::max(model.sediment.BedMove.values()), 0.0);
    // With no column rising or falling there is nothing to derive a time step from, and stime
    // stays at zero instead of coming from a division by the largest movement.
    EXPECT_EQ(model.sediment.stime, 0.0);
    EXPECT_THAT(fileText("boogie"), testing::HasSubstr("The bed does not move: no column rises or falls\n"
                                                       "Time step: none\n"));

    // Writes the bed log even though the bed has not moved; its time must then be a plain zero
    // that can be read again.
    bedchange(model);
    EXPECT_TRUE(fileText("loggfil").starts_with("T  0.000000 seconds\n\n"));
    // The next start reads the bed log under its .pre name, so the rename turns the output of this
    // run into the input of the following one.
    std::filesystem::rename("loggfil", "loggfil.pre");
    const Model again = flowing(channel);
    EXPECT_EQ(again.sediment.stime, 0.0);
    EXPECT_THAT(fileText("boogie"), testing::HasSubstr("Loggfile, time = 0.000000"));
    EXPECT_THAT(fileText("boogie"), testing::Not(testing::HasSubstr("unreadable")));
    // The bed level passes through a text file on its way, hence a tolerance and not equality.
    EXPECT_NEAR(again.grid.zval(5, 3, 1), model.grid.zval(5, 3, 1), 1e-6);
}

TEST(NoErosion, ACapThatRunsOutOfSweepsIsLoggedOnceForTheSize)
{
    // Cells narrower than they are high, and a viscous flow: the bed cells of a row feed each other more than
    // the water above feeds them, so that each sweep lowers them by little less than the one before.
    Channel channel = flume("S 1 0.0002 0.0001\nB 0 0 0 0 0\nI 1 0.00001\nF 34 10\n" + kNoErosion);
    // Four levels make three layers, so cells about 0.17 m high stand on a base of 0.05 m by 0.025
    // m.
    channel.znumber = 4;
    channel.length = 0.4;
    channel.width = 0.1;
    channel.discharge = 0.001;
    const ScratchFolder folder;
    silted(channel);
    const std::string log = fileText("boogie");
    const std::string warning =
        "Warning, No erosion: the bed cells of size 1 were still being lowered after 1000 "
        "sweeps, and give off ";
    // This has to be asserted first: find and rfind also agree when the text does not occur, as
    // both then return npos.
    ASSERT_THAT(log, testing::HasSubstr(warning));
    EXPECT_EQ(log.find(warning), log.rfind(warning));
}

TEST(ClearWaterScour, TheIterationRunsUntilErosionAndOutflowAgree)
{
    // Two limits far apart show that the final error follows the limit and does not just happen to
    // be small.
    for (const double limit : {0.01, 1e-6}) {
        SCOPED_TRACE(limit);
        const ScratchFolder folder;
        Model model = flowing(flume(kErodibleSand + "I 1 0\n"));
        // The limit is changed after the flow is solved, so it acts on the sediment iteration
        // alone.
        model.settings.conv_morph = limit;
        runSediment(model);

        const MassBalance balance = massBalances(model)[1];
        ASSERT_EQ(balance.entering(), 0.0);
        ASSERT_GT(balance.erosion, 0.0);
        // Nothing enters, so what flows out must equal the net loss of the bed. The tolerance
        // scales with the erosion, the one supply there is.
        EXPECT_NEAR(balance.I2, -balance.deposition, limit * balance.erosion);
        EXPECT_LT(balance.defect(), limit);
    }
}

TEST(ClearWaterScour, ATrickleOfInflowEndsTheIterationAsNoInflowDoes)
{
    const ScratchFolder folder;
    const Model model = silted(flume(kErodibleSand + "I 1 1e-9\n"));
    const MassBalance balance = massBalances(model)[1];
    ASSERT_GT(balance.entering(), 0.0);
    // The bed supplies over a million times the inflow of 1e-9 kg/s. A defect measured against the
    // inflow alone would ask for an accuracy that the iteration could hardly reach.
    ASSERT_GT(balance.erosion, 1e6 * balance.entering());
    EXPECT_NEAR(balance.I1 - balance.I2, balance.deposition, model.settings.conv_morph * balance.erosion);
    // Passes are counted from zero, so 499 would mean that the iteration had gone on to its five
    // hundredth pass.
    EXPECT_THAT(fileText("boogie"), testing::Not(testing::HasSubstr("Trap efficiency after 499 iter")));
}

TEST(ClearWaterScour, ASizeThatDoesNotFlowInAmongOthersClosesItsBalanceToo)
{
    const ScratchFolder folder;
    const Model model = silted(flume(kGradedSand + "I 3 0\nF 30 0 5 0 0 0 0\n", 3));
    const SizeBalances balances = massBalances(model);
    ASSERT_EQ(balances[3].entering(), 0.0);
    ASSERT_GT(balances[3].erosion, 0.0);

    double received = 0.0, defects = 0.0;
    for (int size = 1; size <= 3; ++size) {
        received += balances[size].entering() + balances[size].erosion;
        defects += balances[size].defect();
    }
    // The limit applies to the mean defect of three sizes, so a single size may be off by up to
    // three times the limit. The scale is what all sizes together receive, from the inflow and
    // from the bed.
    EXPECT_NEAR(balances[3].I2, -balances[3].deposition, 3.0 * model.settings.conv_morph * received);
    EXPECT_LT(defects / 3.0, model.settings.conv_morph);
    EXPECT_THAT(fileText("boogie"), testing::Not(testing::HasSubstr("Trap efficiency after 499 iter")));
}

/// Whether the bed cell of size 1 in a column keeps to a rule.
using Keeps = std::function<bool(const Model&, int i, int j)>;

// Counts the active columns that break the rule; columns that are not active are passed over,
// since their values say nothing about the bed.
int activeColumnsAgainst(const Model& model, const Keeps& keeps)
{
    int count = 0;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        if (isActive(model.walls, i, j) && !keeps(model, i, j))
            ++count;
    });
    return count;
}

// Compares bit patterns, and so is stricter than ==: 0.0 and -0.0 differ, while a NaN equals an
// identical NaN. Spans of unequal length are not the same.
bool sameBits(std::span<const double> a, std::span<const double> b)
{
    return std::ranges::equal(
        a, b, [](double x, double y) { return std::bit_cast<long>(x) == std::bit_cast<long>(y); });
}

TEST(TimeDependentRun, KeepsNoErosionOfF30)
{
    const Keeps givesOffNothing = [](const Model& model, int i, int j) {
        // Both are needed: the net exchange shows the state at the end of the run, BedMove the
        // movement of the bed.
        return bedExchange(model, 1, i, j).net >= 0.0 && model.sediment.BedMove(i, j) >= 0.0;
    };
    const ScratchFolder folder;
    const Channel eroding = flume(kErodibleSand + "I 1 0.01\n");
    Model free = inTimeSteps(eroding, 2, 100.0);
    runSediment(free);
    ASSERT_GT(activeColumnsAgainst(free, givesOffNothing), 0) << "the rule must matter here";

    Channel ruled = eroding;
    ruled.dataSets += kNoErosion;
    Model model = inTimeSteps(ruled, 2, 100.0);
    runSediment(model);
    EXPECT_EQ(activeColumnsAgainst(model, givesOffNothing), 0);
    // The rule against erosion is one that a run in time does obey, so it must not be listed among
    // the switches left aside.
    EXPECT_THAT(fileText("boogie"), testing::Not(testing::HasSubstr("Not used")));
}

/// A run in time sets its bed cells from what arrives and mixes each step's deposit into the bed: what else
/// F 30 and F 23 ask for, it says once that it leaves aside, and runs as it would without.
TEST(TimeDependentRun, RunsWithTheSwitchesThatItDoesNotUseAndSaysSo)
{
    const Channel eroding = flume(kErodibleSand + "I 1 0.01\n");
    // Sediment comes in near the surface, over a bed that is empty at first.
    const Channel plume = flume("S 1 0.0001 0.007\nI 1 0\nG 5 1 1 2 5 5 6 1e-4\nF 30 2 0 0 0 0 0\n");
    const struct {
        const char* name;
        Channel channel;
        std::string switches;
        std::string notice;
    } cases[] = {
        {"zero gradient", plume, "F 30 2 0 1 0 0 0\n", "F 30 value 3"},
        {"extrapolated", plume, "F 30 2 0 2 0 0 0\n", "F 30 value 3"},
        {"Under inflow value", eroding, "F 30 0 0 0 0 1 0\n", "F 30 value 5"},
        {"the combined rule", eroding, "F 30 0 0 0 0 0 1\n", "F 30 value 6"},
        {"a sorting", eroding, "F 30 0 3 0 0 0 0\n", "F 30 value 2"},
        {"all of them, and fast filling", eroding, "F 30 0 5 2 0 1 1\nF 23 0.3 0\n",
         "F 30 values 2, 3, 5, 6; F 23 value 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        Model free = inTimeSteps(c.channel, 2, 100.0);
        runSediment(free);

        Channel asked = c.channel;
        asked.dataSets += c.switches;
        Model model = inTimeSteps(asked, 2, 100.0);
        // Clears what the earlier run and the flow have logged, so that the count of notices below
        // covers this sediment run only.
        restartLog();
        std::vector<std::string> messages;
        setMonitor([&](const Status& status) { messages.push_back(status.mc_message); });
        runSediment(model);
        // The monitor holds a reference to messages, which ends with this pass of the loop, so it
        // has to be taken off before then.
        setMonitor({});
        // A switch that is left aside may not change even the last bit, so no tolerance is given.
        EXPECT_TRUE(sameBits(model.sediment.conc[1].values(), free.sediment.conc[1].values()));
        EXPECT_TRUE(sameBits(model.sediment.BedMove.values(), free.sediment.BedMove.values()));
        const std::string notice = "Not used in a run in time: " + c.notice + "\n";
        const std::string log = fileText("boogie");
        EXPECT_THAT(log, testing::HasSubstr(notice));
        EXPECT_EQ(log.find(notice), log.rfind(notice));
        // The status message is the line of the log without its line break, which is cut off here.
        EXPECT_THAT(messages, testing::Contains(notice.substr(0, notice.size() - 1)));
    }
}

} // namespace
} // namespace juvor
