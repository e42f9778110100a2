#include "tests/fuzz/targets.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor::fuzz {
namespace {

namespace fs = std::filesystem;

/// The name of a file says how it ends: "refused_..." with an error that names the cause, "absurd_..." with a
/// floating-point fault, and any other with a result.
void expectEnding(const Target& target, const fs::path& file)
{
    SCOPED_TRACE(file);
    const std::string name = file.filename();
    const std::string ending = tryInput(target, fileText(file));
    if (name.starts_with("refused_"))
        EXPECT_THAT(ending, testing::AllOf(testing::Ne(""), testing::Not(testing::StartsWith("8:"))));
    else if (name.starts_with("absurd_"))
        EXPECT_THAT(ending, testing::StartsWith("8:"));
    else
        EXPECT_EQ(ending, "");
}

TEST(Corpus, EveryInputEndsInAResultOrAClearError)
{
    for (const Target& target : targets())
        for (const fs::directory_entry& entry :
             fs::directory_iterator(sourcePath("tests/fuzz/corpus") / target.file))
            expectEnding(target, entry);
}

} // namespace
} // namespace juvor::fuzz
