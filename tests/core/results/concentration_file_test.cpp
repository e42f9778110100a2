/*
 * Checks the text form of the concentrations by writing them with writeConRes, feeding text to
 * readConRes and comparing cell by cell. The writer produces "conres" but the reader takes
 * "conres.pre", so a round trip has to copy the text from one name to the other, which the
 * fixture's read does. The remaining tests feed damaged text and check what reaches the arrays,
 * the status message and the log "boogie".
 */
#include "core/results/concentration_file.h"

#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "core/base/status.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

const std::string kHeader = "Concentrations in volume fractions.\n i, j, k, concentration(size):\n\n";

class ConcentrationFile : public testing::Test {
protected:
    bool read(std::string_view text)
    {
        putFile("conres.pre", text);
        return readConRes(model.grid, model.sediment);
    }

    ScratchFolder folder;
    Model model = Channel{.xnumber = 31, .ynumber = 11, .lnumber = 2}.allocated();
    // A reference into model, so it must be declared after it; it shows what a read has just
    // stored.
    std::vector<Field3>& conc = model.sediment.conc;
};

TEST_F(ConcentrationFile, ReadsBackEveryWaterCellToSevenDigits)
{
    Sediment written = model.sediment;
    // The values swing between about 1.2e-10 and 8.1e-3, so the exponent is tested as well as the
    // digits.
    for (double phase = 0.0; Field3 & field : written.conc)
        for (double& value : field.values())
            value = 1e-6 * std::exp(9.0 * std::sin(++phase));
    for (int size = 0; size <= 2; ++size)
        written.conc[size](1, 1, 2) = 0.25 * size;
    writeConRes(model.grid, written);
    EXPECT_THAT(fileText("conres"),
                StartsWith(kHeader + "1 1 2 0.000000e+00 2.500000e-01 5.000000e-01 \n1 1 3 "));

    ASSERT_TRUE(read(fileText("conres")));
    forEachCellInOrder(model.grid.cellsAndGhosts(), [&](int i, int j, int k) {
        for (int size = 0; size <= 2; ++size) {
            // Layers outside cells() are not in the file. Their expected value 0 also makes the
            // tolerance 0, so they must be exactly zero.
            const double expected = model.grid.cells().k.contains(k) ? written.conc[size](i, j, k) : 0.0;
            ASSERT_NEAR(conc[size](i, j, k), expected, 5e-7 * expected);
        }
    });
}

TEST_F(ConcentrationFile, OneOfAnotherKindLeavesTheConcentrationsAlone)
{
    EXPECT_FALSE(readConRes(model.grid, model.sediment));
    // With lnumber = 2 a line carries three values, for sizes 0 to 2; the last two texts have two
    // and four, and are refused whole.
    for (const std::string& text : {std::string(), std::string("Concentrations in ppm.\n2 2 2 3 1 2\n"),
                                    kHeader + "2 2 2 1 1\n2 2 3 1 1\n", kHeader + "2 2 2 6 1 2 3\n"}) {
        setMessage("");
        EXPECT_FALSE(read(text)) << text;
        EXPECT_EQ(currentStatus().mc_message, "have not used 'conres.pre ' file ");
        EXPECT_EQ(std::ranges::max(conc[0].values()), 0.0);
    }
}

TEST_F(ConcentrationFile, AStrayOrCutLineCostsOnlyItself)
{
    // The header may differ in blanks and line ends. Lost are i = 33, past the ghost cell at 32, i
    // = -1, and the last line with one value of three.
    ASSERT_TRUE(read("Concentrations  in volume fractions.\r\ni, j, k, concentration(size):\r\n"
                     "33 2 2 3e-3 1e-3 2e-3\r\n-1 2 2 3 1 2\n4 3 2 0.75 0.25 0.5 \r\n\r\n5 3 2 3.1"));
    EXPECT_EQ(conc[2](4, 3, 2), 0.5);
    EXPECT_EQ(conc[0](33, 2, 2) + conc[0](5, 3, 2), 0.0);
    EXPECT_THAT(fileText("boogie"), HasSubstr("3 lines of 'conres.pre'"));
}

TEST_F(ConcentrationFile, AFailedWriteNamesTheFileAndTheReason)
{
    std::filesystem::create_directory("conres");
    const std::optional<WriteError> error =
        fatalErrorOf<WriteError>([&] { writeConRes(model.grid, model.sediment); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), Exit::FileOrMemory);
    EXPECT_EQ(error->file(), "conres");
    EXPECT_EQ(error->reason(), "Is a directory");
}

} // namespace
} // namespace juvor
