#include "core/input/control_reader.h"

#include "tests/core/input/input_files.h"

namespace juvor {
namespace {

TEST(ControlReader, DataSetsMayShareLinesSpanLinesAndOverwriteEachOther)
{
    const ScratchFolder folder;
    // Words between data sets are skipped, values may continue on the next line behind a carriage
    // return, and of the two F 8 sets the later one wins with 0.25.
    const Model model = readChannelWith("F 4 0.7\r\n 40 1e-3 then F 8 0.5 and F 8 0.25\r\n"
                                        "F 17 2 F 33 1e-11 4 F 5 30 G 15 12 F 10 I K 9 N P 7 S 5 P 4 v\n"
                                        "G 10 2 3 2 4 2 5 1.5 G 11 3 4 2 2 2 7 0.5 1.25\n"
                                        "H 3 2 0.5 4 1 1.5 6 2 L 3 0.1 0.2 0.4 W 3 1 6 -3");
    const Settings& s = model.settings;
    EXPECT_EQ(std::tuple(s.relax_morph, s.iter_morph, s.conv_morph), std::tuple(0.7, 40, 1e-3));
    EXPECT_EQ(s.MaxBedChange, 0.25);
    EXPECT_EQ(std::tuple(s.TimeStep, s.TransInnerIter), std::tuple(1e-11, 4));
    // The sine of 30 degrees falls short of 0.5 by about 7.7e-9, because the angle is converted
    // with a pi of 3.1415926. The tolerance of 1e-11 is narrow enough to tell the two apart.
    EXPECT_NEAR(s.SinReposeAngle, 0.49999999226, 1e-11);
    EXPECT_EQ(std::tuple(s.SedimentFormula, s.simple, model.display.graph), std::tuple('I', 'N', 'v'));
    EXPECT_EQ(s.ADConvNo, 450);
    ASSERT_EQ(s.VolSource.size(), 2U);
    // G 10 and G 11 fill one list in the order of the file. G 10 gives no linearisation factor and
    // gets 2.0, while G 11 brings its own as the eighth value.
    EXPECT_EQ(std::tuple(s.VolSource[0].j2, s.VolSource[0].linfactor), std::tuple(4, 2.0));
    EXPECT_EQ(std::tuple(s.VolSource[1].coeff, s.VolSource[1].linfactor), std::tuple(0.5, 1.25));

    const BioData& classes = model.display.Bio[3];
    // After the count, H 3 holds triples of limit, colour and pattern. Entries are counted from 0,
    // so entry 1 is the second triple, 1.5 6 2.
    EXPECT_EQ(std::tuple(classes.count, classes.limit[1], classes.colour[1], classes.pattern[1]),
              std::tuple(2, 1.5, 6, 2));
    EXPECT_EQ(model.display.contourLevels, (std::vector{0.1, 0.2, 0.4}));
    EXPECT_EQ(model.display.MouseScale, 5.0);
    EXPECT_EQ(model.flow.bedshear(10, 6), -2.0);
}

TEST(ControlReader, BedSamplesAndManningValuesReachTheirColumnsWhereverTheyStand)
{
    const ScratchFolder folder;
    // The B sets stand before the N sets whose fractions they need, so fractions can be spread
    // over the bed only once the whole file is known. Sample 1 covers i = 3..4 and j = 2..3.
    // Column (4, 3) lies inside and gets its 0.75 of size 2, whereas (4, 4) and (9, 5) keep sample
    // 0.
    Channel{.lnumber = 2, .dataSets = "B 0 B 1 3 4 2 3 W 5 2 2 30 9 45\nN 1 1 0.25 N 1 2 0.75"}.writeInputs();
    const Model model = readInputs();
    const Sediment& sediment = model.sediment;
    EXPECT_EQ(sediment.bedgrain[2](4, 3), 0.75);
    EXPECT_EQ(sediment.intBedSediment(4, 3), 1);
    EXPECT_EQ(sediment.bedgrain[1](4, 4), 1.0);
    EXPECT_EQ(sediment.bedgrain[1](9, 5), 1.0);
    const Field1& manning = model.sections.ManArray;
    // W 5 replaces the value in the sections it lists, here 2 and 9. Section 3 keeps the 60 of W
    // 1.
    EXPECT_EQ(std::tuple(manning(2), manning(3), manning(9)), std::tuple(30.0, 60.0, 45.0));
}

TEST(ControlReader, KeysWithoutANumberAndUnknownNumbersAreIgnored)
{
    const ScratchFolder folder;
    const Model model =
        readChannelWith("S 1 0.001 0.1 Sand Bed Inflow Level Note Flow Grid High Keep Plot West\n"
                        "F 29 1 F 39 1 G 0 G 16 H 15 30 K 11 P 5 W 8 F 3 nan F 6 0.02 inf 7");
    const Settings& s = model.settings;
    EXPECT_EQ(s.gsize[1], 0.001);
    EXPECT_EQ(s.convergence, 1e-6);
    EXPECT_EQ(std::tuple(s.ConcFormCoeff, s.ConcFormTstar, s.ConcFormDstar), std::tuple(0.02, 1.5, 0.3));
}

TEST(ControlReader, TitleEndsAtItsLineEndOrAfter28Characters)
{
    const ScratchFolder folder;
    // The blanks behind T belong to the title, the carriage return does not, and one blank is
    // added at the end.
    EXPECT_EQ(readChannelWith("T  Big Sand 5\r\nF 8 0.5").settings.Title, "  Big Sand 5 ");
    // The title takes 28 characters, after which the same line is read on for data sets. That is
    // how F 8 is still found behind the b.
    const Model model = readChannelWith("T" + std::string(28, 'a') + "bF 8 0.5");
    EXPECT_EQ(model.settings.Title, std::string(28, 'a') + " ");
    EXPECT_EQ(model.settings.MaxBedChange, 0.5);
}

TEST(ControlReader, AShortOptionLineSwallowsTheNextDataSet)
{
    const ScratchFolder folder;
    const Settings padded = readChannelWith("F 7 BA     \nI 1 0.5").settings;
    EXPECT_TRUE(padded.FlagBedslopeCorrection && !padded.FlagDiffNonVert && !padded.FlagInflowDirection);
    EXPECT_EQ(padded.inflow[1], 0.5);
    EXPECT_FALSE(holds(fileText("boogie"), "Warning"));

    const Settings cutShort = readChannelWith("F 7 BA\nI 1 0.5").settings;
    EXPECT_TRUE(cutShort.FlagInflowDirection);
    EXPECT_EQ(cutShort.inflow[1], 0.0);
}

TEST(ControlReader, DataSetsThatAreNotReadAreNamedInTheLog)
{
    // Data sets B and W 5 are looked for in a separate search, which gives up on long text sooner
    // than the main reading: 10000 characters of filler stop the search, and 30000 stop the
    // reading. Data sets swallowed by the fixed fields of F 2, F 7 and T have warnings of their
    // own.
    const std::pair<std::string, const char*> cases[] = {
        {"F 2 W\nK 1 5 5", "line 6: F 2 takes 20 characters and swallows"},
        {"F 7 B\nI 1 0.5", "line 6: F 7 takes 8 characters and swallows"},
        {"F 7 B      \nB 0 0 0 0 0", "line 6: F 7 is too short and swallows a data set B"},
        {"T short\nW 5 1 2 30", "line 6: T is too short and swallows a data set W 5"},
        {std::string(10000, '.') + "B 99 0 0 0 0", "line 6: the search for B and W 5 data sets stopped"},
        {std::string(30000, '.') + "F 8 99", "line 6: the reading stopped"},
    };
    const ScratchFolder folder;
    for (const auto& [dataSets, warning] : cases) {
        readChannelWith(dataSets);
        EXPECT_TRUE(holds(fileText("boogie"), warning));
    }
    // Stopping early matters only if something is lost. Trailing blanks hold nothing, and behind
    // 10000 characters F 8 is still read, while the b of "bed" has no number and is no data set
    // that the search could miss.
    for (const std::string& unread : {std::string(30000, ' '), std::string(10000, '.') + " F 8 0.5 bed"}) {
        readChannelWith(unread);
        EXPECT_FALSE(holds(fileText("boogie"), "stopped"));
    }
}

TEST(ControlReader, ValuesAtTheEndsOfTheirRangesAreAccepted)
{
    const ScratchFolder folder;
    // Several of these values lie right at a limit: G 3 may end at 99.999995, while 99.9999 is
    // refused below, and G 5 may reach two cells beyond the grid, to 11, 7 and 8 for a grid of 9,
    // 5 and 6. W 2 may also repeat a section here, although the start of a run later refuses such
    // a list.
    EXPECT_NO_THROW(readChannelWith("F 12 5 F 16 0 F 17 1e-10 G 2 2 9 2 5 G 3 0 10 10 30 90 99.999995\n"
                                    "G 5 0 11 0 7 0 8 0.1 G 4 11 7 8 0.1 G 6 10 6 99 10 1e-10 G 9 9\n"
                                    "G 13 3 2 10 2 6 2 7 G 14 6 10 6 7 P 3 10 6 7 0 S 2 0 0 W 2 4 1 5 5 9\n"
                                    "W 3 2 8 6 1 -2 G 7 1 12 2 5 2 6 2 1 0.1 0.6 0.8 5 W 4 3 -1 6 1 9 1 5\n"
                                    "W 6 0 5 W 7 3 9 0 1 1 G 8 1 900 0 900 6 900 0 0 1"));
}

TEST(ControlReader, ATransientSurfaceTakesTheBlockCorrectionOfAllButThePressure)
{
    const ScratchFolder folder;
    // The fourth value of K 5 is the pressure correction. Together with F 36 1 it is refused, so
    // the two are tried here one at a time.
    EXPECT_NO_THROW(readChannelWith("K 5 1 1 1 0 1 0 F 36 1"));
    EXPECT_NO_THROW(readChannelWith("K 5 0 0 0 1 0 0 F 36 0"));
}

TEST(ControlReader, ARunInTimeReadsTheSwitchesThatItDoesNotUse)
{
    const ScratchFolder folder;
    // F 37 stands behind the other switches in some cases and before them in others, so acceptance
    // must not depend on which is read first.
    for (const char* dataSets : {"F 30 0 3 0 0 0 0 F 37 1", "F 37 1 F 30 0 1 2 0 1 1", "F 23 0.1 0 F 37 1",
                                 "F 37 1 F 28 0 3 40 1 F 23 0.5 0.3"}) {
        SCOPED_TRACE(dataSets);
        EXPECT_NO_THROW(readChannelWith(dataSets));
    }
}

// A case of bad input with its expected outcome. logEnd has to match the end of the log, so it may
// leave out the beginning of a message but not its last characters. In the test of files without a
// usable grid, dataSets is the whole control file instead of an addition to the default channel.
struct Refusal {
    std::string dataSets;
    std::string logEnd;
    Exit code = Exit::Refused;
};

/// The default channel with the data sets behind its five lines is refused, naming the sixth line.
void expectRefused(const Refusal& refusal)
{
    SCOPED_TRACE(refusal.dataSets);
    // The error is caught as an object, so its text can be checked as well as its code. A failed
    // ASSERT leaves just this function, and the loop of the caller goes on with the next case,
    // which the trace above identifies.
    const std::optional<FatalError> error = fatalErrorOf([&] { readChannelWith(refusal.dataSets); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), refusal.code);
    EXPECT_TRUE(holds(error->what(), "control, line 6: "));
    EXPECT_TRUE(fileText("boogie").ends_with(refusal.logEnd)) << fileText("boogie");
}

/// The default channel with the data sets behind its five lines is read, and the log warns.
void expectWarned(const std::string& dataSets, const std::string& warning)
{
    SCOPED_TRACE(dataSets);
    // The model itself is of no interest here, but the read has to succeed: an exception from it
    // would fail the test before the log is looked at.
    std::ignore = readChannelWith(dataSets);
    EXPECT_TRUE(holds(fileText("boogie"), "Warning: control, line 6: " + warning));
}

TEST(ControlReader, ARefusalLogsItsMessageAndNamesTheLine)
{
    const std::string slabsUnderSurface =
        "A transient free surface (F 36 1) leaves the pressure correction no fixed level, "
        "and its block correction diverges at every time step: give 0 as the fourth value of K 5\n";
    const std::string full = " in control\nData sets must not exceed ";
    const std::string smaller = "\nG 1 9 4 6 1";
    // Builds the second part of a refusal, which quotes the whole token up to the next white
    // space. Reading "1,5" as 1 and going on with 5 would shift the values behind it without
    // notice.
    const auto notANumber = [](std::string_view text) {
        return format("\n\"%s\" is not a number: a number ends at white space or at the end of the line\n",
                      text);
    };
    // The repeated sets run one past the room for them, such as a twentieth G 7 where 19 fit. G 10
    // and G 11 share their room, so ten of each already overflow it, and the message names G 11,
    // which comes twentieth. The last case enlarges the grid instead: with 5 columns the block of
    // W 3 takes host cells 6..9 of 9, with 6 columns it would need a tenth.
    const Refusal refusals[] = {
        {"F 10 X", "Error for F 10 in control"},
        {"F 12 0", "Error for F 12 in control"},
        {"F 16 none", "Error for F 16 in control"},
        {"F 17 1e-11", "Error for F 17 in control"},
        {"F 30 1 2 7 0 0 0", "Error for F 30 in control"},
        {"G 1 9 5 3 1", "Input error for G 1 in control"},
        {"G 1 9 5 6 11", "Input error for G 1 in control"},
        {"G 2 3 2 2 2", "Input error for G 2 in control"},
        {"G 3 0 30 10 50 70 100", "Input error for G 3 in control"},
        {"G 3 0 10 30 50 70 99.9999", "Input error for G 3 in control"},
        {"G 1 9 5 2000000000 1 G 3 0 1", "Input error for G 3 in control"},
        {"G 4 12 2 2 0.1", "Input error for G 4 in control"},
        {"G 5 -1 2 2 2 2 2 0.1", "G 5 in control\nWrong first indexes"},
        {"G 5 2 2 2 2 2 9 0.1", "G 5 in control\nWrong second indexes"},
        {"G 5 2 2 3 2 2 2 0.1", "G 5 in control\nWrong match beween indexes"},
        {"G 6 2 7 7 1 1", "Input error for G 6 in control\n"},
        {repeated("G 7 0 1 2 5 2 6 0 0 1 ", 20), "G 7" + full + "19\n"},
        {"G 7 2 1 2 5 2 6 0 0 1 0 0 0", "Input error for G 7 in control\nError = -10\n", Exit::BadGrid},
        {repeated("G 8 2 2 2 2 2 2 0 0 0 ", 20), "Increase array for G 8 and recompile\n", Exit::Unusable},
        {"G 9 10", "Error for G 9 in control"},
        {"G 10 2 11 2 2 2 2 1", "Input error for G 10 in control"},
        {repeated("G 10 2 2 2 2 2 2 1 G 11 2 2 2 2 2 2 1 1 ", 10), "G 11" + full + "19\n"},
        {"G 12 10 0.5", "Input error for G 12, first parameter, in control"},
        {"G 12 1 1.5", "Input error for G 12, concentration, in control"},
        {"G 13 4 2 2 2 2 2 2", "Input error for G 13 in control"},
        {"G 13 1 900 3 2 3 2 3", "Input error for G 13 in control"},
        {"G 14 7 2 2 2", "Input error for G 14 in control"},
        {repeated("G 14 1 2 2 2 ", 30), "G 14" + full + "29\n"},
        {"H 14 25", "Input error for H 14 in control\nData points must not exceed 20\n"},
        {"H 3 2 0 1 1 1 17 1", "Input error for H 3 in control\n"},
        {"I 2 0.5", "Input error for I in control"},
        {"K 4 1 1 1 21 1 1", "Input error for K 4 in control"},
        {"K 5 0 0 0 1 0 0 F 36 1", "Error for K 5 in control\n" + slabsUnderSurface},
        {"F 36 1 K 5 1 1 1 1 1 1", "Error for K 5 in control\n" + slabsUnderSurface},
        {"L 21", "Input error for L in control\n"},
        {"N 20 1 0.5", "Input error for N in control"},
        {"N 0 1 0.5", "Sum of fractions = 5.000000e-01\n", Exit::MissingInput},
        {"S 3 0.001 0.1", "Input error for S in control"},
        {"S 2 0.001 0.1", "Input error for S in control\nSize 2 lies beyond the 1 sizes of G 1, and no S "
                          "gives a diameter to size 1\n"},
        {"S 1 0.001 -0.1", "Input error for S in control"},
        {"W 1 50 0 1", "Input error for W 1 in control"},
        {"W 2 3 1 5 4", "Input error for W 2 in control"},
        {"W 2 -3 1 5 9", "Input error for W 2 in control"},
        {"W 2 300" + repeated(" 1", 300), "Input error for W 2 in control"},
        {"W 3 10", "Input error for W 3 in control"},
        {"W 3 1 9 2", "Input error for W 3 in control"},
        {"W 3 1 6 1", "Input error for W 3 in control"},
        {"W 3 1 6 -7", "Input error for W 3 in control"},
        {repeated("W 4 1 1 2 2 2 2 2 ", 30), "W 4 in control\nMWallNo = 30, too large\n"},
        {"W 4 4 1 2 2 2 2 2", "W 4 in control\nMWall(1).dir = 4\n"},
        {"W 4 1 2 2 2 2 2 2", "W 4 in control\nMWall(1).posneg = 2\n"},
        {"W 4 1 1 2 3 2 2 2", "W 4 in control\nA-MWall(1)\n"},
        {"W 4 2 1 6 2 2 2 2", "W 4 in control\nA-MWall(1).node = 6\n"},
        {"W 4 3 1 2 2 2 2 6", "W 4 in control\nB-MWall(1)\n"},
        {"W 5 1 10 50", "Input error for W 5 in control, wrong integer index"},
        {"W 5 1 3 181", "W 5 in control, i=3\nManning's factor outside allowable range\n"},
        {repeated("W 6 2 2 ", 200), "Error, too many W 6 data sets\n"},
        {"W 7 0 2 2 1 1 W 7 4 2 2 1 1", "W 7 in control, data set no: 2\n"},
        {"B 3 2 5 1 4", "Input error for B in control"},
        {"K 1 -1 60000", "Input error for K 1 in control"},
        {"K 9 y", "Input error for K 9 in control\nK 9 takes Y or N, not 'y'\n"},
        {"K 10 1", "Input error for K 10 in control\nK 10 takes Y or N, not '1'\n"},
        {"F 2 w                   ",
         "Error for F 2 in control\nThe run string \"w\" holds none of the letters that "
         "run: B, I, M, R, S, V, W and X\n"},
        {"F 4 0.5 -5 0.01", "Error for F 4 in control"},
        {"F 4 0.5 50 -0.01", "Error for F 4 in control"},
        {"I 0 0.5", "Input error for I in control"},
        {"G 4 2 2 2 1.5", "Input error for G 4 in control\nA concentration lies outside 0 to 1\n"},
        {"G 5 2 2 2 2 2 2 -0.1", "G 5 in control\nA concentration lies outside 0 to 1\n"},
        {"G 8 2 3 4 3 2 3 0 0 1", "Input error for G 8 in control\nA first index lies above the last\n"},
        {"G 8 2 3 2 3 7 9 0 0 1", "Input error for G 8 in control\nThe box holds no cell of the grid\n"},
        {"G 10 3 2 2 2 2 2 1", "Input error for G 10 in control\nA first index lies above the last\n"},
        {"G 13 1 2 3 2 3 5 4", "Input error for G 13 in control\nA first index lies above the last\n"},
        {"K 1 1,5 60000", "Input error for K 1 in control" + notANumber("1,5")},
        {"W 1 60 0.5 1,5", "Input error for W 1 in control" + notANumber("1,5")},
        {"S 1 1,5 0.014", "Input error for S in control" + notANumber("1,5")},
        {"G 8 2 3 2 3 2 3 0 0 1,5", "Input error for G 8 in control" + notANumber("1,5")},
        {"F 4 0.5 2.5 0.01", "Error for F 4 in control" + notANumber("2.5")},
        {"G 9 3;", "Error for G 9 in control" + notANumber("3;")},
        {"K 1,5 40", "Input error for K in control" + notANumber("1,5")},
        {"N 0 1 1.0e", "Input error for N in control" + notANumber("1.0e")},
        {"W 5 1 3 4O", "Input error for W 5 in control" + notANumber("4O")},
        {"B 1 2 3 2 3a", "Input error for B in control" + notANumber("3a")},
        {"G 2 2 2 2 5" + smaller, "Input error for G 2 in control"},
        {"G 4 2 7 2 0.1" + smaller, "Input error for G 4 in control"},
        {"G 13 1 2 2 2 6 2 2" + smaller, "Input error for G 13 in control"},
        {"P 3 2 6 2 1" + smaller, "Input error for P 3 in control"},
        {"W 4 1 1 2 2 5 2 2" + smaller, "B-MWall(1)\n"},
        {"W 6 2 5" + smaller, "W 6 in control, data set no: 1\n"},
        {"W 3 1 6 6\nG 1 9 6 6 1", "Input error for W 3 in control"},
    };
    const ScratchFolder folder;
    for (const Refusal& refusal : refusals)
        expectRefused(refusal);
}

TEST(ControlReader, ARecordOfAPlaceOrASizeNeedsAllItsValues)
{
    // The number in the message counts the values of the record and includes a leading count or
    // index. In W 5 2 3 40 4 the values are the count 2, section 3 with 40 and section 4, so value
    // 5 is missing. How many G 7 needs depends on its seventh value: with 0 nine are enough, with
    // 2 the three unit components must follow.
    const Refusal records[] = {
        {"G 7 0 1 2 5 2 6 0 0 x 1",
         "G 7 in control\nValue 9, discharge, is missing: \"x\" is not a number\n"},
        {"G 7 0 1 2 5 2 6 2 0 1 0.6 0.8", "G 7 in control\nValue 12, unit3, is missing\n"},
        {"G 8 2 3 2 3 2 3 0 0", "G 8 in control\nValue 9, w, is missing\n"},
        {"G 9", "G 9 in control\nValue 1, the cross-section, is missing\n"},
        {"W 1 60 0.5", "W 1 in control\nValue 3, the level, is missing\n"},
        {"G 10 2 3 2 3 2", "G 10 in control\nValue 6, k2, is missing\n"},
        {"G 11 2 3 2 3 2 3 1", "G 11 in control\nValue 8, the linearisation factor, is missing\n"},
        {"G 12 1", "G 12 in control\nValue 2, the concentration of size 1, is missing\n"},
        {"G 13 1 2 3 2 3 2 pier", "G 13 in control\nValue 7, k2, is missing: \"pier\" is not a number\n"},
        {"G 14 1 2 2", "G 14 in control\nValue 4, k, is missing\n"},
        {"G 4 2 2 2", "G 4 in control\nValue 4, the concentration of size 1, is missing\n"},
        {"G 5 2 3 2 3 2", "G 5 in control\nValue 6, k2, is missing\n"},
        {"W 2 abc 1 5 9", "W 2 in control\nValue 1, the count, is missing: \"abc\" is not a number\n"},
        {"W 2 3 1 5", "W 2 in control\nValue 4, cross-section 3, is missing\n"},
        {"W 3 1 6", "W 3 in control\nValue 3, the host cell of block 1, is missing\n"},
        {"W 4 3 1 3 2 5 2", "W 4 in control\nValue 7, b2, is missing\n"},
        {"W 5 2 3 40 4", "W 5 in control\nValue 5, the M of cross-section 4, is missing\n"},
        {"W 6 2", "W 6 in control\nValue 2, j, is missing\n"},
        {"W 7 0 2 2 1", "W 7 in control\nValue 5, decay, is missing\n"},
        {"B 1 2 3 2", "B in control\nValue 5, j2, is missing\n"},
        {"S 1 0.001", "S in control\nValue 3, fall velocity, is missing\n"},
        {"I 1", "I in control\nValue 2, the load, is missing\n"},
        {"N 0 1", "N in control\nValue 3, fraction, is missing\n"},
    };
    const ScratchFolder folder;
    for (const Refusal& record : records)
        expectRefused(record);
    // B 0 is the whole bed, with or without its box; S, I and N without their first number are text.
    EXPECT_NO_THROW(readChannelWith("B 0\nSand, Inflow and Note are words"));
}

TEST(ControlReader, AnUnreadableValueWithNumbersBehindItIsNamedWithTheValuesThatKeepTheirDefaults)
{
    // Unlike the records above, these sets may end early and leave the rest at its default. A
    // token that is no number ends the set too, and the warning is given because numbers follow
    // that look as if they should count. In the first case value 1 is read, and values 2 to 6 are
    // not.
    const std::pair<std::string, std::string> warned[] = {
        {"K 5 0 abc 0 1 0 0", "K 5: \"abc\" is not a number, so values 2 to 6 keep their defaults"},
        {"K 6 1 1 1 1 1 - 1", "K 6: \"-\" is not a number, so value 6 keeps its default"},
        {"K 3\n0.7 0.7 0.7 , 0.2 0.5 0.5",
         "K 3: \",\" is not a number, so values 4 to 6 keep their defaults"},
    };
    const ScratchFolder folder;
    for (const auto& [dataSets, warning] : warned) {
        expectWarned(dataSets, warning + ", though numbers follow\n");
        // The input files of the case are still in the folder and are read a second time. Pressure
        // is value 4, so the 1 behind "abc" must not have reached it. In the other two cases the
        // default 0 is confirmed.
        EXPECT_EQ(readInputs().settings.blockcorr[kEquationPressure], 0);
    }
    // No number is lost in these cases: what follows is a word, a bracketed note or the start of
    // another data set, whose numbers are its own.
    for (const std::string silent :
         {"K 1 100 iterations", "K 5 0 1\nF 8 0.5", "K 3 0.7 G 9 3", "K 4 1 1 [note 1]"}) {
        readChannelWith(silent);
        EXPECT_FALSE(holds(fileText("boogie"), "Warning")) << silent;
    }
}

TEST(ControlReader, AGrainOrAFractionOfASizeBeyondThoseOfG1IsNamedAsUnused)
{
    const ScratchFolder folder;
    // The order of the two S sets does not matter. What makes this a warning is that size 1 gets
    // its diameter; S 2 alone is among the refusals above.
    expectWarned("S 2 0.001 0.1 S 1 0.002 0.2", "S 2 lies beyond the 1 sizes of G 1, and is not used\n");
    expectWarned("N 0 2 0.3", "N gives a fraction of size 2, beyond the 1 sizes of G 1, which is not used\n");
    readChannelWith("S 1 0.002 0.2 N 0 1 1");
    EXPECT_FALSE(holds(fileText("boogie"), "Warning"));
}

TEST(ControlReader, LettersThatDoNothingAreNamedButACommentBehindThemIsNot)
{
    // The letters end at the first blank, and what stands behind them in the field is taken as a
    // comment. In "WxSx   flow" the x is therefore reported once, and "flow" is not.
    const std::pair<std::string, std::string> warned[] = {
        {"F 2 WxSx   flow        ", "F 2 does not know the letters \"x\" of \"WxSx\", which do nothing\n"},
        {"F 7 BQ!    ", "F 7 does not know the letters \"Q!\" of \"BQ!\", which do nothing\n"},
        {"P 4 q", "P 4 does not know the variable 'q'\n"},
    };
    const ScratchFolder folder;
    for (const auto& [dataSets, warning] : warned)
        expectWarned(dataSets, warning);
    const Settings settings =
        readChannelWith("F 2 WIS   not M        \nF 7 BA  no X   \nK 9 N K 10 Y P 4 b").settings;
    EXPECT_FALSE(holds(fileText("boogie"), "Warning"));
    EXPECT_EQ(std::tuple(settings.simple, settings.lcray), std::tuple('N', 'Y'));
    // F 2 fills 20 characters, but the run letters are the first ten of them, counted from the
    // blank behind the number. The M of the comment lies beyond these.
    EXPECT_EQ(settings.runLetters(), " WIS   not");
}

TEST(ControlReader, AFileThatDescribesNoUsableGridSaysWhatIsWrong)
{
    const std::string levels = " G 3 0 10 30 100";
    // Most cases lack something or contradict themselves: the repeated G 1 asks for 5 levels where
    // G 3 gives 4, and a count of 0 sizes makes the sum of the fractions 0. The last case is
    // complete, so the reader gets as far as the next file, koordina.
    const Refusal refusals[] = {
        {"W 2 2 1 4" + levels, "G 1 in control\nThe grid sizes are missing\n"},
        {"G 1 4 4 4 1", "G 3 in control: missing, or no depth over 4 levels\n"},
        {"G 1 4 4 4 1" + levels + " G 1 4 4 5 1", "no depth over 5 levels\n"},
        {"G 1 4 4 4 0" + levels, "Sum of fractions = 0.000000e+00\n", Exit::MissingInput},
        {"G 1 4 4 120 1 G 3" + repeated(" 100", 120), "increase zdistrib array\n", Exit::Unusable},
        {"G 1 9999999999 9999999999 4 1 G 14 1 2 2 2" + levels, "enough memory", Exit::FileOrMemory},
        {"G 1 4 4 4 1" + levels, "Error, cannot open file 'koordina'\n", Exit::MissingInput},
    };
    const ScratchFolder folder;
    // This check needs the folder still empty, so it stands before the loop that writes the files.
    // Those are named CONTROL in capitals, which the reader accepts when there is no control.
    EXPECT_EQ(exitOf(readInputs), Exit::MissingInput);
    EXPECT_EQ(fileText("boogie"), "Error, cannot open file 'control'\n");
    for (const Refusal& refusal : refusals) {
        putFile("CONTROL", refusal.dataSets);
        EXPECT_EQ(exitOf(readInputs), refusal.code) << refusal.dataSets;
        EXPECT_TRUE(fileText("boogie").ends_with(refusal.logEnd)) << fileText("boogie");
    }
}

TEST(ControlReader, EveryFaultOfEveryBoundaryRecordIsLogged)
{
    // Ten faulty G 7 records stand in one file, and each must appear in the log under its own
    // number, so the reader may end the program only after it has gone through them all. Each
    // entry holds the first eight values of a record and the start of its message. Side 12 with
    // one block gives 12 - 1 = 11, above 10, whereas side 11 passes this check and fails at its
    // index a2.
    const std::pair<const char*, const char*> records[] = {
        {"0 0 2 5 2 6 0 0", "side have to range from -3 to +3, but not zero\nside: 0\n"},
        {"0 5 2 5 2 6 0 0", "side can never range from 4 to 10\nside: 5\n"},
        {"0 12 2 5 2 6 0 0", "side minus number of Multi-Blocks can not exceed 10\nside: 12 MBNo: 1\n"},
        {"0 11 2 6 2 6 0 0", "a2(6) larger than ynumber(5)\na2, b2: 6, 6\n"},
        {"0 -1 2 5 2 7 0 0", "b2(7) larger than znumber(6)\na2, b2: 5, 7\n"},
        {"0 -2 2 9 2 7 0 0", "b2 (7) larger than znumber (6) \na2, b2: 9, 7\n"},
        {"0 3 2 9 2 6 0 0", "b2(6) larger than ynumber(5)\na2, b2: 9, 6\n"},
        {"0 1 2 5 1 6 0 0", "a1 and b1 have to b greater than 1\na1, b1: 2, 1\n"},
        {"0 1 5 2 2 6 0 2", "a2 have to be greater than a1\nError in G 7: for wall no: 9\nupdate must be"},
        {"0 1 2 5 2 6 2 0", "Incorrect components for paralell equal 2\nIncorrect Unit = 5.000000e-01\n"},
    };
    // The shared ending supplies the discharge and the unit components 0.5, 0.5 and 2. For the
    // last record the log shows 0.25 + 0.25 = 0.5 in place of 1; the third component does not
    // enter that sum.
    std::string dataSets;
    for (const auto& [record, fault] : records)
        dataSets += std::string("G 7 ") + record + " 1 0.5 0.5 2\n";
    const ScratchFolder folder;
    // W 3 stands behind the G 7 records, yet its one block is already counted in the message for
    // side 12. The records are thus checked after the whole file has been read.
    EXPECT_EQ(exitOf([&] { readChannelWith(dataSets + "W 3 1 6 2"); }), Exit::BadGrid);
    for (int number = 0; const auto& [record, fault] : records)
        EXPECT_TRUE(holds(fileText("boogie"), "for wall no: " + std::to_string(++number) + "\n" + fault));
}

} // namespace
} // namespace juvor
