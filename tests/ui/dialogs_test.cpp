/*
 * Tests the dialogs by running each on a second thread, where it blocks until it is answered,
 * while the test's thread types and presses as the user. The fixture's answer() goes through one
 * dialog to its end, and refusals() tries bad values one after another in a dialog that stays
 * open. Both find the dialog by its title and its items by number. The tests then compare the
 * settings, grid or returned value with what was typed. They share one workspace, which is new for
 * each test.
 */
#include "tests/support/channel.h"
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "ui/dialogs/grid_dialogs.h"
#include "ui/dialogs/main_parameters_dialog.h"
#include "ui/dialogs/sediment_dialogs.h"
#include "ui/dialogs/waterflow_dialog.h"

#include <gmock/gmock.h>

#include <map>

namespace juvor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The map makes the typing go by ascending id, whatever the order in the test. The buttons are
// pressed afterwards, in the order given.
struct Answer {
    std::map<int, std::string> typed;
    std::vector<int> pressed; ///< the last one ends the dialog
};

class Dialogs : public testing::Test {
protected:
    // Two sediment sizes, so that the boxes of a third size have nothing behind them. The
    // assignment goes through the reference into the workspace, and `settings` stays bound to the
    // same object.
    Dialogs() { model = Channel{.lnumber = 2}.allocated(); }

    /// Opens a dialog, checks its layout, notes what the `watched` entries show and gives the answer.
    template <typename Open>
    auto answer(const std::string& title, const Answer& answer, Open open)
    {
        // The dialog call returns only when the dialog ends, so it needs its own thread. The
        // explicit launch policy matters: a deferred call would not start before get(), and the
        // wait for the window would be in vain.
        auto result = std::async(std::launch::async, open);
        EXPECT_THAT(desktop.spoiltLabels(title), IsEmpty());
        // Read before anything is typed, so the entries hold what the dialog offered by itself.
        for (auto& [id, text] : watched)
            text = desktop.text(title, id);
        for (const auto& [id, text] : answer.typed)
            desktop.type(title, id, text);
        for (const int id : answer.pressed)
            desktop.press(title, id);
        // Waits for the dialog to end and passes on its result, or an exception from its thread.
        return result.get();
    }

    /// Types the values into a dialog that `open` shows, and presses `accept`; gives the text of each box
    /// that refuses one, while the dialog stays open. `cancel` ends it then.
    template <typename Open>
    std::vector<std::string> refusals(const std::string& title,
                                      const std::vector<std::pair<int, std::string>>& typed, int accept,
                                      int cancel, Open open)
    {
        auto result = std::async(std::launch::async, open);
        std::vector<std::string> texts;
        // The values come as a list of pairs, not as a map, so that one box can be tried with
        // several values, such as both ends of its range.
        for (const auto& [id, text] : typed) {
            const std::string shown = desktop.text(title, id);
            desktop.type(title, id, text);
            desktop.press(title, accept);
            // The message box has to be dismissed before the dialog can be used again.
            texts.push_back(desktop.acknowledge("Error message"));
            EXPECT_TRUE(desktop.isOpen(title)) << text;
            // The old text is put back, so that the next refusal can only come from the next
            // value.
            desktop.type(title, id, shown);
        }
        desktop.press(title, cancel);
        result.get();
        return texts;
    }

    void waterflow(const Answer& a)
    {
        // The title has to match the window's letter for letter, its spelling included, or the
        // wait for it never ends well.
        answer("Parameters for water flow calculaton", a, [&] { editWaterflow(owner, workspace); });
    }
    void parameters(const Answer& a)
    {
        answer("Sediment parameters", a, [&] { editSedimParam(owner, workspace); });
    }
    void data(const Answer& a)
    {
        answer("Sediment data", a, [&] { editSedimData(owner, workspace); });
    }
    auto node(Column at, const Answer& a)
    {
        // Unlike its neighbours this passes the result on, since the dialog returns the edited
        // node instead of changing the model.
        return answer("Input of koordinates", a, [&] { return coor_set(owner, workspace, at); });
    }
    void attraction(Column at, int type, const Answer& a)
    {
        answer("Definitions", a, [&] { attractset(owner, workspace, at, type); });
    }

    // The water flow and main parameter dialogs are accepted with kApply and left with 2; the
    // others use kOk and kCancel.
    static constexpr int kApply = 1;
    static constexpr int kOk = 3779;
    static constexpr int kCancel = 3778;

    // The order matters, as members are destroyed from the last to the first: the owner window
    // goes before the desktop, which then waits for the screen, and the folder is removed last.
    ScratchFolder folder;
    Desktop desktop;
    Workspace workspace;
    Model& model = workspace.model;
    Settings& settings = model.settings;
    platform::Window owner{{.title = "Owner"}};
    // A test enters the ids it wants to see, and answer() fills in the texts.
    std::map<int, std::string> watched;
};

TEST_F(Dialogs, WaterflowTakesEachValueByItsOwnRange)
{
    // Several values lie at or just inside a limit: 1.999 below 2, and 20 and 10 as the highest
    // allowed. Blanks around a number and a missing leading zero are accepted.
    waterflow({{{5001, "1.999"},
                {5003, " .75 "},
                {5011, "20"},
                {5052, "1.25e-05"},
                {5053, "7"},
                {5056, "10"},
                {5100, "123456789"}},
               {5024, 5036, 5050, kApply}});

    // These arrays count from 1, so element 0 stays 0. Box 5001 belongs to relax[1] and box 5011
    // to sweeps[1].
    EXPECT_THAT(settings.relax, ElementsAre(0, 1.999, 0.8, 0.75, 0.2, 0.5, 0.5));
    EXPECT_THAT(settings.sweeps, ElementsAre(0, 20, 1, 1, 5, 1, 1));
    EXPECT_THAT(settings.blockcorr, ElementsAre(0, 0, 0, 0, 1, 0, 0));
    EXPECT_THAT(settings.sou, ElementsAre(0, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(settings.lcray, 'N');
    EXPECT_EQ(settings.simple, 'Y');
    EXPECT_EQ(settings.TimeStep, 1.25e-5);
    EXPECT_EQ(settings.TransInnerIter, 7);
    EXPECT_EQ(settings.XksWall, 10.0);
    EXPECT_EQ(settings.iterGlobalMax, 123456789);
}

TEST_F(Dialogs, AValueOutOfRangeIsRefusedByNameAndRangeAndTheDialogStaysOpen)
{
    // A full copy, so that the comparison further down also notices a change to a setting that no
    // box here names.
    const Settings before = settings;
    const std::string relaxation = "It takes a number above 0.001 and below 2.";
    const std::string sweeps = "It takes a whole number from 1 to 20.";
    const std::string roughness = "It takes a number above 0 and at most 10.";
    // The limits 2 and 0.001 are themselves refused, because the relaxation range is open at both
    // ends. A decimal comma makes the text no number at all, and 2.5 is a number but not a whole
    // one.
    EXPECT_THAT(refusals("Parameters for water flow calculaton",
                         {{5002, "2.0"},
                          {5003, "0.001"},
                          {5004, "none"},
                          {5005, "1,5"},
                          {5006, "0,5"},
                          {5012, "25"},
                          {5014, "2.5"},
                          {5013, "0"},
                          {5053, "-1"},
                          {5056, "50"},
                          {5100, "0"}},
                         kApply, 2, [&] { editWaterflow(owner, workspace); }),
                ElementsAre("Relaxation, y-velocity: 2.0 is out of range.\n" + relaxation,
                            "Relaxation, z-velocity: 0.001 is out of range.\n" + relaxation,
                            "Relaxation, pressure: 'none' is not a number.\n" + relaxation,
                            "Relaxation, kin. energy: '1,5' is not a number.\n" + relaxation,
                            "Relaxation, epsilon: '0,5' is not a number.\n" + relaxation,
                            "Iterations, y-velocity: 25 is out of range.\n" + sweeps,
                            "Iterations, pressure: '2.5' is not a whole number.\n" + sweeps,
                            "Iterations, z-velocity: 0 is out of range.\n" + sweeps,
                            "Inner iter.: -1 is out of range.\nIt takes a whole number at least 1.",
                            "Wall roughness (m): 50 is out of range.\n" + roughness,
                            "Max iterations: 0 is out of range.\nIt takes a whole number at least 1."));
    EXPECT_TRUE(settings == before);

    // A number followed by other characters is refused as a whole: 1e-3x is not read as 0.001. The
    // word nan is no number either.
    EXPECT_THAT(
        refusals("Sediment parameters",
                 {{6110, "nan"}, {6113, "1"}, {6114, "0.11"}, {6115, "-0.1"}, {6116, "2.5"}, {6133, "1e-3x"}},
                 kOk, kCancel, [&] { editSedimParam(owner, workspace); }),
        ElementsAre(
            "van Rijn's coefficient: 'nan' is not a number.\nIt takes a number.",
            "Relative sediment density: 1 is out of range.\nIt takes a number above 1 and at most 10.",
            "Shield's coefficient: 0.11 is out of range.\nIt takes a number from 0.02 to 0.1.",
            "Max. bed change (m): -0.1 is out of range.\nIt takes a number from 0 to 1.",
            "Iterations for concentration: '2.5' is not a whole number.\nIt takes a whole number.",
            "Convergence criteria: '1e-3x' is not a number.\nIt takes a number."));
    EXPECT_THAT(
        refusals("Sediment data", {{6001, "0"}, {6012, "1"}, {6022, "2e6"}}, kOk, kCancel,
                 [&] { editSedimData(owner, workspace); }),
        ElementsAre("Size 1, inflow (kg/s): 0 is out of range.\nIt takes a number above 0.",
                    "Size 2, diameter (m): 1 is out of range.\nIt takes a number above 0 and below 1.",
                    "Size 2, fall velocity (m/s): 2e6 is out of range.\n"
                    "It takes a number above 0 and at most 1e6."));
    EXPECT_TRUE(settings == before);

    // Put right in the dialog that stayed open, a value is taken.
    auto result = std::async(std::launch::async, [&] { editWaterflow(owner, workspace); });
    desktop.type("Parameters for water flow calculaton", 5012, "25");
    desktop.press("Parameters for water flow calculaton", kApply);
    desktop.acknowledge("Error message");
    desktop.type("Parameters for water flow calculaton", 5012, "20");
    desktop.press("Parameters for water flow calculaton", kApply);
    result.get();
    EXPECT_EQ(settings.sweeps[2], 20);
}

TEST_F(Dialogs, ATypedRoughnessIsNoLongerTheDerivedOne)
{
    // A value marked as derived stays so when the dialog is accepted untouched; only typing
    // another roughness clears the mark.
    settings.XksWall = 0.004096;
    settings.XksWallDerived = true;
    waterflow({{}, {kApply}});
    EXPECT_TRUE(settings.XksWallDerived);

    waterflow({{{5056, "10"}}, {kApply}});
    EXPECT_EQ(settings.XksWall, 10.0);
    EXPECT_FALSE(settings.XksWallDerived);
}

TEST_F(Dialogs, OnlyApplyTellsTheFlowSolver)
{
    // Both buttons end the dialog without taking the typed 0.3, so relax[1] keeps its 0.8.
    for (const int cancelOrHelp : {2, 5392})
        waterflow({{{5001, "0.3"}}, {cancelOrHelp}});
    EXPECT_FALSE(model.iteration.FlagFlowParamChange);
    EXPECT_EQ(settings.relax[1], 0.8);

    // The flag is raised by the accepting itself, even though no value has changed.
    waterflow({{}, {kApply}});
    EXPECT_TRUE(model.iteration.FlagFlowParamChange);
}

TEST_F(Dialogs, AcceptingWithoutAnEditRoundsNothing)
{
    // These values are very small or have many digits. If an untouched box were read back from its
    // shown text, a shortened display would change them, which is why the comparisons below are
    // exact.
    settings.gsize[1] = 1.25e-5;
    settings.inflow[2] = 12.3456789;
    settings.conv_morph = 1e-9;
    settings.relax[4] = 0.125;
    settings.SedimentFormula = 'S';
    settings.BedFlags = {4, 1, 2};
    data({{}, {kOk}});
    parameters({{}, {kOk}});
    waterflow({{}, {kApply}});

    EXPECT_EQ(settings.gsize[1], 1.25e-5);
    EXPECT_EQ(settings.inflow[2], 12.3456789);
    EXPECT_EQ(settings.conv_morph, 1e-9);
    EXPECT_EQ(settings.relax[4], 0.125);
    EXPECT_EQ(settings.SedimentFormula, 'S');
    EXPECT_EQ(settings.BedFlags, (std::array<int, 10>{4, 1, 2}));
}

TEST_F(Dialogs, SedimentParametersTakeWhatTheControlFileWould)
{
    // The values 10, 0.02 and 1 are limits that belong to their ranges, the counterpart of the
    // refusals just outside them. The coefficient in box 6112 may be negative.
    parameters({{{6113, "10"}, {6114, "0.02"}, {6115, "1"}, {6112, "-0.4"}, {6116, "20"}},
                {6104, 6121, 6134, 6127, 6130, 6117, kOk}});
    EXPECT_EQ(settings.density, 10.0);
    EXPECT_EQ(settings.shieldscoeff, 0.02);
    EXPECT_EQ(settings.MaxBedChange, 1.0);
    EXPECT_EQ(settings.ConcFormDstar, -0.4);
    EXPECT_EQ(settings.iter_morph, 20);
    EXPECT_EQ(settings.SedimentFormula, 'Y');
    // The flags that are not listed are zero, so the comparison also shows that no further flag
    // was set.
    EXPECT_EQ(settings.BedFlags, (std::array<int, 10>{1, 5, 2, 0, 1}));
    EXPECT_EQ(settings.SedimentScheme, 1);
    EXPECT_FALSE(settings.FlagZ0Small);
}

TEST_F(Dialogs, SedimentDataReadsOnlyTheSizesOfTheModel)
{
    const Settings before = settings;
    // Merely naming the id creates an empty entry, which answer() then fills.
    watched[6013];
    // Box 6013 is the diameter of size 3. The model has two sizes, so the box shows N/A and the
    // 0.5 typed there must have no effect.
    data({{{6002, "3"}, {6012, "1.25e-05"}, {6022, "0.2"}, {6013, "0.5"}}, {kOk}});

    EXPECT_EQ(watched[6013], "N/A");
    // Only size 2 differs from the old settings. Whole arrays are compared, so a value written to
    // size 3 would be noticed.
    Settings expected = before;
    expected.inflow[2] = 3.0;
    expected.gsize[2] = 1.25e-5;
    expected.fallvelo[2] = 0.2;
    EXPECT_EQ(settings.inflow, expected.inflow);
    EXPECT_EQ(settings.gsize, expected.gsize);
    EXPECT_EQ(settings.fallvelo, expected.fallvelo);
}

TEST_F(Dialogs, MainParametersAreTakenAllOrNone)
{
    // A model of its own with sizes but no arrays, since this dialog comes before any grid exists.
    Model first;
    first.grid = {.xnumber = 4, .ynumber = 4, .znumber = 4};
    first.settings.lnumber = 1;
    first.settings.discharge = 1.0;
    const Model before = first;
    const std::string title = "Main parameters";
    // Leaving the dialog by cancel has to give false.
    const auto open = [&] { EXPECT_FALSE(editMain(first)); };
    const std::string outOfRange = " is out of range.\nIt takes a ";
    // Sediment sizes and Manning's M are tried on both sides of their ranges: 0 and 11 for 1 to
    // 10, 0.5 and 181 for 1 to 180.
    EXPECT_THAT(refusals(title,
                         {{4003, "3"},
                          {4005, "98"},
                          {4006, "0"},
                          {4006, "11"},
                          {4008, "0.5"},
                          {4008, "181"},
                          {4007, "10001"},
                          {4009, "0"}},
                         kApply, 2, open),
                ElementsAre("Lines in streamwise direction: 3" + outOfRange + "whole number from 4 to 32767.",
                            "Lines in vertical direction: 98" + outOfRange + "whole number from 4 to 97.",
                            "Sediment sizes: 0" + outOfRange + "whole number from 1 to 10.",
                            "Sediment sizes: 11" + outOfRange + "whole number from 1 to 10.",
                            "Manning's M: 0.5" + outOfRange + "number from 1 to 180.",
                            "Manning's M: 181" + outOfRange + "number from 1 to 180.",
                            "Downstream waterlevel (meters): 10001" + outOfRange + "number at most 10000.",
                            "Water discharge: 0" + outOfRange + "number from 1e-10 to 1e15."));

    auto result = std::async(std::launch::async, open);
    // Each number is within its own range, but together they make about 99 billion nodes. One
    // array of doubles for them would take nearly 800 GB, so only the check of the whole can
    // refuse them.
    for (const auto& [id, text] : std::map<int, std::string>{{4003, "32000"}, {4004, "32000"}, {4005, "97"}})
        desktop.type(title, id, text);
    desktop.press(title, kApply);
    EXPECT_EQ(desktop.acknowledge("Error message"),
              "A grid of 32000 by 32000 by 97 lines needs more memory than this machine has.");
    desktop.press(title, 2);
    result.get();
    // The typed line counts were refused together and the dialog was cancelled, so nothing of them
    // may remain in the model.
    EXPECT_EQ(first.grid.ynumber, before.grid.ynumber);
    EXPECT_EQ(first.settings.Title, before.settings.Title);

    // The title has 40 letters, of which the first 29 are kept. The level may be negative, as only
    // its upper limit is checked here.
    EXPECT_TRUE(answer(
        title, {{{4002, std::string(40, 't')}, {4004, "7"}, {4007, "-2.5"}, {4009, "1.234567"}}, {kApply}},
        [&] { return editMain(first); }));
    EXPECT_EQ(first.grid.ynumber, 7);
    EXPECT_EQ(first.settings.level, -2.5);
    EXPECT_EQ(first.settings.discharge, 1.234567);
    EXPECT_EQ(first.settings.Title, std::string(29, 't'));
}

TEST_F(Dialogs, NodeDialogOffersARealNodeAndRefusesOneOutsideTheGrid)
{
    // A coordinate with 13 digits, which has to come back unchanged because its box is not edited.
    model.grid.xval(1, 5) = 6543210.987654;
    watched = {{5201, ""}, {5202, ""}};
    // Column (0, 99) lies outside the 9 by 5 grid. The dialog offers the nearest node instead: i
    // rises to 1 and j falls to 5.
    const auto edited = node({0, 99}, {{{5205, "-1.5"}}, {kOk}});
    EXPECT_EQ(watched, (std::map<int, std::string>{{5201, "1"}, {5202, "5"}}));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->node, (Column{1, 5}));
    EXPECT_EQ(edited->position.x, 6543210.987654);
    EXPECT_EQ(edited->position.z, -1.5);

    EXPECT_THAT(refusals("Input of koordinates",
                         {{5201, "10"}, {5202, "0"}, {5203, "east"}, {5204, "1,5"}, {5201, "2.5"}}, kOk,
                         kCancel,
                         [&] {
                             // After cancel there is no edited node, so the result is empty.
                             EXPECT_FALSE(coor_set(owner, workspace, {2, 2}));
                         }),
                ElementsAre("i-line: 10 is out of range.\nIt takes a whole number from 1 to 9.",
                            "j-line: 0 is out of range.\nIt takes a whole number from 1 to 5.",
                            "x-coordinate: 'east' is not a number.\nIt takes a number.",
                            "y-coordinate: '1,5' is not a number.\nIt takes a number.",
                            "i-line: '2.5' is not a whole number.\nIt takes a whole number from 1 to 9."));
}

TEST_F(Dialogs, AttractionIsAddedOnceThenEditedEvenInAFullTable)
{
    // All three values are refused and the dialog is cancelled, so the table must still be empty
    // afterwards.
    EXPECT_THAT(
        refusals("Definitions", {{1100, "10"}, {1102, "1000"}, {1103, "0"}}, kOk, kCancel,
                 [&] {
                     attractset(owner, workspace, {3, 2}, 1);
                 }),
        ElementsAre("I value: 10 is out of range.\nIt takes a whole number from 1 to 9.",
                    "Prop. Attr.: 1000 is out of range.\nIt takes a number above -1000 and below 1000.",
                    "SQ. Attr: 0 is out of range.\nIt takes a number above 0 and below 1000."));
    EXPECT_THAT(settings.Attract, IsEmpty());

    attraction({3, 2}, 1, {{{1102, "-0.25"}}, {kOk}});
    ASSERT_EQ(settings.Attract.size(), 1U);
    // Fills the table to its limit with marks at another node, so that nothing more can be added
    // while the first entry stays in place.
    settings.Attract.resize(kMostGridMarks, {.i = 1, .j = 1});
    // No entry has type 0 at this node, so accepting would need a new one. The table is full, and
    // its size must not grow.
    attraction({3, 2}, 0, {{}, {kOk}});
    // Type 1 at (3, 2) is already there and is edited in place: i becomes 4 and the last value 2,
    // while -0.25 stays from the first time.
    attraction({3, 2}, 1, {{{1100, "4"}, {1103, "2"}}, {kOk}});

    EXPECT_EQ(settings.Attract.size(), kMostGridMarks);
    EXPECT_THAT(settings.Attract[0], testing::FieldsAre(4, 2, 1, -0.25, 2.0));
}

} // namespace
} // namespace juvor
