#include "core/base/format.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/side_block.h"

#include <gtest/gtest.h>

namespace juvor {
namespace {

/// An intake beside a channel, large enough for the iterations to share their loops: 0.3 m3/s in, 0.2 m3/s
/// of it through the joint into the side block.
Channel intake()
{
    constexpr int kNodesUp = 16;
    Channel main{.xnumber = 30,
                 .ynumber = 10,
                 .znumber = kNodesUp,
                 .length = 8.0,
                 .width = 1.5,
                 .discharge = 0.3,
                 .run = "W"};
    main.dataSets = format("K 1 40 60000\nK 5 0 0 0 1 0 0\nK 3 0.6 0.6 0.6 0.2 0.4 0.4\n"
                           "G 8 2 30 2 10 2 %d 0.4 0 0\nG 8 31 36 2 10 2 %d 0 -0.1 0\n"
                           "G 7 0 1 2 10 2 %d 0 0 0.3 1 0 0\nG 7 1 11 2 10 2 %d 0 0 0.2 1 0 0\n"
                           "G 7 1 -1 2 10 2 %d 0 1 0.1 1 0 0\n",
                           kNodesUp, kNodesUp, kNodesUp, kNodesUp, kNodesUp);
    return withSideBlock(main, Bank::Right, 6, 6);
}

TEST(Threads, TheFlowOnTwoBlocksDoesNotDependOnTheirNumber)
{
    const auto filesWith = [&](const std::string& threads) {
        const ScratchFolder folder;
        intake().writeInputs();
        EXPECT_EQ(runProgram("--batch", "OMP_NUM_THREADS=" + threads).status, 0);
        return fileText("boogie") + fileText("result");
    };
    EXPECT_TRUE(filesWith("1") == filesWith("3"));
}

} // namespace
} // namespace juvor
