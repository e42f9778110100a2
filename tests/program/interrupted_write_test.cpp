#include "core/base/format.h"
#include "core/grid/bed_update.h"
#include "core/results/concentration_file.h"
#include "core/results/result_file.h"
#include "tests/support/channel.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/start_sequence.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

/// A limit on the size of files stops a write at a chosen byte. The program takes that for a full disk;
/// a process that leaves the signal SIGXFSZ alone is killed on the spot.
namespace juvor {
namespace {

using testing::HasSubstr;

/// With levels enough for "result" and "conres" to outgrow the log, which the limit holds for too.
void writeCase(std::string run)
{
    const Channel channel{.znumber = 24,
                          .run = std::move(run),
                          .dataSets = "K 1 2 9\nF 4 0.5 3 0.01\nS 1 0.0001 0.007\nI 1 0.5"};
    channel.writeInputs();
}

ProgramRun runOnDiskFullAt(std::size_t bytes)
{
    return runProgram("--batch", format("prlimit --fsize=%d", bytes));
}

template <typename Write>
void killAt(std::size_t bytes, const Write& write)
{
    const auto writeWithinLimit = [&] {
        const rlimit noCore{0, 0}, limit{bytes, bytes};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        write();
    };
    EXPECT_EXIT(writeWithinLimit(), testing::KilledBySignal(SIGXFSZ), "") << "at byte " << bytes;
}

/// The node levels with which a run starts from the present "loggfil".
std::vector<double> replayedLevels()
{
    putFile("loggfil.pre", fileText("loggfil"));
    const Model model = builtFromFiles();
    std::filesystem::remove("loggfil.pre");
    return {model.grid.zval.values().begin(), model.grid.zval.values().end()};
}

TEST(FullDisk, LeavesTheEarlierResultAndConcentrationsWhole)
{
    struct Case {
        const char* run;
        std::string file;
    };
    for (const auto& [run, file] : {Case{"W", "result"}, Case{"IS", "conres"}}) {
        const ScratchFolder scratch;
        writeCase(run);
        ASSERT_EQ(runProgram().status, 0);
        const std::size_t size = fileText(file).size();

        putFile(file, "earlier");
        for (const std::size_t bytes : {size / 2, size - 1}) {
            const ProgramRun full = runOnDiskFullAt(bytes);
            EXPECT_EQ(full.status, 253);
            EXPECT_THAT(full.errors, HasSubstr("cannot open file '" + file + "'"));
            EXPECT_EQ(fileText(file), "earlier");
            EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
        }
    }
}

TEST(FullDisk, LeavesNoPartOfABlockInTheBedLog)
{
    const ScratchFolder scratch;
    writeCase("ISB");
    ASSERT_EQ(runProgram().status, 0);
    const std::string block = fileText("loggfil");
    std::string earlier = block;
    while (earlier.size() < fileText("conres").size())
        earlier += block;
    putFile("loggfil", earlier);

    const ProgramRun full = runOnDiskFullAt(earlier.size() + block.size() / 2);
    EXPECT_EQ(full.status, 253);
    EXPECT_THAT(full.errors, HasSubstr("cannot open file 'loggfil'"));
    EXPECT_EQ(fileText("loggfil"), earlier);
}

TEST(Kill, LeavesTheEarlierResultAndConcentrationsWholeAndHindersNoLaterRun)
{
    const ScratchFolder scratch;
    writeCase("WIS");
    ASSERT_EQ(runProgram().status, 0);
    const std::string result = fileText("result");
    const std::string conres = fileText("conres");

    const Model model = builtFromFiles();
    for (const std::size_t bytes : {std::size_t(0), std::size_t(100), conres.size() / 2}) {
        killAt(bytes, [&] { sprintflow(model); });
        killAt(bytes, [&] { writeConRes(model.grid, model.sediment); });
        EXPECT_EQ(fileText("result"), result);
        EXPECT_EQ(fileText("conres"), conres);
    }

    std::filesystem::remove("result");
    std::filesystem::remove("conres");
    ASSERT_EQ(runProgram().status, 0);
    EXPECT_EQ(fileText("result"), result);
    EXPECT_EQ(fileText("conres"), conres);
}

TEST(Kill, LeavesTheBedLogReplayableUpToItsLastWholeBlockAndBeyondInALaterRun)
{
    const ScratchFolder scratch;
    writeCase("ISB");
    ASSERT_EQ(runProgram().status, 0);
    const std::string block = fileText("loggfil");
    const std::vector<double> afterOne = replayedLevels();
    putFile("loggfil", block + block);
    const std::vector<double> afterTwo = replayedLevels();
    ASSERT_NE(afterOne, afterTwo);

    // Within the time, at the end of the first record, half-way, and within the very last number.
    const std::size_t firstRecordEnd = block.find('\n', block.find('a')) + 1;
    for (const std::size_t written : {std::size_t(5), firstRecordEnd, block.size() / 2, block.size() - 6}) {
        putFile("loggfil", block);
        Model model = builtFromFiles();
        model.sediment.stime = std::stod(block.substr(1)); // for a block of the same length
        killAt(block.size() + written, [&] {
            std::filesystem::remove("boogie"); // or it would meet the limit first
            bedchange(model);
        });
        ASSERT_EQ(fileText("loggfil").size(), block.size() + written);
        EXPECT_EQ(replayedLevels(), afterOne) << written;

        ASSERT_EQ(runProgram().status, 0);
        EXPECT_EQ(replayedLevels(), afterTwo) << written;
    }
}

} // namespace
} // namespace juvor
