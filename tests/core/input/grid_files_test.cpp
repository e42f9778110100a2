/*
 * Checks how the grid is read from koordina or xcyc and how writekoor writes it to koordina.new.
 * Most tests build a file from a sloping bed whose coordinates are known for any node, read it
 * through readInputs and compare the whole grid with the formula. The others damage the text in
 * one place and look at the exit code, the error text or the warnings in boogie. A Channel
 * supplies the matching control file, which must agree with koordina on the grid size.
 */
#include "core/input/grid_files.h"

#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "tests/core/input/input_files.h"

namespace juvor {
namespace {

/// Linear in both indices, so that the mean of two lines is the line between them.
Vector3 skewedBed(int i, int j)
{
    // Node (3, 2) gives (3.5, 2.5, -0.875). The values are multiples of 1/8, so six decimals hold
    // them exactly. From node (1, 1) on z is at most -0.375, which keeps the bed below the tops
    // used here.
    return {i + 0.25 * j, 2.0 * j - 0.5 * i, -0.125 * i - 0.25 * j};
}

// A roof, if given, becomes a sixth value on the line, which the conduit case needs.
std::string nodeLine(Column index, Vector3 bed, std::string_view roof = "")
{
    return format("%d %d %f %f %f %s\n", index.i, index.j, bed.x, bed.y, bed.z, roof);
}

// Both files are replaced on each call, so one folder can serve several readings.
Model readWithGrid(const Channel& channel, const std::string& koordina)
{
    putFile("control", channel.control());
    putFile("koordina", koordina);
    return readInputs();
}

// Levels are spread evenly from the bed at k = 1 to top at k = znumber. With a bed of -1, a top of
// 3 and six levels, k = 2 lies at -1 + 4 / 5 = -0.2. Only the position as a whole has a tolerance;
// x and y must match exactly at each level.
void expectSkewedGrid(const Grid& grid, double top)
{
    forEachCellInOrder(grid.nodes(), [&](int i, int j, int k) {
        Vector3 expected = skewedBed(i, j);
        expected.z += (top - expected.z) * (k - 1) / (grid.znumber - 1);
        EXPECT_LT(length(grid.node({i, j}, k) - expected), 1e-12) << i << ' ' << j << ' ' << k;
        EXPECT_EQ(std::pair(grid.Xc(i, j, k), grid.Yc(i, j, k)), std::pair(expected.x, expected.y));
    });
}

TEST(GridFiles, StrayAndUnreadableLinesAreSkippedUntilTheEndMark)
{
    const ScratchFolder folder;
    const Channel channel{.bedNode = skewedBed};
    const Model model = readWithGrid(channel, "0 1 9 9 9\n1 7 9 9 9\n1 1 nan 9 9\nnodes:\n" +
                                                  channel.koordina() + "500\n1 1 9 9 9\n");
    expectSkewedGrid(model.grid, channel.level);
    EXPECT_TRUE(holds(fileText("boogie"), "Warning: koordina, line 3 cannot be read"));
}

TEST(GridFiles, ANodeMaySpanLinesButTakesNoValueFromTheNextNode)
{
    const ScratchFolder folder;
    const Channel channel{.bedNode = skewedBed};
    std::string koordina = channel.koordina();
    // Offset 4 is the blank after "2 3", so the indices end one line and the coordinates start the
    // next. The four numbers of "4 2 9 9", by contrast, must not borrow their missing z from the
    // node that follows.
    koordina[koordina.find("\n2 3 ") + 4] = '\n';
    expectSkewedGrid(readWithGrid(channel, "\n4 2 9 9\n" + koordina).grid, channel.level);
    EXPECT_TRUE(holds(fileText("boogie"), "Warning: koordina, line 2 cannot be read"));
}

TEST(GridFiles, ANodeGivenAgainWithOtherValuesIsNamedAndTheLaterValuesHold)
{
    const ScratchFolder folder;
    const Channel channel{.bedNode = skewedBed};
    const std::string again = nodeLine({3, 2}, skewedBed(3, 2));
    const Model model = readWithGrid(channel, channel.koordina() + again + "3 2 9 9 -1\n" + again);
    expectSkewedGrid(model.grid, channel.level);
    const std::string log = fileText("boogie");
    EXPECT_TRUE(holds(log, "Warning: koordina, line 47 gives node 3 2 again, with other values"));
    EXPECT_TRUE(holds(log, "Warning: koordina, line 48 gives node 3 2 again"));
    EXPECT_FALSE(holds(log, "line 46 gives"));

    // The control file is still in place, so replacing koordina is enough. Now the differing line
    // comes last and its x of 9 stays.
    putFile("koordina", channel.koordina() + "3 2 9 9 -1\n");
    EXPECT_EQ(readInputs().grid.xval(3, 2), 9.0);
}

TEST(GridFiles, ANumberWithACommaIsRefusedWithItsLine)
{
    const ScratchFolder folder;
    const Channel channel;
    std::string koordina = channel.koordina();
    koordina.insert(koordina.find(".", koordina.find("\n3 2 ")), ",5");
    const std::optional<FatalError> error = fatalErrorOf([&] { readWithGrid(channel, koordina); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), Exit::Refused);
    EXPECT_TRUE(holds(error->what(), "koordina, line 12: Input error in koordina\n\"2,5."));
}

// The file also has nodes with i = 500, so a 500 that begins a node line must not be taken for the
// end mark.
TEST(GridFiles, AGridMayHaveMoreThan500CrossSections)
{
    const ScratchFolder folder;
    const Channel channel{.xnumber = 510, .ynumber = 4, .znumber = 4};
    EXPECT_EQ(readWithGrid(channel, channel.koordina()).grid.xval(510, 4), channel.length);
}

TEST(GridFiles, AHighBedRaisesTheWaterLevelForAllLaterLines)
{
    const ScratchFolder folder;
    const Channel channel{.bedNode = [](int i, int j) {
        return Vector3{1.0 * i, 1.0 * j, i == 4 ? 0.495 : 0};
    }};
    const Grid grid = readWithGrid(channel, channel.koordina()).grid;
    EXPECT_DOUBLE_EQ(grid.zval(3, 5, 6), 0.5);
    EXPECT_DOUBLE_EQ(grid.zval(9, 5, 6), 0.505);
}

TEST(GridFiles, EverySecondLineIsFilledInAndTheLastOfAnEvenNumberMustBeGiven)
{
    const auto crossSection = [](int fileLine, int gridLine) {
        std::string lines;
        for (int j = 1; j <= 3; ++j)
            lines += nodeLine({fileLine, j}, skewedBed(gridLine, 2 * j - 1));
        return lines;
    };
    std::string koordina;
    for (int i = 1; i <= 5; ++i)
        koordina += crossSection(i, 2 * i - 1);

    const ScratchFolder folder;
    Channel channel{.dataSets = "F 7 DJ      "};
    expectSkewedGrid(readWithGrid(channel, koordina).grid, channel.level);
    channel.xnumber = 10;
    expectSkewedGrid(readWithGrid(channel, koordina + crossSection(10, 10)).grid, channel.level);
    EXPECT_EQ(exitOf([&] { readWithGrid(channel, koordina); }), Exit::BadGrid);
}

// A file of every second line would number i only up to 5 and j up to 3. The first index beyond
// that, i = 6 or j = 4, shows that the lines are given in full, and the option is then reported
// instead of applied.
TEST(GridFiles, AFileOfEveryLineIsReadWholeWhateverOptionsDAndJSay)
{
    const ScratchFolder folder;
    struct Case {
        const char* options;
        bool alongI, alongJ;
    };
    for (const auto& [options, alongI, alongJ] :
         {Case{"D", true, false}, Case{"J", false, true}, Case{"JD", true, true}}) {
        const Channel channel{.dataSets = format("F 7 %-8s", options), .bedNode = skewedBed};
        expectSkewedGrid(readWithGrid(channel, channel.koordina()).grid, channel.level);
        const std::string log = fileText("boogie");
        EXPECT_EQ(bool(holds(log, "line i = 6, which option D of F 7 fills in")), alongI) << options;
        EXPECT_EQ(bool(holds(log, "line j = 4, which option J of F 7 fills in")), alongJ) << options;
    }

    // Nor is such a file squeezed when it lacks a node; the given lines are refined only in the other
    // direction.
    const Channel channel{.dataSets = "F 7 DJ      ", .bedNode = skewedBed};
    std::string onlyOddJ;
    forEachColumnInOrder({{1, 9}, {1, 3}}, [&](int i, int j) {
        onlyOddJ += nodeLine({i, j}, skewedBed(i, 2 * j - 1));
    });
    expectSkewedGrid(readWithGrid(channel, onlyOddJ).grid, channel.level);
    const std::string complete = channel.koordina();
    const std::string lacking =
        complete.substr(0, complete.find("\n7 2 ")) + complete.substr(complete.find("\n7 3 "));
    const std::optional<FatalError> error = fatalErrorOf([&] { readWithGrid(channel, lacking); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), Exit::BadGrid);
    EXPECT_TRUE(holds(error->what(), "node (7, 2)"));
}

// The file has 44 + 2 = 46 node lines, more than the 45 needed, yet node (9, 5) is absent. The
// count must therefore take in distinct nodes inside the grid only.
TEST(GridFiles, NeitherARepeatedNorAnOuterNodeMakesUpForAMissingOne)
{
    const ScratchFolder folder;
    const Channel channel;
    const std::string complete = channel.koordina();
    const std::string koordina = complete.substr(0, complete.rfind("9 5 ")) + "1 1 0 0 0\n10 6 0 0 0\n";
    const std::optional<FatalError> error = fatalErrorOf([&] { readWithGrid(channel, koordina); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), Exit::BadGrid);
    EXPECT_TRUE(holds(error->what(), "node (9, 5)"));
    EXPECT_TRUE(
        holds(fileText("boogie"), "read 44 coordinates in koordina file\nNecessary coordinates: 45\n"));
}

// With K 2 0 0 the top comes from the roof of 3 in the sixth column instead of the water level, so
// writekoor has to write that column too.
TEST(GridFiles, TheWrittenGridReadsBackForAChannelAndForAConduit)
{
    for (const bool closed : {false, true}) {
        const ScratchFolder folder;
        const Channel channel{.dataSets = closed ? "K 2 0 0" : ""};
        std::string koordina;
        forEachColumnInOrder({{1, 9}, {1, 5}}, [&](int i, int j) {
            koordina += nodeLine({i, j}, skewedBed(i, j), closed ? "3" : "");
        });
        const Model model = readWithGrid(channel, koordina);
        writekoor(model.grid, model.settings);
        expectSkewedGrid(readWithGrid(channel, fileText("koordina.new")).grid, closed ? 3.0 : channel.level);
    }
}

TEST(GridFiles, AGridThatCannotBeWrittenNamesTheFileAndTheReason)
{
    const ScratchFolder folder;
    const Model model = readChannelWith("");
    std::filesystem::create_directory("koordina.new");
    const std::optional<WriteError> error =
        fatalErrorOf<WriteError>([&] { writekoor(model.grid, model.settings); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file(), "koordina.new");
    // This is the wording of the Linux system error for opening a directory to write.
    EXPECT_EQ(error->reason(), "Is a directory");
}

// Each block holds 9 * 5 * 6 = 270 values, x first, then y, then z, and the file stops one short
// at 808 until the last number is added. As each value is its own position, the results show the
// order: k runs fastest, a step in j skips 6 and a step in i skips 30. So Yc(1, 2, 1) is 270 + 6
// and zval(2, 1, 1) is 540 + 30.
TEST(GridFiles, OptionXTakesThreeCompleteBlocksOfCoordinates)
{
    const ScratchFolder folder;
    const auto read = [] { return readChannelWith("F 7 X       "); };
    EXPECT_EQ(exitOf(read), Exit::FileOrMemory);

    std::string values;
    for (int n = 0; n < 3 * 270 - 1; ++n)
        appendFormat(values, "%d\n", n);
    putFile("xcyc", values);
    EXPECT_EQ(exitOf(read), Exit::BadGrid);

    putFile("xcyc", values + "809");
    const Grid grid = read().grid;
    EXPECT_EQ(std::tuple(grid.Xc(1, 1, 2), grid.Yc(1, 2, 1), grid.zval(2, 1, 1)),
              std::tuple(1.0, 276.0, 570.0));
}

} // namespace
} // namespace juvor
