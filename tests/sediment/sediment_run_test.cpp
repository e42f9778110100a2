/*
 * Checks the course of a sediment run as a whole: what it refuses, what it reports, and how it
 * picks up from an earlier state. Many tests solve the flow once and copy the model, so that the
 * variants start from the same water. Set-up and computation are called separately where a test
 * changes something between them. Messages are looked for in the log and in the current status.
 */
#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/bed_update.h"
#include "flow/water_solve.h"
#include "sediment/mass_balance.h"
#include "sediment/sediment_run.h"
#include "tests/sediment/reaches.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::HasSubstr;

TEST(SedimentRun, ASettingThatCannotBeComputedWithIsNamed)
{
    const std::pair<const char*, std::function<void(Settings&)>> cases[] = {
        {"diameter for size 2", [](Settings& s) { s.gsize[2] = 0.0; }},
        {"fall velocity for size 3", [](Settings& s) { s.SedimentFormula = 'Y', s.fallvelo[3] = 0.0; }},
        {"no sediment sizes", [](Settings& s) { s.lnumber = 0; }},
        {"density", [](Settings& s) { s.density = 1.0; }},
        {"Shield's coefficient", [](Settings& s) { s.shieldscoeff = -0.047; }},
        {"ConvCoef", [](Settings& s) { s.ConvCoef = 0.0; }},
        {"time step", [](Settings& s) { s.FlagTSC = 1; }},
    };
    const ScratchFolder folder;
    Model ready = flowing(flume(kGradedSand, 3));
    ASSERT_FALSE(setUpSediment(ready).failed());
    for (const auto& [name, spoil] : cases)
        for (const auto run : {setUpSediment, computeSediment}) {
            // A fresh copy for every run, or the fault of one case would still be there in the
            // next.
            Model model = ready;
            spoil(model.settings);
            EXPECT_THAT(run(model).failure, testing::Optional(HasSubstr(name)));
            EXPECT_THAT(currentStatus().mc_message, HasSubstr(name));
        }
    // A refused run must stop before it writes any concentrations.
    EXPECT_EQ(fileText("conres"), "");
}

TEST(SedimentRun, OneThatCannotWriteItsConcentrationsFinishesAndSaysWhy)
{
    const ScratchFolder folder;
    // A directory of that name makes opening the file for writing fail, whatever the rights of the
    // user.
    std::filesystem::create_directory("conres");
    const Model model = silted(flume(kFineSand));
    ASSERT_TRUE(model.lostFile);
    EXPECT_EQ(model.lostFile->file(), "conres");
    EXPECT_EQ(currentStatus().mc_message, "cannot open file 'conres': Is a directory");
    // The line that follows in the log shows that the run went on after the lost file.
    EXPECT_THAT(fileText("boogie"), HasSubstr("Could not write conres file \nTotal change in bed levels"));
}

TEST(SedimentRun, OutblockedCellsAreRefusedWithSeveralBlocks)
{
    const ScratchFolder folder;
    Model model = flowing(intake(kFineSand));
    // Added once the flow is solved, so that it is the sediment run that meets the block and
    // refuses it.
    model.settings.OutBlock.push_back({{3, 3, 3, 3, 2, 5}, 1});
    EXPECT_EQ(exitOf([&] { runSediment(model); }), Exit::Refused);
}

TEST(SedimentRun, AComputationMakesUpForAMissingOrOverwrittenSetUp)
{
    const ScratchFolder folder;
    const Model start = flowing(flume(kFineSand + kToTheEnd));
    Model regular = start;
    runSediment(regular);

    Model withoutSetUp = start;
    ASSERT_FALSE(computeSediment(withoutSetUp).failed());
    // Equality is asked for: the computation must do the same set-up that the caller left out,
    // from the same flow.
    EXPECT_EQ(withoutSetUp.sediment.stime, regular.sediment.stime);

    Model overwritten = start;
    ASSERT_FALSE(setUpSediment(overwritten).failed());
    // Solving the water again after the set-up overwrites what the set-up prepared. The flow has
    // then also been iterated further, so the results agree to one percent and not exactly.
    ASSERT_FALSE(WaterSolve(overwritten).failed());
    ASSERT_FALSE(computeSediment(overwritten).failed());
    EXPECT_NEAR(overwritten.sediment.stime / regular.sediment.stime, 1.0, 0.01);
}

TEST(SedimentRun, TheSchemeIsThatOfTheSetUp)
{
    const ScratchFolder folder;
    const double secondOrder = silted(flume(kFineSand + "F 27 1\n")).sediment.stime;
    const double powerLaw = silted(flume(kFineSand)).sediment.stime;
    // If both schemes gave the same number, the comparisons below could not tell which one was
    // used.
    ASSERT_NE(secondOrder, powerLaw);

    for (const auto& [scheme, expected] : {std::pair{0, powerLaw}, {1, secondOrder}}) {
        Model model = flowing(flume(kFineSand));
        model.settings.SedimentScheme = scheme;
        ASSERT_FALSE(setUpSediment(model).failed());
        // Switched to the other scheme between the two calls: a computation that looked at the
        // setting again would end at the other expected value.
        model.settings.SedimentScheme = 1 - scheme;
        ASSERT_FALSE(computeSediment(model).failed());
        EXPECT_EQ(model.sediment.stime, expected);
    }
}

TEST(SedimentRun, ARunGoesOnFromTheConcentrationsAndTheBedOfAnEarlierOne)
{
    const ScratchFolder folder;
    // With a limit of zero the balance does not count as closed early, so the run makes use of its
    // 60 passes and leaves a settled state to go on from.
    const Channel channel = flume(kGradedSand + "F 30 0 5 0 0 0 0\nF 4 0.5 60 0\n", 3);
    Model first = silted(channel);
    // Moves the bed of the first run and writes the bed log; the concentrations were written by
    // the run itself. Both files are then renamed to the names under which a new run looks for
    // them.
    bedchange(first);
    std::filesystem::rename("conres", "conres.pre");
    std::filesystem::rename("loggfil", "loggfil.pre");

    Model second = flowing(channel);
    ASSERT_FALSE(setUpSediment(second).failed());
    // Compared before any computation, so that the bed can only come from the files.
    EXPECT_NEAR(second.grid.zval(3, 3, 1), first.grid.zval(3, 3, 1), 1e-6);
    for (int size = 1; size <= 3; ++size)
        EXPECT_NEAR(second.sediment.bedgrain[size](5, 3), first.sediment.bedgrain[size](5, 3), 1e-3);
    forEachCellInOrder(first.grid.cells(), [&](int i, int j, int k) {
        const double sum = first.sediment.conc[0](i, j, k);
        // A failed ASSERT leaves the lambda but not the walk over the cells, so every cell that
        // differs is reported. Index 0 holds the sum of the sizes.
        ASSERT_NEAR(second.sediment.conc[0](i, j, k), sum, 1e-6 * sum);
    });

    second.settings.iter_morph = 1;
    const double bedCell = second.sediment.conc[2](5, 3, 2);
    ASSERT_FALSE(computeSediment(second).failed());
    // A single pass works with the bed concentration that was read in. If it were set anew at the
    // start, the earlier state would be lost at once.
    EXPECT_EQ(second.sediment.conc[2](5, 3, 2), bedCell);

    second.settings.iter_morph = 60;
    ASSERT_FALSE(computeSediment(second).failed());
    EXPECT_LT(massBalance(second, 2).defect(), 0.01);
}

TEST(SedimentRun, TheIterationReportsOnceItsBalanceHasClosedOrItsPassesRunOut)
{
    const ScratchFolder folder;
    Model model = silted(flume(kFineSand));
    // A single digit before "iter" means that the balance closed within ten passes. The dots
    // around the names of the fluxes stand for characters that would have a meaning in the
    // pattern.
    EXPECT_THAT(fileText("boogie"),
                testing::ContainsRegex("Trap efficiency after [0-9] iter: all values in kg/s\n"
                                       " l=1: Trapped: [0-9.]+, Fluxes .I1,I2,J1,J2.: 0.05, "));
    EXPECT_THAT(fileText("boogie"), testing::Not(HasSubstr("continuity defect")));

    // One pass is too few to carry the load of a new point source through the flume, so the
    // balance stays open. The report counts from zero and calls this pass 0.
    model.settings.iter_morph = 1;
    model.settings.inflow[1] = 0.0;
    model.settings.i_pointsource = 1, model.settings.j_pointsource = 3, model.settings.k_pointsource = 4;
    model.settings.pointsource[1] = 1.0;
    runSediment(model);
    EXPECT_THAT(fileText("boogie"), HasSubstr("Trap efficiency after 0 iter"));
    EXPECT_THAT(fileText("boogie"), HasSubstr("Warning, global continuity defect"));
}

TEST(SedimentRun, ABalanceThatClosesWhileATrappedLoadStillMovesIsWarnedOf)
{
    // Each pass closes a balance of its own, so an eroding bed that sorts itself meets the limit early.
    const ScratchFolder folder;
    Channel eroding = flume(kGradedSand + "F 30 0 5 0 0 0 0\n", 3);
    // Twice the usual 0.5 m3/s, so that the bed erodes and its sizes sort.
    eroding.discharge = 1.0;
    const Model start = flowing(eroding);

    Model early = start;
    // The warning must reach the console as well as the log, so stderr is captured around this run
    // only.
    testing::internal::CaptureStderr();
    runSediment(early);
    const std::string console = testing::internal::GetCapturedStderr();
    const std::string warning = "trapped load of size 3 still changed by";
    EXPECT_THAT(console, HasSubstr(warning));
    EXPECT_THAT(fileText("boogie"),
                testing::ContainsRegex("Warning: the sediment balance closed after [0-9]+ iter, but the " +
                                       warning + " [-0-9.e]+ kg/s from the pass before .*Lower the limit"));

    // Starts from the same flow with a stricter limit, to find out where the load would have gone.
    Model settled = start;
    settled.settings.conv_morph = 1e-4;
    runSediment(settled);
    const MassBalance final = massBalance(settled, 3);
    // The load moved on by more than the limit allows for, which shows that the warning above was
    // justified.
    EXPECT_GT(std::abs(final.deposition - massBalance(early, 3).deposition),
              start.settings.conv_morph * final.measure)
        << "the load was not final where the balance closed";

    // The log still holds the warning of the eroding bed, which would make the last check fail.
    restartLog();
    silted(flume(kGradedSand, 3));
    EXPECT_THAT(fileText("boogie"), HasSubstr("Trap efficiency"));
    EXPECT_THAT(fileText("boogie"), testing::Not(HasSubstr("still changed by"))) << "a bed that settles";
}

} // namespace
} // namespace juvor
