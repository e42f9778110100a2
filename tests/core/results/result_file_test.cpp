/*
 * Checks the result file in both directions: sprintflow writes the flow fields of a model, and
 * readres fills them from text and derives diffusivity and bed shear. The table kFields ties the
 * fields to the columns and drives the filling, the comparison and valuesAt. Failures are checked
 * by exit code together with what they leave untouched. The last test compares writeCellLines with
 * a plain loop in cell order.
 */
#include "core/results/result_file.h"

#include "core/base/loops.h"
#include "core/results/cell_lines.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace juvor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The order is that of the columns in a D record, u v w k e f1 f2 f3 p, so the expected lists
// below depend on it.
constexpr std::array kFields{&Flow::xvel,  &Flow::yvel,  &Flow::zvel,  &Flow::kinen, &Flow::epsilon,
                             &Flow::flow1, &Flow::flow2, &Flow::flow3, &Flow::Pres};

class ResultFile : public testing::Test {
protected:
    void read(std::string_view text)
    {
        putFile("result", text);
        readres(model);
    }

    std::vector<double> valuesAt(Cell cell) const
    {
        std::vector<double> values;
        for (const auto field : kFields)
            values.push_back((model.flow.*field)(cell));
        return values;
    }

    ScratchFolder folder;
    Model model = Channel{}.allocated();
};

TEST_F(ResultFile, HasItsHeaderAndColumnsInTheAgreedForm)
{
    model.iteration.Iter = 42;
    // Element 0 is not printed; the line of residuals starts with element 1.
    model.iteration.MaxResidual = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    model.settings.XksWall = 0.02;
    // Counts up in thirds from -1/3 to 7/3, so two swapped columns or a lost digit would show.
    for (double value = -1.0; const auto field : kFields)
        (model.flow.*field)(1, 1, 2) = value++ / 3.0;
    sprintflow(model);

    const std::string text = fileText("result");
    EXPECT_THAT(text, StartsWith("Results from JUVOR - flow, iter = 42\n"
                                 "Residuals: 0.100000 0.200000 0.300000 0.400000 0.500000 0.600000\n"
                                 "Roughness : 0.020000\n"
                                 "C 9 5 6\n"
                                 " i  j  k    u    v    w    k   e   f1   f2   f3   p\n"
                                 "D  1  1  1 0.0"));
    EXPECT_THAT(text,
                HasSubstr("\nD  1  1  2 -3.33333333e-01 0.00000000e+00 3.33333333e-01 6.66666667e-01 "
                          "1.00000000e+00 1.33333333e+00 1.66666667e+00 2.00000000e+00 2.33333333e+00\n"));
}

TEST_F(ResultFile, ReadsBackToNineDigitsAndDerivesDiffusivityAndBedShear)
{
    // Three different sizes, none of them the fixture's, would expose swapped indices. The reading
    // model gets the same sizes, because readres refuses a file of another grid.
    const Channel channel{.xnumber = 17, .ynumber = 8, .znumber = 7};
    Model written = channel.allocated();
    for (double phase = 0.0; const auto field : kFields)
        for (double& value : (written.flow.*field).values())
            value = std::exp(9.0 * std::sin(++phase));
    sprintflow(written);

    model = channel.allocated({.Schmidt = 0.5});
    readres(model);
    const Flow& flow = model.flow;
    forEachCellInOrder(model.grid.cellsAndGhosts(), [&](int i, int j, int k) {
        for (const auto field : kFields)
            ASSERT_NEAR((flow.*field)(i, j, k) / (written.flow.*field)(i, j, k), 1.0, 5e-9);
        // The diffusivity is 0.09 k^2 / (epsilon * Schmidt), and 0.09 / 0.5 = 0.18.
        ASSERT_NEAR(flow.diff(i, j, k) * flow.epsilon(i, j, k) / square(flow.kinen(i, j, k)), 0.18, 1e-12);
    });
    // The bed shear comes from the lowest layer, k = 2, as sqrt(0.09) * 1000 = 300 times the
    // kinetic energy, in the ghost cells too.
    EXPECT_EQ(flow.bedshear(18, 8), 300.0 * flow.kinen(18, 8, 2));
    EXPECT_TRUE(model.iteration.FlagInitialized);
    EXPECT_THAT(fileText("boogie"), Not(HasSubstr("Warning")));
}

TEST_F(ResultFile, EachKindOfRecordFillsItsOwnFields)
{
    // An A record has pressure as its fourth value and no fluxes, B has the fluxes but no
    // pressure, and E has the nine columns of D. The cells run from 1 to 10 in i, so 11 and 0 are
    // passed over, as is the last record with two values of nine.
    read("Comment\r\nA 2 2 2 1 2 3 4 5 6\r\nB 3 2 2 1 2 3 4 5 6 7 8\r\nE 4 2 2\n1 2 3 4 5 6 7 8 9\n"
         "D 11 2 2 1 2 3 4 5 6 7 8 9\nD 0 2 2 1 2 3 4 5 6 7 8 9\nS 2 1 7.5 S 2 2 7.5\nD 5 2 2 1 2");

    EXPECT_THAT(valuesAt({2, 2, 2}), ElementsAre(1, 2, 3, 5, 6, 0, 0, 0, 4));
    EXPECT_THAT(valuesAt({3, 2, 2}), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 0));
    EXPECT_THAT(valuesAt({4, 2, 2}), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(model.flow.xvel(11, 2, 2) + model.flow.xvel(0, 2, 2), 0.0);
    // No record gives a kinetic energy for cell (2, 1, 2), and the S value stays. Cell (2, 2, 2)
    // has k = 5 from its A record, and 300 * 5 = 1500 replaces the 7.5.
    EXPECT_EQ(model.flow.bedshear(2, 1), 7.5);
    EXPECT_EQ(model.flow.bedshear(2, 2), 1500.0);
    // There are 10 x 6 x 7 = 420 cells with the ghosts, and only the A, B and E records count.
    EXPECT_THAT(fileText("boogie"), HasSubstr("417 of 420 cells are missing"));
}

TEST_F(ResultFile, WarnsWhenTheReadingStopsBeforeTheEnd)
{
    // The limit on this grid is 20 * 9 * 5 * 7 = 6300 characters or records. After 6299 dots the
    // first A is the last one taken.
    read(std::string(20 * 9 * 5 * 7 - 1, '.') + "A 2 2 2 1 1 1 1 1 1 A 3 2 2 1 1 1 1 1 1");
    EXPECT_EQ(model.flow.xvel(2, 2, 2), 1.0);
    EXPECT_EQ(model.flow.xvel(3, 2, 2), 0.0);
    EXPECT_THAT(fileText("boogie"), HasSubstr("result, line 1: the reading stopped"));
}

TEST_F(ResultFile, AMissingOrUnfitFileEndsTheProgram)
{
    EXPECT_EQ(exitOf([&] { readres(model); }), Exit::FileOrMemory);
    // The fifth value of an A record is k, and the square of 1e200 is beyond the range of a
    // double.
    EXPECT_EQ(exitOf([&] { read("A 2 2 2 0 0 0 0 1e200 1"); }), Exit::Arithmetic);
    // The C record names 7 levels where the grid has 6, which ends the reading before the cell
    // behind it is stored.
    EXPECT_EQ(exitOf([&] { read("C 9 5 7\nA 2 2 2 1 1 1 1 1 1"); }), Exit::WrongFile);
    EXPECT_EQ(model.flow.xvel(2, 2, 2), 0.0);
    EXPECT_FALSE(model.iteration.FlagInitialized);
}

TEST_F(ResultFile, AFailedWriteEndsTheProgramAndSparesTheEarlierFile)
{
    std::filesystem::create_directory("result");
    EXPECT_EQ(exitOf([&] { sprintflow(model); }), Exit::FileOrMemory);
    std::filesystem::remove("result");

    putFile("result", "earlier");
    // The bad value is in the last inner cell, so most lines come before it, and "result" must
    // still keep its earlier content.
    model.flow.Pres(9, 5, 6) = std::numeric_limits<double>::infinity();
    EXPECT_EQ(exitOf([&] { sprintflow(model); }), Exit::Arithmetic);
    EXPECT_EQ(fileText("result"), "earlier");
}

TEST(CellLines, KeepTheirOrderOnAGridThatThreadsShare)
{
    const ScratchFolder folder;
    // The box has 43 x 25 x 25 = 26875 cells, so there is plenty for threads to share.
    const Box box{{1, 43}, {1, 25}, {2, 26}};
    const auto appendLine = [](std::string& text, int i, int j, int k) {
        appendFormat(text, "%d %d %d\n", i, j, k);
    };
    OutputFile file("lines");
    writeCellLines(file, box, appendLine);
    ASSERT_TRUE(file.commit());

    std::string expected;
    forEachCellInOrder(box, [&](int i, int j, int k) { appendLine(expected, i, j, k); });
    // Compares inside EXPECT_TRUE, so that a failure does not print both long texts.
    EXPECT_TRUE(fileText("lines") == expected);
}

} // namespace
} // namespace juvor
