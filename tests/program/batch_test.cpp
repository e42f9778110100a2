/*
 * Runs the program as a shell would and checks its exit status, its error text and the files it
 * leaves. A test writes the inputs, mostly through Channel, starts the program and then reads
 * files such as "result", "boogie" and "loggfil". The letters of the run string choose the work
 * and its order, so a file that is present or absent tells how far a run came.
 */
#include "core/base/format.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/side_block.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so none of them finds files left by another.
class Batch : public testing::Test {
    ScratchFolder folder_;
};

TEST_F(Batch, AnUnknownArgumentPrintsTheUsage)
{
    const ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 64);
    EXPECT_THAT(run.errors, HasSubstr("usage: juvor"));
}

TEST_F(Batch, ErrorsReachTheShellAndStandardError)
{
    const struct {
        Channel channel;
        const char* missing;
        int status;
        const char* text;
    } cases[] = {
        {{}, "control", 252, "cannot open file 'control'"},
        {{}, "koordina", 252, "cannot open file 'koordina'"},
        {{.dataSets = "F 8 2"}, "", 1, "control, line 6: Error for F 8 in control"},
        {{.run = "R"}, "", 253, "cannot open file 'result'"},
        {{.run = "W", .dataSets = "G 8 2 9 2 5 2 6 1e200 0 0"},
         "",
         8,
         "overflow in the assembly, equation 1"},
        {{.run = "IS"}, "", 3, "diameter"},
    };
    for (const auto& [channel, missing, status, text] : cases) {
        // Writing comes before removing, or the missing file would be there again. It also
        // restores what the previous case took away.
        channel.writeInputs();
        std::filesystem::remove(missing);
        const ProgramRun run = runProgram();
        EXPECT_EQ(run.status, status) << text;
        EXPECT_THAT(run.errors, HasSubstr(text));
    }
}

TEST_F(Batch, AFailedComputationEndsTheRunStringAndKeepsTheEarlierResult)
{
    const struct {
        const char* dataSets;
        const char* reason;
    } cases[] = {
        {"K 3 1.9 1.9 1.9 1.9 0.5 0.5\nF 24 2\nF 36 1\nF 33 1e9 500", "Solution diverged"},
        {"G 7 0 2 3 4 2 6 0 0 0.1 0 0 0\nW 4 2 0 2 3 3 2 6\nG 7 1 -1 2 5 2 6 0 0 0.1 0 0 0",
         "Error in continuity"},
        {"G 11 4 4 3 3 4 4 -1000 1", "Error, wap(4,3,4) = "},
    };
    for (const auto& [dataSets, reason] : cases) {
        Channel{.run = "WMB", .dataSets = dataSets}.writeInputs();
        // The run must fail without touching this text. B would have written "loggfil", so its
        // absence shows that the letters after the failure were dropped.
        putFile("result", "good");
        const ProgramRun run = runProgram();
        EXPECT_EQ(run.status, 3) << reason;
        EXPECT_THAT(run.errors, HasSubstr(reason));
        EXPECT_EQ(fileText("result"), "good");
        EXPECT_FALSE(std::filesystem::exists("loggfil"));
    }
}

TEST_F(Batch, AResultThatCannotBeWrittenEndsTheRunWithItsStatusOnceTheRunStringIsDone)
{
    Channel{.run = "WMB"}.writeInputs();
    // A directory of that name makes opening the file fail. Unlike a failed computation this does
    // not stop the letters that follow: B still writes "loggfil", and the status is reported at
    // the end.
    std::filesystem::create_directory("result");
    const ProgramRun run = runProgram();
    EXPECT_EQ(run.status, 253);
    EXPECT_THAT(run.errors, HasSubstr("cannot open file 'result': Is a directory"));
    EXPECT_TRUE(std::filesystem::exists("loggfil"));
}

TEST_F(Batch, EveryLetterRunsAndRunningOutOfIterationsIsNoFailure)
{
    // This run has to leave a "result" behind, because the next run string begins with R, which
    // ends with status 253 when there is none.
    Channel{.run = "M"}.writeInputs();
    ASSERT_EQ(runProgram().status, 0);
    Channel{.run = "RWISBVM", .dataSets = "K 1 4 1000\nF 20 2\nS 1 0.0002 0.02\nI 1 0.1"}.writeInputs();
    const ProgramRun run = runProgram();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_THAT(run.output, HasSubstr("4 ResMax: "));

    const std::string log = fileText("boogie");
    // Equal positions from the front and from the back rule out a second occurrence. Unequal ones,
    // as in the next check, prove at least two.
    EXPECT_EQ(log.find("Have read result file"), log.rfind("Have read result file"));
    EXPECT_NE(log.find("Iter: 4,"), log.rfind("Iter: 4,"));
    EXPECT_EQ(std::ranges::count(fileText("loggfil"), 'T'), 2);
}

TEST_F(Batch, BLeavesTheBedOfARunInTimeAsItsStepsMovedIt)
{
    // With three steps in a pass, the six blocks expected in "loggfil" make two passes. A seventh
    // would mean that the letter B had added one.
    Channel{.run = "WISB",
            .dataSets = "K 1 3 1000\nF 20 2\nF 33 100 20\nF 37 1\nS 1 0.0002 0.02\nI 1 0.5\nB 0 0 0 0 0"}
        .writeInputs();
    const ProgramRun run = runProgram();
    EXPECT_EQ(run.status, 0) << run.errors;
    // Three steps in each pass; B moved the bed by the last of them once more.
    EXPECT_EQ(std::ranges::count(fileText("loggfil"), 'T'), 6);
    EXPECT_THAT(fileText("boogie"), HasSubstr("Not used in a run in time: the letter B\n"));
}

TEST_F(Batch, ASurveyGivesTheExtentOfAMissingGrid)
{
    putFile("control", Channel{}.control());
    // The survey spans x from 10 to 18 and y from 20 to 22. No "koordina" is supplied, so the
    // program has to make it, and its last node, 9 5, must lie on the far corner {18, 22}.
    putFile("geodata", "E 10 20 0\nE 18 22 0\n");
    EXPECT_EQ(runProgram().status, 0);
    EXPECT_THAT(fileText("koordina"), testing::EndsWith("9 5 18.000000 22.000000 0.000000\n"));
}

TEST_F(Batch, TheFilesAreTheSameForAnyNumberOfThreads)
{
    Channel main{.xnumber = 52,
                 .ynumber = 24,
                 .znumber = 20,
                 .lnumber = 2,
                 .length = 5.1,
                 .width = 2.3,
                 .run = "WISB"};
    main.dataSets =
        "K 1 2 1000\nK 4 1 1 1 2 1 1\nK 5 1 0 0 1 0 0\nK 6 0 0 0 0 1 0\nF 4 0.5 3 0.01\nG 10 9 11 5 7 2 9 1\n"
        "S 1 0.0002 0.02\nS 2 0.0001 0.007\nI 1 0.1\nI 2 0.1\nB 0 0 0 0 0\n"
        "G 7 0 1 2 24 2 20 0 0 0.5 0 0 0\nG 7 1 11 2 24 2 20 0 0 0.3 0 0 0\nG 7 1 -1 2 24 2 20 0 0 0.2 0 0 0";
    // Each call works in a folder of its own, and the returned text is put together before that
    // folder goes away.
    const auto filesWith = [&](int threads) {
        const ScratchFolder own;
        withSideBlock(main, Bank::Left, 20, 12).writeInputs();
        const ProgramRun run = runProgram("--batch", format("OMP_NUM_THREADS=%d", threads));
        EXPECT_EQ(run.status, 0) << run.errors;
        return fileText("boogie") + fileText("result") + fileText("conres") + fileText("loggfil");
    };
    const std::string serial = filesWith(1);
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the whole files.
    EXPECT_TRUE(filesWith(3) == serial);
    EXPECT_TRUE(filesWith(8) == serial);
}

} // namespace
} // namespace juvor
