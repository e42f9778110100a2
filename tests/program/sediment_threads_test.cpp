/*
 * Runs the whole program twice on one channel with two sediment sizes, with one OpenMP thread and
 * with three, and requires three output files to agree to the last character, for two sets of
 * options.
 */
#include "tests/support/channel.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace juvor {
namespace {

TEST(Threads, TheSedimentFilesDoNotDependOnTheirNumber)
{
    const std::string sand =
        "K 1 2 60000\nF 4 0.5 3 0\nS 1 0.0003 0.04\nS 2 0.0001 0.007\nI 1 0.05\nI 2 0.1\n"
        "N 0 1 0.6\nN 0 2 0.4\nB 0 0 0 0 0\n";
    for (const char* variant : {"F 30 1 4 2 1 0 0\n", "F 27 1\nF 10 E\nF 37 1\nF 33 5 1\n"}) {
        const auto filesWith = [&](const std::string& threads) {
            const ScratchFolder folder;
            Channel{.xnumber = 62,
                    .ynumber = 24,
                    .znumber = 20,
                    .lnumber = 2,
                    .run = "WISB",
                    .dataSets = sand + variant}
                .writeInputs();
            EXPECT_EQ(runProgram("--batch", "OMP_NUM_THREADS=" + threads).status, 0);
            return fileText("boogie") + fileText("conres") + fileText("loggfil");
        };
        // Compared inside EXPECT_TRUE, a mismatch prints the variant alone rather than both texts
        // in full.
        EXPECT_TRUE(filesWith("1") == filesWith("3")) << variant;
    }
}

} // namespace
} // namespace juvor
