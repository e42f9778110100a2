/*
 * Checks the control file by writing a model out, reading it back and comparing either the text or
 * the values. writeControl leaves its text in control.new, which has to be renamed to control
 * before readInputs finds it, whereas writeControlMin writes control itself. The tests work in a
 * ScratchFolder of their own, so the fixed file names do not clash, and messages are looked up in
 * the log boogie.
 */
#include "core/input/control_writer.h"

#include "core/base/format.h"

#include "tests/core/input/input_files.h"

namespace juvor {
namespace {

// The rename replaces the control file the model came from, so a later fileText("control") sees
// the written text. A koordina must already lie in the folder, since readInputs reads the grid as
// well.
Model writtenAndReadBack(const Model& model)
{
    writeControl(model);
    std::filesystem::rename("control.new", "control");
    return readInputs();
}

// The data sets are compared byte for byte, so the input must keep the writer's order, remarks,
// number formats and trailing blanks. Six decimals are usual, but 1.25e-05 would shrink to
// 0.000013 and 1e-08 to zero, so such values stand in exponent form.
TEST(ControlWriter, AFileWithEveryWrittenDataSetIsReproduced)
{
    const std::string title = "T   side intake                                            title field\n";
    const std::string dataSets = "F 1 D\n"
                                 "F 2 WISB                       run choice\n"
                                 "F 4 0.700000 40 0.001000    morphology data\n"
                                 "F 6 0.020000 1.400000 0.200000\n"
                                 "F 7 BP        run options\n"
                                 "F 8 0.250000\nF 9 2.000000\nF 10 S   sediment formula\n"
                                 "F 11 2.500000 0.030000\nF 12 0.500000\n"
                                 "F 16 0.010000   roughness in meters\n"
                                 "F 17 3.000000 time step in seconds\n"
                                 "F 21 -0.500000 rhiechow relaxation\n"
                                 "F 23 0.100000 0.200000 accellerated deposition\n"
                                 "F 25 0.400000 3.000000 0.600000 0.700000 2\n"
                                 "F 26 0.500000\nF 27 1\nF 30 1 5 2 0 1 6\n"
                                 "G 1 9 5 4 2    grid and array sizes\n"
                                 "G 3 0.000000 10.000000 30.000000 100.000000  vertical grid distribution\n"
                                 "G 6 9 3 5 0.500000 1e-08\n"
                                 "G 7 0 -2 3 5 2 4 2 1 0.300000 0.600000 -0.800000 5.000000\n"
                                 "G 8 2 3 4 5 2 3 0.100000 0.200000 0.300000\n"
                                 "G 12 1 0.001000 0.002000\nG 13 2 3 4 5 6 2 3\n"
                                 "P 2 1.500000 2.500000 3.500000 -4.000000 5.000000\nP 3 5 4 3 2 \n"
                                 "S 1 0.000300 0.040000\nS 2 1.25e-05 0.000140\nI 1 0.200000\nI 2 0.300000\n"
                                 "W 1 60.000000 0.300000 0.500000\nW 2 3 1 4 9\nW 3 2 6 2 8 -3\n"
                                 "W 4 1 -1 6 2 5 3 4\nW 6 7 3\nW 7 1 8 4 2.000000 0.500000\n"
                                 "K 1 3000 200\nK 2 1 1\n"
                                 "K 3 0.100000 0.200000 0.300000 0.400000 0.500000 0.600000 \n"
                                 "K 4 1 2 3 4 5 6 \nK 5 0 0 0 1 0 0 \nK 6 1 1 0 0 0 1 \nK 9 N\nK 10 N\n";
    const ScratchFolder folder;
    putFile("koordina", Channel{}.koordina());
    putFile("control", title + dataSets);
    writeControl(readInputs());
    const std::string written = fileText("control.new");
    EXPECT_TRUE(written.starts_with("T   side intake   "));
    // The title line is left out here, as only its beginning is compared above.
    EXPECT_EQ(written.substr(written.find('\n') + 1), dataSets);
}

// W 5 gives two pairs, 55.5 for section 3 and 45 for section 7. The loop then adds a W 6 and a W 7
// per mark, with long decimals that must come back unrounded for the settings to compare equal.
TEST(ControlWriter, BedSamplesAndManningValuesOutlastAFullTableOfGridMarks)
{
    const ScratchFolder folder;
    std::string dataSets = "B 1 3 5 2 3\nW 5 2 3 55.5 7 45\nN 1 1 0.25\nN 1 2 0.75\n";
    for (int mark = 0; mark < int(kMostGridMarks); ++mark)
        dataSets +=
            format("W 6 %d 3\nW 7 1 %d 4 0.123456789012345 0.98765432109876\n", mark % 9 + 1, mark % 9);
    Channel{.lnumber = 2, .dataSets = dataSets}.writeInputs();
    const Model model = readInputs();
    ASSERT_EQ(model.sections.ManArray(3), 55.5);

    const Model back = writtenAndReadBack(model);
    // This measures the writer's output, because the rename has already replaced the input. The
    // bound shows that the text really became long.
    EXPECT_GT(fileText("control").size(), 11000U);
    EXPECT_TRUE(back.settings == model.settings);
    EXPECT_TRUE(std::ranges::equal(back.sections.ManArray.values(), model.sections.ManArray.values()));
    EXPECT_TRUE(
        std::ranges::equal(back.sediment.intBedSediment.values(), model.sediment.intBedSediment.values()));
    EXPECT_EQ(back.sediment.bedgrain[2](4, 3), 0.75);
    EXPECT_FALSE(holds(fileText("boogie"), "stopped"));
}

// A graph of 'f' is not written; the 'V' that was read goes out instead. A 'c' set afterwards does
// replace it, so the writer must tell the two kinds of letter apart.
TEST(ControlWriter, TheVariableReadIsKeptWhileAWindowShowsOneOfItsOwn)
{
    const ScratchFolder folder;
    Model model = readChannelWith("P 4 V");
    model.display.graph = 'f'; // as the colour map and the bed window leave it
    EXPECT_EQ(writtenAndReadBack(model).display.graph, 'V');
    EXPECT_TRUE(holds(fileText("control"), "P 4 V\n"));

    model.display.graph = 'c';
    EXPECT_EQ(writtenAndReadBack(model).display.graph, 'c');
}

// Limits are applied to the text alone, as the model is const to the writer: 50.0 becomes 10.0, 49
// sweeps become 20 and a density of 0.5 becomes 1.0. The time step 3e-7 must survive, though six
// decimals would make it zero.
TEST(ControlWriter, ValuesThatTheFileCannotHoldAreWrittenAsNearAsItAllows)
{
    const ScratchFolder folder;
    Model model = readChannelWith("");
    Settings& s = model.settings;
    s.Title = "\xc3\x98ra weir, thirty letters F 8 9";
    s.run = {};
    s.XksWall = 50.0;
    s.sweeps[kEquationPressure] = 49;
    s.density = 0.5;
    s.TimeStep = 3e-7;

    writeControl(model);
    EXPECT_TRUE(holds(fileText("boogie"), "K 4 cannot hold the value 49; it is written as 20\n"));
    // The value-initialised run must not put a zero byte into the text.
    EXPECT_EQ(fileText("control.new").find('\0'), std::string::npos);

    const Settings back = writtenAndReadBack(model).settings;
    // The first letter takes two bytes in UTF-8, and each comes back as a blank. Of "F 8 9" only
    // the F remains, so the title holds nothing that looks like data set F 8.
    EXPECT_EQ(back.Title, "  ra weir, thirty letters F  ");
    EXPECT_EQ(back.XksWall, 10.0);
    EXPECT_EQ(back.sweeps[kEquationPressure], 20);
    EXPECT_EQ(back.density, 1.0);
    EXPECT_EQ(back.TimeStep, 3e-7);
}

// With five levels, G 3 steps by 100 / 4 = 25 percent. W 1 carries the discharge and the level,
// and 2e-7 keeps its exponent form.
TEST(ControlWriter, TheFirstControlFileDescribesAnEvenlyLayeredChannel)
{
    const ScratchFolder folder;
    Model model{.settings = {.Title = "first", .discharge = 2e-7, .level = 1.0, .lnumber = 1},
                .grid = {9, 5, 5}};
    writeControlMin(model);
    EXPECT_EQ(fileText("control"),
              "Tfirst\t                         title field\n"
              "G 1 9 5 5 1     grid and array sizes\n"
              "G 3 0.000000 25.000000 50.000000 75.000000 100.000000      vertical grid distribution\n"
              "P 2 1.000000 1.000000 1.000000 0.000000 0.400000     view of the graphics windows\n"
              "W 1 50.000000 2e-07 1.000000\nW 2 3 1 4 9\nK 1 40000 60000\nK 2 0 1\n");

    putFile("koordina", Channel{}.koordina());
    kread(model);
    // Level 2 lies at 25 percent of a depth of 1.0.
    EXPECT_DOUBLE_EQ(model.grid.zval(9, 5, 2), 0.25);
    EXPECT_EQ(model.settings.Title, "first ");
}

// Option J has the grid reader fill in lines between the given ones, so the log must name it. D is
// not among the options and must not be mentioned.
TEST(ControlWriter, OptionsThatDoNotFitTheWrittenGridAreNamed)
{
    const ScratchFolder folder;
    writeControl(readChannelWith("F 7 BJ        "));
    EXPECT_TRUE(holds(fileText("boogie"), "keeps option J"));
    EXPECT_FALSE(holds(fileText("boogie"), "keeps option D"));
}

// A directory of the same name keeps the file from being opened. The exit code is the one for
// missing input, although the failure is in writing.
TEST(ControlWriter, AFileThatCannotBeWrittenEndsTheProgram)
{
    const ScratchFolder folder;
    const Model model = readChannelWith("");
    std::filesystem::create_directory("control.new");
    EXPECT_EQ(exitOf([&] { writeControl(model); }), Exit::MissingInput);
}

} // namespace
} // namespace juvor
