/*
 * Writes one large file and reads it back in pieces, checking that a piece starts at a record,
 * knows its line and loses no text.
 */
#include "core/base/input_pieces.h"

#include "core/base/format.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace juvor {
namespace {

TEST(InputPieces, AddUpToTheFileAndNeverSplitARecord)
{
    const ScratchFolder folder;
    std::string text;
    // Record 9000 carries 200,000 blanks, so a piece must also hold a record far longer than its
    // neighbours.
    for (int n = 0; n < 20'000; ++n)
        text += format("D %d\n 1.5\n 2.5\n", n) + std::string(n == 9000 ? 200'000 : 0, ' ') + "\n";
    putFile("LARGE", text);

    InputPieces file = InputPieces::open("large", [](char c) { return c == 'D'; }).value();
    std::string joined;
    int pieces = 0;
    for (; std::optional<Scanner> piece = file.next(); ++pieces) {
        EXPECT_TRUE(piece->rest().starts_with('D'));
        // Compared before `joined` grows, because the line number counts the line ends of the
        // earlier pieces.
        EXPECT_EQ(piece->place(), format("LARGE, line %d", std::ranges::count(joined, '\n') + 1));
        joined += piece->rest();
    }
    EXPECT_GT(pieces, 2);
    EXPECT_TRUE(joined == text);
}

} // namespace
} // namespace juvor
