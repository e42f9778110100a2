/*
 * Checks formatting, scanning and file output against expected texts, values and exit codes. The
 * file tests work in a scratch folder and provoke failures in two ways: by a size limit for the
 * whole process, and by a replacement for fsync that can return an error. The replacement also
 * notes the name and size of what is synced, which shows the order of sync and rename. Its notes
 * and its failure number are shared by the whole program, so a test clears them around its own
 * writes.
 */
#include "core/base/format.h"
#include "core/base/log.h"
#include "core/base/output_file.h"
#include "core/base/scanner.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace juvor {
namespace {

/// Stands in for a full disk: no file may grow beyond the given size.
class FileSizeLimit {
public:
    // Writing past the limit raises SIGXFSZ, which would end the process; while it is ignored, the
    // write fails with an error instead.
    explicit FileSizeLimit(rlim_t bytes) : formerHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &former_);
        // Only the soft limit is lowered. A process without privileges could not raise the hard
        // limit again, and the destructor could not restore the former state.
        const rlimit limit{bytes, former_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler does, so that no write meets the low limit
    // with the signal active again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &former_);
        std::signal(SIGXFSZ, formerHandler_);
    }

private:
    rlimit former_{};
    void (*formerHandler_)(int);
};

// One call of fsync: the file's name and size at that moment, not at the end of the test.
struct Sync {
    std::filesystem::path file;
    off_t size = 0;
};

std::mutex syncMutex;
std::vector<Sync> syncs;
std::atomic<int> syncFailure = 0; ///< errno of a failing fsync, 0 for none

// Hands over the notes and leaves the list empty, so a call whose result is dropped serves to
// forget earlier syncs.
std::vector<Sync> takeSyncs()
{
    const std::scoped_lock held(syncMutex);
    return std::exchange(syncs, {});
}

} // namespace
} // namespace juvor

// The linker hands every call of fsync in this test program to this function, which notes what is synced and
// may fail in its place.
extern "C" int __real_fsync(int descriptor); // NOLINT(bugprone-reserved-identifier): the linker's name

// Notes the call first and then either passes it on or fails with syncFailure, so a failed sync is
// noted as well.
extern "C" int __wrap_fsync(int descriptor) // NOLINT(bugprone-reserved-identifier)
{
    using namespace juvor;
    struct stat status {};
    fstat(descriptor, &status);
    std::error_code unknown;
    const std::scoped_lock held(syncMutex);
    // On Linux this link names the file that is open under the descriptor. The overload with an
    // error code returns an empty path on failure instead of throwing through a C function.
    syncs.push_back({std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), unknown),
                     status.st_size});
    if (syncFailure == 0)
        return __real_fsync(descriptor);
    // Set last, since the calls above may change errno themselves.
    errno = syncFailure;
    return -1;
}

namespace juvor {
namespace {

TEST(Format, AgreesWithPrintf)
{
    constexpr const char* kPattern = "%lf|%e|%14.8e|%8.2e|%-9.2f|%g|%9.6lf|%4d|%c|%-5s|%%";
    for (const double x : {0.0, -0.0, 1.0, -2.5e-7, 0.9999999995, 123456.789, 1e-310, -1.7e100}) {
        char expected[1000];
        std::snprintf(expected, sizeof expected, kPattern, x, x, x, x, x, x, x, -12, 'q', "ab");
        EXPECT_EQ(format(kPattern, x, x, x, x, x, x, x, -12, 'q', "ab"), expected);
    }
}

TEST(Format, RefusesNumbersThatAreNotFinite)
{
    // Neither value is printed as text: format ends with the exit code for arithmetic errors.
    for (const double x :
         {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(exitOf([&] { format("%e", x); }), Exit::Arithmetic);
}

TEST(Scanner, ReadsARealNumberOrLeavesTextAndTargetAlone)
{
    // Doubles as the mark of a failed read in the table, so no case may expect 7.0 as a number it
    // has read.
    constexpr double kUntouched = 7.0;
    const struct {
        const char* text;
        double value;
        const char* rest;
    } cases[] = {
        {" \n+1.5e2 x", 150.0, " x"}, {"-.5\n,", -0.5, "\n,"},      {"2E-1", 0.2, ""},
        {"3E 4", kUntouched, "3E 4"}, {"1e-999 ", 0.0, " "},        {"1e999", kUntouched, "1e999"},
        {" nan", kUntouched, "nan"},  {"-inf", kUntouched, "-inf"}, {"+-1", kUntouched, "+-1"},
        {". 1", kUntouched, ". 1"},   {"", kUntouched, ""},
    };
    // White space before the number is consumed even when the read fails: " nan" leaves "nan".
    // Underflow is accepted, as 1e-999 reads as 0, while 1e999 is refused and stays in the text.
    for (const auto& [text, expected, rest] : cases) {
        Scanner scanner("text", text);
        double value = kUntouched;
        EXPECT_EQ(scanner.read(value), expected != kUntouched) << text;
        EXPECT_EQ(value, expected) << text;
        EXPECT_EQ(scanner.rest(), rest);
    }
}

TEST(Scanner, ANumberWithCharactersAttachedIsNoNumberOrIsRefused)
{
    constexpr int kUntouched = 7;
    const struct {
        const char* text;
        bool isReal; ///< a real number, though no whole one
    } cases[] = {{"1,5", false},   {"0,5 1", false}, {"3m", false}, {"-1-", false},
                 {"5\x01", false}, {"2.5", true},    {"4e2", true}};
    for (const auto& [text, isReal] : cases) {
        // The field is first read as a whole number, which must leave the text in place, or the
        // real read after it would not find "2.5" complete.
        int whole = kUntouched;
        double real = kUntouched;
        Scanner field("", text);
        EXPECT_FALSE(field.read(whole)) << text;
        EXPECT_EQ(field.read(real), isReal) << text;
        EXPECT_EQ(whole, kUntouched);
        EXPECT_EQ(field.rest() == text, !isReal);

        Scanner file("innflow", std::string("1 2\n  ") + text + " 8");
        file.refuseAttachedCharacters("Input error in innflow");
        ASSERT_TRUE(file.read(whole, real));
        const std::optional<FatalError> error = fatalErrorOf([&] { file.read(whole); });
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->code(), Exit::Refused);
        EXPECT_EQ(std::string(error->what()),
                  format("innflow, line 2: Input error in innflow\n\"%s\" is not a number: a number ends at "
                         "white space or at the end of the line",
                         wordAt(text, 0)));
    }
}

TEST(Scanner, AHugeWholeNumberDoesNotWrapIntoRange)
{
    // The first number is 2^32 + 5 and would wrap to 5 in 32 bits. Both are held at the ends of
    // the range instead, the lower end being -max and not the smallest int.
    Scanner scanner("text", "4294967301 -99999999999999999999999");
    int first = 0;
    int second = 0;
    ASSERT_TRUE(scanner.read(first, second));
    EXPECT_EQ(first, std::numeric_limits<int>::max());
    EXPECT_EQ(second, -std::numeric_limits<int>::max());
}

TEST(Scanner, TakesFilesFromOtherSystems)
{
    const ScratchFolder folder;
    putFile("CONTROL", "a\r\nb\r\n12\r\n");
    std::optional<Scanner> scanner = Scanner::open("control");
    ASSERT_TRUE(scanner);
    // The count is taken after the carriage returns are dropped: four characters cover both lines
    // with their line ends.
    EXPECT_EQ(scanner->take(4), "a\nb\n");
    EXPECT_EQ(scanner->takeLine(), "12");
    EXPECT_EQ(scanner->place(), "CONTROL, line 3");
    EXPECT_FALSE(Scanner::open("koordina"));
}

TEST(OutputFile, AFullDiskCostsNeitherTheEarlierFileNorHalfARecord)
{
    const ScratchFolder folder;
    putFile("result", "good");
    putFile("loggfil", "good");
    const std::string tooLong(100, 'x');
    {
        // The log holds 4 bytes, so 46 of the 100 would still fit; an append that fails must take
        // such a part back.
        const FileSizeLimit fullDisk(50);
        EXPECT_FALSE(writeFile("result", tooLong));
        EXPECT_FALSE(appendToFile("loggfil", tooLong));
        EXPECT_EQ(exitOf([&] { appendToLog(tooLong); }), Exit::FileOrMemory);
    }
    EXPECT_EQ(fileText("result"), "good");
    EXPECT_EQ(fileText("loggfil"), "good");
    EXPECT_FALSE(std::filesystem::exists("result.tmp"));
}

TEST(OutputFile, ReachesTheDiskBeforeItTakesTheNameOfTheEarlierFile)
{
    const ScratchFolder folder;
    putFile("result", "earlier");
    // Drops what setting up the folder may have synced, so that the list below holds the syncs of
    // writeFile alone.
    takeSyncs();
    ASSERT_TRUE(writeFile("result", "the new text"));
    const std::vector<Sync> synced = takeSyncs();
    ASSERT_EQ(synced.size(), 1u);
    // The descriptor still goes by the temporary name, so the sync came before the rename; 12
    // bytes are the whole text, so nothing was written after it.
    EXPECT_EQ(synced[0].file.filename(), "result.tmp");
    EXPECT_EQ(synced[0].size, 12);
    EXPECT_EQ(fileText("result"), "the new text");
}

TEST(OutputFile, AFailureKeepsTheEarlierFileAndTellsWhy)
{
    struct Case {
        const char* target;
        const char* reason;
        int syncFailure = 0;
        std::optional<rlim_t> sizeLimit;
    };
    // The failures strike at different steps: a missing folder, a directory in the place of the
    // target, a limit of 5 bytes for a text of 12, and a sync that reports EIO.
    for (const Case& failing :
         {Case{"missing/result", "No such file or directory"}, Case{"folder", "Is a directory"},
          Case{"result", "File too large", 0, 5}, Case{"result", "Input/output error", EIO}}) {
        const ScratchFolder folder;
        std::filesystem::create_directory("folder");
        putFile("result", "earlier");
        std::optional<WriteError> error;
        {
            // Ends with this block, together with the OutputFile, so the checks that follow run
            // under the normal limit.
            std::optional<FileSizeLimit> fullDisk;
            if (failing.sizeLimit)
                fullDisk.emplace(*failing.sizeLimit);
            syncFailure = failing.syncFailure;
            OutputFile file(failing.target);
            file.write("the new text");
            EXPECT_FALSE(file.commit()) << failing.reason;
            // The number is global and would otherwise make the syncs of later cases and tests
            // fail too.
            syncFailure = 0;
            error = file.failure("cannot open file 'it' ");
        }
        EXPECT_EQ(error->file(), failing.target);
        EXPECT_EQ(error->reason(), failing.reason);
        // The blank at the end of the message given to failure is dropped before the colon and the
        // reason are added.
        EXPECT_EQ(error->what(), "cannot open file 'it': " + std::string(failing.reason));
        EXPECT_EQ(error->code(), Exit::FileOrMemory);
        EXPECT_EQ(fileText("result"), "earlier");
        EXPECT_TRUE(std::filesystem::is_directory("folder"));
        EXPECT_FALSE(std::filesystem::exists(std::string(failing.target) + ".tmp"));
    }
}

} // namespace
} // namespace juvor
