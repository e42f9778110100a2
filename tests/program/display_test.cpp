/*
 * Starts the program without the batch option, once with no display and once with one that cannot
 * be reached. The first falls back to the run string; the second must stop with a message.
 */
#include "tests/support/channel.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::HasSubstr;

TEST(Display, WithoutOneTheProgramSaysSoAndRunsTheRunString)
{
    const ScratchFolder folder;
    Channel{.run = "W"}.writeInputs();
    const ProgramRun run = runProgram("");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr("no display"));
    EXPECT_TRUE(std::filesystem::exists("result"));
}

TEST(Display, UnreachableOneGivesAPlainMessageAndTouchesNoFile)
{
    const ScratchFolder folder;
    Channel{.run = "W"}.writeInputs();
    const ProgramRun run = runProgram("", "DISPLAY=:31999");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "juvor: the display cannot be reached; \"juvor --batch\" runs without one\n");
    // "boogie" is the log of a run, so its absence shows that the program gave up before starting
    // one.
    EXPECT_FALSE(std::filesystem::exists("boogie"));
}

} // namespace
} // namespace juvor
