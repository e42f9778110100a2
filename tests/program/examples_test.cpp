/*
 * Runs the examples that have no folder in tests/cases and expects convergence without a warning.
 * Each gets a scratch folder, and its name is added to the messages of any failure.
 */
#include "core/results/verify_file.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace juvor {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;

void expectCleanRun(const std::filesystem::path& example)
{
    SCOPED_TRACE(example);
    const ScratchFolder scratch;
    copyInputs(example);
    const ProgramRun run = runProgram();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_THAT(fileText("boogie"), HasSubstr("Solution converged"));
    EXPECT_THAT(fileText("boogie"), Not(HasSubstr("Warning")));
    // Not every example brings a "verify" file; where there is one, it must be readable and hold
    // something.
    if (std::filesystem::exists("verify")) {
        EXPECT_THAT(ReadVerify(), Optional(Not(IsEmpty())));
    }
}

TEST(Examples, ThoseThatAreNoRegressionCaseConvergeWithoutAWarning)
{
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sourcePath("examples"))) {
        const std::filesystem::path name = entry.path().filename();
        if (entry.is_directory() && !exists(sourcePath("tests/cases" / name))) {
            expectCleanRun("examples" / name);
            ++examples;
        }
    }
    // Guards against a loop that found no example to run and so checked nothing.
    EXPECT_GT(examples, 0);
}

} // namespace
} // namespace juvor
