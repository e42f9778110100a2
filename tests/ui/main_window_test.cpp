/*
 * Runs the whole windowed program in a scratch folder and works its main window, dialogs and
 * monitor as a user would. launch starts the program on a thread of the workspace; the test then
 * chooses commands, waits for windows, flags or monitor text, and looks at the files and the
 * model. Two things coordinate the tests with the running program: the busy flags, which show that
 * work is under way, and workspace.computation, which is held while a run string or computation is
 * active. Model values are read and changed through withModel while the program runs.
 */
#include "core/base/status.h"
#include "core/input/control_reader.h"
#include "tests/support/channel.h"
#include "tests/support/desktop.h"
#include "tests/support/program.h"
#include "tests/support/scratch_folder.h"
#include "ui/main_menu.h"
#include "ui/main_window.h"
#include "ui/run_string.h"
#include "ui/windowed.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using std::filesystem::exists;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using enum MainCommand;

// The tests find windows by these titles, so they must match the captions letter by letter,
// including spelling and the spaces at either end.
const std::string kMain = "JUVOR 1.3";
const std::string kMonitor = " Results monitor ";
const std::string kColourMap = " ColorMap Graphics ";
const std::string kInformation = "Information message";
const std::string kError = "Error message";
const std::string kWaterflow = "Parameters for water flow calculaton";
const std::string kBlocked = "The model you are trying to start is currently blocked by another process";

const std::string kSand = "S 1 0.0002 0.02\nI 1 0.05\n";
/// Time steps so short that the flow does not settle.
const std::string kEndless = "F 33 1e-6 1\nK 1 2000000000 2000000000\n";

// Members are destroyed in reverse order, the workspace before the desktop, and the destructor
// body runs before both. It closes the windows first so that the program's threads can end. flags
// refers into the workspace and therefore has to be declared after it.
class MainWindow : public testing::Test {
protected:
    ~MainWindow() override { desktop.closeAll(); }

    // Starts on whatever the folder holds, possibly nothing, and returns at once. The overload
    // with a channel, also reached by launch({}), writes the input files first and waits until
    // model and main window exist.
    void launch()
    {
        workspace.threads.start([this] { runWindows(workspace); });
    }

    void launch(const Channel& channel)
    {
        channel.writeInputs();
        launch();
        waitForModel();
    }

    void waitForModel()
    {
        // The flag can be set before the main window is there, so both are awaited, in this order.
        waitUntil([&] { return flags.gFlagInit.load(); }, "the model exists");
        desktop.waitFor(kMain); // or a short test would end before there is a window to close
    }

    void choose(MainCommand command) { desktop.choose(kMain, static_cast<int>(command)); }

    /// Chooses a command and waits until the window has handled it and its work is done.
    void complete(MainCommand command, const BusyFlag& flag = kNoFlag)
    {
        choose(command);
        // Settling comes before the look at the flag: right after choosing, the command may not
        // have raised it yet, and a clear flag would be taken for finished work.
        desktop.settle(kMain);
        waitUntilClear(flag);
    }

    static void waitUntilClear(const BusyFlag& flag)
    {
        waitUntil([&] { return !flag; }, "the work has ended");
    }

    long iteration()
    {
        return workspace.withModel([](const Model& model) { return model.iteration.Iter; });
    }

    void waitForMoreIterations()
    {
        // The starting count is taken once, when the capture is initialised. The wait ends when at
        // least three more iterations have been counted.
        waitUntil([&, first = iteration()] { return iteration() > first + 2; }, "the flow iterates");
    }

    void waitForMonitor(int item, const std::string& text)
    {
        waitUntil([&] { return desktop.text(kMonitor, item).find(text) != std::string::npos; },
                  "the monitor shows '" + text + "'");
    }

    // Stands for commands without a flag of their own. It is constant and clear, so a wait on it
    // returns at once.
    static inline const BusyFlag kNoFlag;

    ScratchFolder folder;
    Desktop desktop;
    Workspace workspace;
    BusyFlags& flags = workspace.flags;
};

TEST_F(MainWindow, EmptyFolderLeadsThroughBothDialogsToAModel)
{
    launch();
    desktop.acknowledge("Control file not found");
    // This press does not end the dialog, and neither does Escape in the next one: both are typed
    // into afterwards.
    desktop.press("Main parameters", 2);
    desktop.type("Main parameters", 4002, "Øvre Sandtrap Inlet, Stage II");
    desktop.type("Main parameters", 4003, "6");
    desktop.pressReturn("Main parameters");
    desktop.acknowledge("Koordina and geodata files not found");
    desktop.pressEscape("Geometry input");
    EXPECT_THAT(desktop.spoiltLabels("Geometry input"), IsEmpty());
    EXPECT_EQ(desktop.text("Geometry input", 5203), " 10.0 ");
    // One length below and one above the accepted range of 5e-5 to 1e9. After each message the
    // dialog is still open and takes the next entry.
    for (const char* length : {"1e-7", "1e308"}) {
        desktop.type("Geometry input", 5203, length);
        desktop.pressReturn("Geometry input");
        EXPECT_EQ(desktop.acknowledge(kError), std::string("Channel length (meters): ") + length +
                                                   " is out of range.\nIt takes a number from 5e-5 to 1e9.");
    }
    desktop.type("Geometry input", 5203, "12.5");
    desktop.pressReturn("Geometry input");
    waitForModel();

    EXPECT_THAT(fileText("control"), HasSubstr("G 1 6 4 4 1"));
    EXPECT_THAT(fileText("koordina"), EndsWith("\n6 4 12.500000 5.000000 0.000000\n"));
}

TEST_F(MainWindow, SurveyWithAnExtentSizesTheDefaultGrid)
{
    putFile("control", Channel{}.control());
    // The two points span 8 m by 2 m, and the default grid starts at their lower corner, (100,
    // 50).
    putFile("geodata", "E 100 50 0\nE 108 52 0\n");
    launch();
    waitForModel();
    EXPECT_THAT(fileText("koordina"), StartsWith("1 1 100.000000 50.000000 "));
}

TEST_F(MainWindow, SurveyWithoutAnExtentLeadsToTheChannelDialog)
{
    putFile("control", Channel{}.control());
    // The points differ by 8 m in x but only by 1e-7 m in y, which counts as no extent.
    putFile("geodata", "E 100 50 0\nE 108 50.0000001 0\n");
    launch();
    EXPECT_THAT(desktop.acknowledge("Koordina file not found"),
                StartsWith("The points of 'geodata' span no area.\nA rectangular grid will be created."));
    // The file must not exist before the dialog has been confirmed.
    EXPECT_FALSE(exists("koordina"));
    desktop.pressReturn("Geometry input");
    waitForModel();
}

TEST_F(MainWindow, WithoutAModelCommandsAreRefusedOrIgnored)
{
    // Starts the main window alone, skipping the steps that read or create a model.
    workspace.threads.start([this] { runMainWindow(workspace); });
    for (const MainCommand command : {ReadResult, WriteResult, WriteExports, Flow, Sediment}) {
        choose(command);
        EXPECT_EQ(desktop.acknowledge(kInformation), kBlocked);
    }
    // These commands show no message and leave the folder empty; a message would hold up the
    // window and the wait in complete.
    for (const MainCommand command :
         {ReadControl, WriteControl, WriteKoordina, ReadConres, WriteConres, MakePorosity})
        complete(command);
    EXPECT_TRUE(std::filesystem::is_empty("."));

    choose(Help);
    EXPECT_THAT(desktop.acknowledge(kInformation), StartsWith("On-line help"));
}

TEST_F(MainWindow, BusyFlagsKeepConflictingWorkApart)
{
    launch({});
    // Pairs each command with the flags that must block it. They are raised by hand and one at a
    // time, so each is shown to block on its own, and cleared before the next one is tried.
    const std::vector<std::pair<MainCommand, std::vector<BusyFlag*>>> conflicts = {
        {Flow, {&flags.gFlagFlow, &flags.gFlagSedim, &flags.gFlagRead}},
        {Sediment, {&flags.gFlagFlow, &flags.gFlagSedim, &flags.gFlagRead}},
        {ReadResult, {&flags.gFlagRead, &flags.gFlagFlow}},
        {WriteResult, {&flags.gFlagWriteR, &flags.gFlagRead}},
        {WriteExports, {&flags.gFlagWriteX}}};
    for (const auto& [command, blockers] : conflicts)
        for (BusyFlag* blocker : blockers) {
            *blocker = true;
            choose(command);
            EXPECT_EQ(desktop.acknowledge(kInformation), kBlocked);
            *blocker = false;
        }
    EXPECT_FALSE(exists("result"));
}

TEST_F(MainWindow, EveryFileItemWritesOrReadsItsFile)
{
    launch({.dataSets = kSand});
    complete(Flow, flags.gFlagFlow);
    // The flow computation has already written this file. Removing it makes its later presence
    // prove that the menu command wrote it.
    std::filesystem::remove("result");
    complete(WriteControl);
    complete(WriteKoordina);
    complete(WriteResult, flags.gFlagWriteR);
    complete(WriteExports, flags.gFlagWriteX);
    // A recognisable value, which is cleared from memory after the write so that only the file can
    // bring it back.
    workspace.withModel([](Model& model) { model.sediment.conc[1](3, 3, 3) = 0.25; });
    complete(WriteConres);
    for (const char* name : {"control.new", "koordina.new", "result", "XCYC.LAS", "conres"})
        EXPECT_THAT(fileText(name), testing::Not(IsEmpty())) << name;

    const double velocity = workspace.withModel([](Model& model) {
        model.sediment.conc[1].fill(0.0);
        // Returns the computed velocity and clears it in one step.
        return std::exchange(model.flow.xvel(3, 3, 3), 0.0);
    });
    // The program writes conres but reads conres.pre, so the file needs its other name first.
    std::filesystem::rename("conres", "conres.pre");
    complete(ReadConres);
    complete(ReadResult, flags.gFlagRead);
    workspace.withModel([&](const Model& model) {
        // 0.25 survives the file exactly. The velocity is compared with a relative tolerance of
        // 1e-4, as the file keeps fewer digits than memory.
        EXPECT_EQ(model.sediment.conc[1](3, 3, 3), 0.25);
        EXPECT_NEAR(model.flow.xvel(3, 3, 3), velocity, 1e-4 * velocity);
    });
}

/// Every data set of "control" with a value other than its default; B and W 5 last.
const std::string kEveryDataSet =
    "T   every data set\n"
    "F 1 E\nF 3 2e-6\nF 4 0.7 40 0.001\nF 5 30\nF 6 0.02 1.4 0.2\nF 7 BIAZCE    \nF 8 0.25\nF 9 2\n"
    "F 10 E\nF 11 2.5 0.03\nF 12 0.5\nF 13 0.1\nF 14 0.2\nF 15 1\nF 16 0.0123456789\nF 17 3\n"
    "F 18 0.5\nF 19 1\nF 20 2\nF 21 0.9\nF 22 0.4 3\nF 23 0.1 0.2\nF 24 1\nF 25 0.45 3 0.6 0.7 2\n"
    "F 26 0.5\nF 27 1\nF 28 0 3 40 2.5\nF 30 1 5 2 3 4 6\nF 31 0.7 0.6\nF 32 5\nF 33 0.5 3\n"
    "F 34 0.01\nF 35 0.3\nF 36 1\nF 37 1\nF 38 1000\n"
    "G 2 3 4 2 3\nG 5 3 4 2 3 2 4 0.001 0.002\nG 6 9 3 5 0.5 1e-8\n"
    "G 7 0 1 2 5 2 6 0 0 0.5 1 0 0\nG 7 1 -1 2 5 2 6 0 1 0.5 1 0 0\nG 8 2 3 2 5 2 6 0.1 0.2 0\nG 9 4\n"
    "G 10 5 6 2 3 2 4 0.3\nG 11 6 7 3 4 2 3 0.2 1.5\nG 12 1 0.001 0.002\nG 13 1 4 5 2 3 2 4\n"
    "G 14 1 3 3 3\nG 15 2\n"
    "H 3 2 0.1 1 2 0.5 3 4\nH 14 3 -1 3 2 0 1 2 1 4 2\nI 1 0.2\nI 2 0.3\n"
    "K 1 3000 200\nK 2 1 1\nK 3 0.7 0.7 0.7 0.3 0.6 0.6\nK 4 2 2 2 6 1 1\nK 5 1 0 0 0 1 0\n"
    "K 6 1 1 0 0 0 1\nK 7 1 0 0 0 0 1\nK 8 Y\nK 9 N\nK 10 N\nL 3 0.1 0.2 0.4\n"
    "N 0 1 0.6\nN 0 2 0.4\nN 1 1 1\nP 2 1.5 2.5 3.5 -4 5\nP 3 5 4 3 2\nP 4 v\nP 7 x\n"
    "S 1 0.0003 0.04\nS 2 1.25e-5 0.00014\nW 4 1 -1 6 2 5 3 4\nW 6 7 3\nW 7 1 8 4 2 0.5\n"
    "B 0 0 0 0 0\nB 1 4 6 2 3\nW 5 2 3 55 7 45\n";

// Compares what the data sets decide: settings, display, grid size, and the fields filled from the
// cross-sections, walls and sediment. Grain fractions are compared from size 1 to lnumber. The
// comparison of values also fails if two fields differ in length.
void expectSameModel(const Model& read, const Model& written)
{
    EXPECT_TRUE(read.settings == written.settings);
    EXPECT_TRUE(read.display == written.display);
    EXPECT_EQ(std::tie(read.grid.xnumber, read.grid.ynumber, read.grid.znumber),
              std::tie(written.grid.xnumber, written.grid.ynumber, written.grid.znumber));
    const auto expectSameField = [](const auto& a, const auto& b, std::string_view name) {
        EXPECT_TRUE(std::ranges::equal(a.values(), b.values())) << name;
    };
    expectSameField(read.sections.ManArray, written.sections.ManArray, "ManArray");
    expectSameField(read.walls.Xks, written.walls.Xks, "Xks");
    expectSameField(read.sediment.intBedSediment, written.sediment.intBedSediment, "intBedSediment");
    for (int size = 1; size <= written.settings.lnumber; ++size)
        expectSameField(read.sediment.bedgrain[size], written.sediment.bedgrain[size], "bedgrain");
}

class WrittenControl : public MainWindow, public testing::WithParamInterface<bool> {};

TEST_P(WrittenControl, ReadsBackToTheSameModel)
{
    // Without F 16 the roughness is derived from the Manning coefficient of each cross-section.
    const bool derivesRoughness = GetParam();
    const std::string roughness = "F 16 0.0123456789\n";
    std::string dataSets = kEveryDataSet;
    if (derivesRoughness)
        dataSets.erase(dataSets.find(roughness), roughness.size());
    launch({.lnumber = 2, .run = "V", .dataSets = dataSets});
    complete(WriteControl);
    // Waits until the run string has released the lock, then keeps it to the end of the test, so
    // that no computation changes the model while it is compared.
    const std::scoped_lock runStringHasEnded(workspace.computation);
    // The program writes control.new but reads control, so the rename makes the written file the
    // next input.
    std::filesystem::rename("control.new", "control");

    Workspace again;
    // The grid sizes have to be known from the file before startModel builds the model. This
    // second workspace has no windows.
    prescanGridSizes(again.model);
    startModel(again);
    expectSameModel(again.model, workspace.model);
    EXPECT_EQ(again.model.settings.Title, "   every data set ");
    EXPECT_EQ(workspace.model.settings.XksWallDerived, derivesRoughness);
    // A derived roughness must not be written as if it had been given, or the next reading would
    // fix it. Data set F 16 therefore appears only in the case that had it.
    EXPECT_EQ(fileText("control").find("F 16") == std::string::npos, derivesRoughness);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, WrittenControl, testing::Bool(), [](const auto& named) {
    return named.param ? "DerivedRoughness" : "GivenRoughness";
});

/// A regression case run in the window; its "control.new", renamed, runs to the same files in a batch run.
class SavedCase : public MainWindow, public testing::WithParamInterface<std::string> {};

TEST_P(SavedCase, RunsAgainToTheSameFiles)
{
    const std::filesystem::path inputs = "tests/cases/" + GetParam();
    // Cases without a control file of their own use the example of the same name.
    copyInputs(exists(sourcePath(inputs / "control")) ? inputs : "examples" / inputs.filename());
    launch();
    waitForModel();
    std::map<std::string, std::string> first;
    {
        // Held while the files are collected, so the run string has finished them and no later
        // computation rewrites them.
        const std::scoped_lock runStringHasEnded(workspace.computation);
        complete(WriteControl);
        for (const char* name : {"result", "conres", "loggfil"})
            if (exists(name)) {
                first[name] = fileText(name);
                // Removed so that the second run has to produce the file itself instead of leaving
                // the first one's in place.
                std::filesystem::remove(name);
            }
    }
    // Without this an empty collection would pass the comparison below.
    ASSERT_TRUE(first.contains("result"));
    std::filesystem::rename("control.new", "control");

    const ProgramRun again = runProgram();
    ASSERT_EQ(again.status, 0) << again.errors;
    // Compared inside EXPECT_TRUE, so that a failure names the file without printing two long
    // texts.
    for (const auto& [name, text] : first)
        EXPECT_TRUE(fileText(name) == text) << name << " differs";
}

INSTANTIATE_TEST_SUITE_P(MainWindow, SavedCase, testing::Values("engelund", "sandtrap", "trench", "tunnel"),
                         [](const auto& named) { return named.param; });

TEST_F(MainWindow, AFileThatCannotBeWrittenIsShownAndEndsNothing)
{
    launch({.dataSets = kSand});
    // The porosity command needs these points; without the file it reports an error.
    putFile("geodata", "E 1.5 0.7 0.1\nE 4.5 1.2 0.2\n");
    const auto velocity = [&] {
        return workspace.withModel([](const Model& model) { return model.flow.xvel(3, 3, 3); });
    };
    const double before = velocity();
    const auto choosePatiently = [&](MainCommand command) {
        choose(command);
        // This command first announces that it has started. That message has to be acknowledged
        // before the window shows the outcome.
        if (command == MakePorosity) {
            EXPECT_THAT(desktop.acknowledge(kInformation), StartsWith("Have started"));
        }
    };

    struct Case {
        MainCommand command;
        std::string file;
        const BusyFlag& flag = kNoFlag;
    };
    for (const auto& [command, file, flag] :
         {Case{WriteControl, "control.new"}, Case{WriteKoordina, "koordina.new"}, Case{WriteConres, "conres"},
          Case{WriteResult, "result", flags.gFlagWriteR}, Case{WriteExports, "XCYC.LAS", flags.gFlagWriteX},
          Case{MakePorosity, "porosity"}}) {
        // A folder with the file's name makes opening it for writing fail with a known system
        // message. It stays empty, so remove can delete it afterwards.
        std::filesystem::create_directory(file);
        choosePatiently(command);
        EXPECT_THAT(desktop.acknowledge(kError),
                    HasSubstr("The file '" + file + "' could not be written:\nIs a directory."));
        // The flag must clear after a failed write too, otherwise the second attempt would be
        // refused as busy.
        waitUntilClear(flag);
        waitForMonitor(214, "cannot write '" + file + "': Is a directory");
        EXPECT_THAT(fileText("boogie"),
                    HasSubstr("Error, cannot write file '" + file + "': Is a directory\n"));

        // With the folder gone, the same command must succeed in the same session.
        std::filesystem::remove(file);
        choosePatiently(command);
        if (command == MakePorosity) {
            EXPECT_EQ(desktop.acknowledge(kInformation), "Porosity file is made successfully");
        }
        desktop.settle(kMain);
        waitUntilClear(flag);
        EXPECT_FALSE(fileText(file).empty()) << file;
    }
    EXPECT_EQ(velocity(), before);
    EXPECT_TRUE(desktop.isOpen(kMain));
}

TEST_F(MainWindow, AResultThatAComputationCannotWriteIsShownAndEndsNothing)
{
    std::filesystem::create_directory("result");
    const auto expectShown = [&] {
        EXPECT_THAT(desktop.acknowledge(kError),
                    HasSubstr("The file 'result' could not be written:\nIs a directory."));
        waitForMonitor(214, "cannot write 'result': Is a directory");
    };
    launch({.run = "WM"}); // both letters write it
    expectShown();
    EXPECT_THAT(fileText("boogie"), HasSubstr("Error, cannot write file 'result': Is a directory\n"));

    choose(Flow);
    expectShown();
    // The failed write must still end the computation properly: the flag clears, and the next one
    // runs and writes its result.
    waitUntilClear(flags.gFlagFlow);
    std::filesystem::remove("result");
    complete(Flow, flags.gFlagFlow);
    EXPECT_TRUE(std::filesystem::is_regular_file("result"));
    EXPECT_TRUE(desktop.isOpen(kMain));
}

TEST_F(MainWindow, AComputationThatWaitsForTheRunStringSaysSo)
{
    launch({});
    // The test takes the lock in place of a run string. Flow is accepted but has to wait, says so
    // in the monitor and writes nothing until the unlock.
    std::unique_lock runString(workspace.computation);
    choose(Flow);
    waitForMonitor(214, "waiting for the run string to end");
    EXPECT_FALSE(exists("result"));
    runString.unlock();
    waitUntilClear(flags.gFlagFlow);
    EXPECT_TRUE(exists("result"));
}

TEST_F(MainWindow, PorosityCommandSaysHowItWent)
{
    launch({});
    const auto verdict = [&] {
        choose(MakePorosity);
        EXPECT_THAT(desktop.acknowledge(kInformation), StartsWith("Have started"));
        return desktop.acknowledge(kInformation);
    };
    // No geodata has been written yet, so this first attempt fails. The command stays usable and
    // succeeds once the file is there.
    EXPECT_THAT(verdict(), StartsWith("An error occured"));
    putFile("geodata", "E 1.5 0.7 0.1\nE 4.5 1.2 0.2\n");
    EXPECT_EQ(verdict(), "Porosity file is made successfully");
    EXPECT_TRUE(exists("porosity"));
}

TEST_F(MainWindow, MenuAndDialogsWorkDuringAFlowComputation)
{
    launch({.dataSets = kSand + kEndless});
    // Waits only until the command has been handled, not for the flow, which goes on for the rest
    // of the test.
    complete(Flow);
    choose(Flow);
    EXPECT_EQ(desktop.acknowledge(kInformation), kBlocked);
    // A running flow does not block writing, so no message is expected here. One would stay open
    // and stop the dialogs that follow.
    for (const MainCommand command : {WriteControl, WriteKoordina, WriteConres, WriteResult, WriteExports})
        choose(command);
    choose(SedimentData);
    desktop.pressReturn("Sediment data");
    choose(SedimentParameters);
    desktop.pressReturn("Sediment parameters");

    // Second-order upwinding and SIMPLEC need arrays that do not exist yet.
    choose(WaterflowParameters);
    desktop.waitFor(kWaterflow);
    // The flow has to advance while the dialog is open, and again after the new schemes are
    // chosen.
    waitForMoreIterations();
    for (const int item : {5031, 5051, 1})
        desktop.press(kWaterflow, item);
    desktop.settle(kMain);
    waitForMoreIterations();
    // The array was missing at the start, so the running computation must have been given it when
    // the dialog closed.
    EXPECT_FALSE(workspace.withModel([](const Model& model) { return model.equation.invAPC.empty(); }));

    choose(WaterflowParameters);
    // After this entry the computation ends by itself, which the wait for its flag confirms.
    desktop.type(kWaterflow, 5100, "1");
    desktop.pressReturn(kWaterflow);
    waitUntilClear(flags.gFlagFlow);
}

TEST_F(MainWindow, DialogsChangeARunningSedimentComputation)
{
    // No residual is below a limit of zero.
    launch({.dataSets = kSand + "F 4 0.5 2000000000 0.0\n"});
    complete(Flow, flags.gFlagFlow);
    complete(Sediment);
    choose(SedimentData);
    desktop.type("Sediment data", 6021, "0.03");
    desktop.pressReturn("Sediment data");
    choose(SedimentParameters);
    desktop.press("Sediment parameters", 6117);
    desktop.pressReturn("Sediment parameters");
    desktop.settle(kMain);
    // Both dialogs have changed the sediment run without ending it.
    EXPECT_TRUE(flags.gFlagSedim);

    choose(SedimentParameters);
    // Once this value is accepted the computation can end: the colour map opens, the flag is clear
    // by then and conres has been written.
    desktop.type("Sediment parameters", 6133, "1e6");
    desktop.pressReturn("Sediment parameters");
    desktop.waitFor(kColourMap);
    EXPECT_FALSE(flags.gFlagSedim);
    EXPECT_TRUE(exists("conres"));
}

TEST_F(MainWindow, RunStringEndsWithTheColourMap)
{
    launch({.run = "WIS", .dataSets = kSand});
    desktop.waitFor(kColourMap);
    EXPECT_TRUE(exists("conres"));
}

TEST_F(MainWindow, FailedComputationIsShownAndLeavesTheMenuWorking)
{
    launch({});
    const auto moveNode = [&](double distance) {
        // The node and the change flag are set in one access, so that a computation cannot see the
        // moved node without being told of it.
        workspace.withModel([&](Model& model) {
            model.grid.xval(4, 3) += distance;
            model.iteration.FlagGridChange = true;
        });
    };
    moveNode(5.0);
    complete(Flow, flags.gFlagFlow);
    waitForMonitor(214, "fold");
    EXPECT_FALSE(exists("result"));

    // Moving the node back by the same distance restores the grid, and the failure must have left
    // nothing that hinders the next run.
    moveNode(-5.0);
    complete(Flow, flags.gFlagFlow);
    EXPECT_TRUE(exists("result"));
}

TEST_F(MainWindow, NoComputationOnAnEditedGridEndsTheProgram)
{
    const std::string editor = " Input Editor ";
    constexpr int kApply = 7224;
    launch({.length = 7.0, .width = 4.0, .dataSets = kEndless}); // 100 pixels to the metre, 160 up
    desktop.choose(kMain, 5410);
    complete(Flow);
    // Takes node (5, 3), which lies 3.5 m along, to 6.5 m. That is past its neighbours at 4.375,
    // 5.25 and 6.125 m, so the grid folds when the change is applied, while the flow is running.
    desktop.drag(editor, {350, 360}, {650, 360});
    desktop.choose(editor, kApply);
    waitUntilClear(flags.gFlagFlow);
    waitForMonitor(214, "folded or left-handed in cell i=6 j=3");

    // Turned about, the channel has its outlet upstream, which on a grid from a file is fatal.
    desktop.drag(editor, {650, 360}, {350, 360});
    // The drag must have been handled before the coordinates are changed directly below.
    desktop.settle(editor);
    // Changing both signs turns the grid by half a circle without mirroring it. It passes the
    // check for folds, and the run gets as far as the missing outflow.
    workspace.withModel([](Model& model) {
        for (Field2* coordinate : {&model.grid.xval, &model.grid.yval})
            for (double& value : coordinate->values())
                value = -value;
    });
    complete(Flow, flags.gFlagFlow);
    waitForMonitor(214, "zero flux out");

    std::filesystem::create_directory("XCYC.LAS");
    complete(WriteExports, flags.gFlagWriteX);
    EXPECT_THAT(desktop.acknowledge(kError), HasSubstr("'XCYC.LAS'"));
    waitForMonitor(214, "XCYC.LAS");

    complete(WriteKoordina);
    // The node that was at (7, 4) is written with both signs changed, so the file shows the turned
    // grid.
    EXPECT_THAT(fileText("koordina.new"), HasSubstr("9 5 -7.000000 -4.000000"));
}

TEST_F(MainWindow, UpdateButtonShowsTheLatestStatus)
{
    launch({});
    // Keeps computations from starting and replacing the status that is set here.
    const std::scoped_lock idle(workspace.computation);
    setProgram("step");
    setMessage(std::string(71, 'm'));
    // Item 5100 + n shows entry n of this list: 5101 has 1.5e-3 and 5106 has 2.5e7. The exponent
    // of 1e-100 has three digits and so needs the widest label.
    setResiduals({0.0, 1.5e-3, 0.0, -1.5e-3, 1e-100, 0.0, 2.5e7});
    // The status is set before the press, since the button shows what is stored at that moment.
    desktop.press(kMonitor, 110);

    waitForMonitor(5106, "2.50e+07");
    EXPECT_EQ(desktop.text(kMonitor, 212), "step");
    EXPECT_EQ(desktop.text(kMonitor, 5101), "1.50e-03 ");
    EXPECT_EQ(desktop.text(kMonitor, 5104), "1.00e-100 ");
    EXPECT_THAT(desktop.spoiltLabels(kMonitor), IsEmpty());
}

} // namespace
} // namespace juvor
