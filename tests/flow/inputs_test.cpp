/*
 * Runs the water solver on small channels whose input is out of range, incomplete, contradictory
 * or plainly faulty, and checks what reaches the log, the model and the exit status. A test passes
 * control records to started(), after writing any side files with putFile, because started()
 * already reads them. Most tests then call WaterSolve, some of them twice on one model to show
 * what carries over between runs. The log is read back from boogie as text, so the wording and the
 * rounded numbers of the messages are part of what is fixed here.
 */
#include "flow/water_solve.h"
#include "tests/flow/solved.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// The fixture holds nothing but the folder. GoogleTest builds a new fixture for every test, so the
// folder is there before the test body writes its first file and goes after its last check.
class FlowInputs : public testing::Test {
    ScratchFolder folder_;
};

// A rejected record must not end the reading: each file has a faulty record first, a good one
// behind a long run of blanks, and an incomplete one at the very end.
TEST_F(FlowInputs, RoughnessAndInflowFilesAreReadToTheirEnd)
{
    const std::string padding(50'000, ' ');
    putFile("BEDROUGH", "B 1 3 9.0 outside\nBad line\n" + padding + "B 5 3 0.05\nB 5 4\n");
    putFile("innflow", "E 3 99 9 9 9\n" + padding + "E 3 2 1.5 0.25 0\nE 3 3 2.0 0.5\n");
    const Model model = started({.dataSets = "F 16 0.01"});
    const std::string log = fileText("boogie");
    EXPECT_THAT(log, HasSubstr("Warning: BEDROUGH, line 1: B 1 3: the column lies outside the grid"));
    EXPECT_THAT(log,
                HasSubstr("Warning: BEDROUGH, line 4: B 5 4 has no roughness, and the column keeps its own"));
    EXPECT_THAT(log, HasSubstr("Warning: innflow, line 1: E 3 99: the inflow cell lies outside the grid"));
    EXPECT_THAT(log, HasSubstr("Warning: innflow, line 3: E 3 3 has not all three velocities"));
    // The incomplete record E 3 3 gives 2.0 for the first velocity. A value below 1.0 shows that
    // none of it was taken over.
    EXPECT_LT(model.flow.xvel(1, 3, 3), 1.0);
    EXPECT_EQ(model.walls.Xks(5, 3), 0.05);
    // B 5 4 has no value, so the column keeps the 0.01 of F 16, whereas B 5 3 replaces it by 0.05.
    EXPECT_EQ(model.walls.Xks(5, 4), 0.01);
    EXPECT_EQ(model.flow.xvel(1, 3, 2), 1.5);
    EXPECT_EQ(model.flow.yvel(1, 3, 2), 0.25);
    // The counts cover accepted records: one of the three B records and one of the three E
    // records.
    EXPECT_THAT(fileText("boogie"), HasSubstr("Have read 1 roughness points"));
    EXPECT_THAT(fileText("boogie"), HasSubstr("Have read 1 velocity data sets"));
}

// The roughnesses 1.4, 2.0 and 3.0 lie on both sides of the two limits. Two of them exceed 1.485 m
// and all three exceed 0.552 m, so a change of wall law must raise the count from 2 to 3.
TEST_F(FlowInputs, BedCellsTooThinForTheirRoughnessAreNamedWhenTheyChange)
{
    // The bed cells are 0.1 m high. The law of all walls needs 30 y / ks > e^0.01, so a roughness above
    // 1.485 m holds it; that of the nearest wall needs 30 y / ks > e, and holds from 0.552 m on.
    putFile("bedrough", "B 3 3 1.4\nB 4 3 2.0\nB 5 4 3.0\n");
    // Collects the warnings in the log so far, each cut at the end of its line. The search goes on
    // one character after the last hit, or it would find the same warning for ever.
    const auto warnings = [] {
        const std::string log = fileText("boogie");
        std::vector<std::string> lines;
        for (std::size_t at = log.find("Warning, the bed cell"); at != std::string::npos;
             at = log.find("Warning, the bed cell", at + 1))
            lines.push_back(log.substr(at, log.find('\n', at) - at));
        return lines;
    };
    Model model = started({.dataSets = "K 1 3 1000"});
    // The height named is the one that the roughest column needs. For ks = 3.0 m, y must be 3.0
    // e^0.01 / 30 = 0.101 m, and the cell is twice as high, 0.202 m.
    EXPECT_THAT(warnings(), testing::ElementsAre(AllOf(HasSubstr(" 2 columns "), HasSubstr(" as 0.01 "),
                                                       HasSubstr("Bed cells of 0.202 m"))));

    // The same bed cells under the same law must not be named again by the solve.
    EXPECT_FALSE(WaterSolve(model).failed());
    EXPECT_THAT(warnings(), testing::SizeIs(1));

    // Switching the law changes which cells are too thin, so a second warning is due. Here y = 3.0
    // e / 30 = 0.272 m, which makes a cell of 0.544 m.
    model.settings.FlagWallAll = 1;
    EXPECT_FALSE(WaterSolve(model).failed());
    ASSERT_THAT(warnings(), testing::SizeIs(2));
    EXPECT_THAT(warnings()[1], AllOf(HasSubstr(" 3 columns "), HasSubstr(" as 1 "), HasSubstr("of 0.544 m")));
}

// The roughness of 0.3 m is three times the height of the bed cell. It is cut to the cell height,
// and the part that the law of the wall cannot hold is described by levels and porosities.
TEST_F(FlowInputs, ARoughnessTallerThanTheBedCellBecomesAPorousLayer)
{
    // The file gives column (3,3) levels up to 0.03 m and porosities of its own. The checks below
    // expect neither, as the layer made from the roughness replaces them.
    putFile("POROSITY", "P 3 3 0 0.01 0.02 0.03 0 0.4 0.6 1\n");
    Model model = started({.dataSets = "F 7 P       \nF 16 0.3\nK 1 1 1000"});
    EXPECT_FALSE(WaterSolve(model).failed());
    EXPECT_NEAR(model.walls.Xks(3, 3), 0.1, 0.001);
    // The levels are 0, 0.33, 0.67 and 1 times the roughness of 0.3 m. They are compared with
    // DoubleEq, which forgives the rounding of such products.
    EXPECT_THAT(model.walls.LevPorosBed(3, 3),
                testing::Pointwise(testing::DoubleEq(), {0.0, 0.099, 0.201, 0.3}));
    EXPECT_THAT(model.walls.PorosityBed(3, 3), testing::ElementsAre(0.35, 0.5, 0.8, 1.0));
}

// The two runs differ in the record K 9 N alone. As the first three factors of K 3 are 1, the
// second run has to fall back on the method of the first, down to the last bit of the pressure.
TEST_F(FlowInputs, SimplecWithoutUnderRelaxationGivesWayToSimple)
{
    const std::string settings = "K 1 3 1000\nK 3 1 1 1 0.2 0.5 0.5\n";
    Model simple = started({.dataSets = settings});
    EXPECT_FALSE(WaterSolve(simple).failed());
    Model simplec = started({.dataSets = settings + "K 9 N"});
    EXPECT_FALSE(WaterSolve(simplec).failed());
    EXPECT_EQ(largestDifference(simple.grid, simple.flow.Pres, simplec.flow.Pres), 0.0);
    EXPECT_THAT(fileText("boogie"), HasSubstr("using SIMPLE"));
}

// Moving one node by 5 m, in a grid with cells 1 m long, carries it past its neighbours and folds
// the cells around it. The solver must report this as a failure it returns, so that the caller can
// mend the grid and go on with the same model.
TEST_F(FlowInputs, AFoldedGridEndsTheComputationButNotTheProgram)
{
    Model model = started({});
    model.grid.xval(4, 3) += 5.0;
    model.iteration.FlagGridChange = true;
    EXPECT_THAT(WaterSolve(model).failure, testing::Optional(HasSubstr("i=5 j=3")));
    // The second call fails as well, although the test does not set FlagGridChange again. A failed
    // solve must not leave the folded grid looking accepted.
    EXPECT_TRUE(WaterSolve(model).failed());

    // With the node back in place the same model must solve again, without the flag being set by
    // the caller. Two iterations are enough to show it.
    model.grid.xval(4, 3) -= 5.0;
    model.settings.iterGlobalMax = 2;
    EXPECT_FALSE(WaterSolve(model).failed());
}

// The cases stand just below and just above the limit of 0.225 s. The third repeats the long step
// without F 36 1, and then no warning is due.
TEST_F(FlowInputs, ATimeStepLongerThanASurfaceWaveTakesToCrossACellIsNamed)
{
    // Cells of 1 m by 0.5 m in 0.501 m of water at the inflow: a wave at sqrt(g h) = 2.22 m/s crosses one
    // in 0.225 s.
    const struct {
        const char* dataSets;
        bool warned;
    } cases[] = {
        {"F 33 0.2 1\nF 36 1", false},
        {"F 33 0.25 1\nF 36 1", true},
        {"F 33 0.25 1", false},
    };
    // The last case expects no warning right after a case that wrote one, so the test relies on
    // started() beginning a new log.
    for (const auto& [dataSets, warned] : cases) {
        SCOPED_TRACE(dataSets);
        Model model = started({.dataSets = "K 1 1 60000\n" + std::string(dataSets)});
        // Only the log matters here, so the outcome of the solve is dropped.
        std::ignore = WaterSolve(model);
        const std::string log = fileText("boogie");
        EXPECT_EQ(log.find("Warning: a surface wave") != std::string::npos, warned);
        if (warned) {
            EXPECT_THAT(log, HasSubstr("crosses cell (2,2), 0.5 m across in 0.501 m of water, in 0.225 s, "
                                       "and the time step of F 33 is 0.25 s\n"));
        }
    }
}

// The deepest cell is filled by a pier and has to be passed over. The step of 0.15 s lies between
// the 0.143 s of its neighbours and the 0.171 s of the cells that share one corner with the pit,
// so the neighbours are the ones to be named.
TEST_F(FlowInputs, ASurfaceWaveIsTimedOutsideThePiers)
{
    // A pit 1.5 m deep under the nodes of cell (5,3): there a wave would cross in 0.113 s, and in 0.143 s in
    // the cells that share two of its corners, (4,3) the first of them.
    Channel channel{.dataSets = "K 1 1 60000\nF 33 0.15 1\nF 36 1\nG 13 1 5 5 3 3 2 6"};
    // The channel is copied into the lambda before the assignment, so plain still has the bed
    // without the pit and its node() cannot come back to this function.
    channel.bedNode = [plain = channel](int i, int j) {
        const bool inPit = (i == 4 || i == 5) && (j == 2 || j == 3);
        return plain.node(i, j) - Vector3{0.0, 0.0, inPit ? 1.5 : 0.0};
    };
    Model model = started(channel);
    std::ignore = WaterSolve(model);
    EXPECT_THAT(fileText("boogie"),
                HasSubstr("crosses cell (4,3), 0.5 m across in 1.25 m of water, in 0.143 s"));
}

// The refusal must come before any work is done: the iteration count is still 0 afterwards.
TEST_F(FlowInputs, ThePressureBlockCorrectionIsRefusedUnderATransientSurface)
{
    Model model = started({.dataSets = "K 1 2 60000\nF 33 0.05 2\nF 36 1"});
    model.settings.blockcorr[kEquationPressure] = 1;
    EXPECT_THAT(WaterSolve(model).failure, testing::Optional(HasSubstr("fourth value of K 5")));
    EXPECT_EQ(model.iteration.Iter, 0);

    // Slot 4, the fourth value of K 5, is off while slots 1, 2, 3 and 5 are on. The other block
    // corrections stay allowed under a transient surface, and the refused model can still be
    // solved.
    model.settings.blockcorr = {0, 1, 1, 1, 0, 1, 0};
    EXPECT_FALSE(WaterSolve(model).failed());
}

// Equation 1 alone can use up the hundred lines with its 160 cells, which is why the closing
// message is looked for under that equation. Its count depends on the run and is matched as any
// number.
TEST_F(FlowInputs, TheLogListsTheFirstHundredLargeResidualsOfARunAndCountsTheRest)
{
    // With no threshold every cell that misses its equation is large: 160 cells in each of six equations.
    Model model = started({.dataSets = "F 38 0\nK 1 2 60000"});
    const auto listed = [] {
        const std::string log = fileText("boogie");
        long cells = 0;
        for (std::size_t at = log.find("Large residual for f("); at != std::string::npos;
             at = log.find("Large residual for f(", at + 1))
            ++cells;
        return cells;
    };
    EXPECT_FALSE(WaterSolve(model).failed());
    EXPECT_EQ(listed(), 100);
    EXPECT_THAT(fileText("boogie"),
                testing::ContainsRegex("Large residual for [0-9]+ more cells of equation 1, "
                                       "not listed: a run lists the first 100\n"));
    // The limit belongs to a run and not to the model: a second solve adds a hundred lines of its
    // own to the same log.
    EXPECT_FALSE(WaterSolve(model).failed());
    EXPECT_EQ(listed(), 200);
}

// The opening covers i 3 to 4 and k 2 to 6, which makes 2 x 5 = 10 faces. It is tried with the
// bank closed, half open and fully open.
TEST_F(FlowInputs, AnOpeningThatAWallClosesIsRefusedWithItsLineAndAHalfClosedOneIsNamed)
{
    const std::string bank = "G 7 0 2 3 4 2 6 0 0 0.1 0 0 0\nG 7 1 -1 2 5 2 6 0 0 0.1 0 0 0";
    // The refusal already comes from started(), before any solve.
    const std::optional<FatalError> error = fatalErrorOf([&] { started({.dataSets = bank}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), Exit::Refused);
    EXPECT_THAT(error->what(),
                HasSubstr("control, line 6: Input error for G 7 in control\nA wall closes all 10 "
                          "faces of G 7 number 1, the first beside cell 3 2 2: open them with W 4"));

    // Option C, as the opening alone brings the water in.
    Model halfOpen = started({.dataSets = "F 7 C        \nK 1 3 60000\nW 4 2 0 2 3 3 2 6\n" + bank});
    EXPECT_THAT(fileText("boogie"),
                HasSubstr("Warning: control, line 9: a wall closes 5 of the 10 faces of G 7 "
                          "number 1, the first beside cell 4 2 2, and its discharge goes "
                          "through the others"));
    // The closed half's share of the discharge must not be lost, which ends in an error of continuity.
    EXPECT_FALSE(WaterSolve(halfOpen).failed());
    // With both columns open nothing is left to warn of. This also needs the new log of this
    // start, as the one before held a warning.
    started({.dataSets = "W 4 2 0 2 3 4 2 6\n" + bank});
    EXPECT_THAT(fileText("boogie"), testing::Not(HasSubstr("Warning")));
}

// Every row gives one faulty input with the status and the text it must end with. The status tells
// a refused input from a bad grid, an arithmetic error or a file error.
TEST_F(FlowInputs, FaultyInputsEndWithTheirOwnTextAndStatus)
{
    // The first row lets 10 m3/s in and 10.001 out. A mismatch of one part in ten thousand is
    // already refused.
    const struct {
        const char* dataSets;
        const char* file;
        const char* content;
        Exit status;
        const char* text;
    } cases[] = {
        {"G 7 0 1 2 5 2 6 0 0 10 0 0 0\nG 7 1 -1 2 5 2 6 0 0 10.001 0 0 0", "", "", Exit::Refused,
         "Error in continuity, IO"},
        {"G 7 0 1 2 5 2 6 0 0 0 0 0 0", "", "", Exit::Refused, "Error residual not set"},
        {"G 7 0 1 2 5 2 6 2 0 1 0 1 0\nF 36 1", "", "", Exit::BadGrid, "No area across the flow direction"},
        {"G 8 2 9 2 5 2 6 -1 0 0", "", "", Exit::Refused, "zero flux out"},
        {"G 8 2 9 2 5 2 6 1e200 0 0", "", "", Exit::Arithmetic, "overflow in the assembly, equation 1"},
        {"", "bedrough", "B 2 2 0", Exit::Refused, "roughness must be positive"},
        {"", "bedrough", "B 2 2 0,05", Exit::Refused, "Input error in bedrough\n\"0,05\" is not a number"},
        {"", "innflow", "E 2 2 1 0 0;", Exit::Refused, "Input error in innflow\n\"0;\" is not a number"},
        {"F 7 P       ", "", "", Exit::WrongFile, "cannot open file 'POROSITY'"},
        {"F 7 P       ", "porosity", "P 2 2 0 0.2 0.1 0.3 0 0.5 0.8 1", Exit::FileOrMemory,
         "Error in levels of porosity, i,j,k=2 2 2"},
    };
    for (const auto& faulty : cases) {
        SCOPED_TRACE(faulty.text);
        // Each row gets a folder of its own, or the faulty bedrough of one row would still be
        // there for the next.
        const ScratchFolder own;
        putFile(faulty.file, faulty.content);
        // Building and solving both run inside exitOf, so the fault may end either of them. A
        // failure that WaterSolve merely returned would not count, as its result is dropped.
        EXPECT_EQ(exitOf([&] {
                      Model model = started({.dataSets = faulty.dataSets});
                      std::ignore = WaterSolve(model);
                  }),
                  faulty.status);
        EXPECT_THAT(fileText("boogie"), HasSubstr(faulty.text));
    }
}

} // namespace
} // namespace juvor
