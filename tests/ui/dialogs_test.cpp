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

struct Answer {
    std::map<int, std::string> typed;
    std::vector<int> pressed; ///< the last one ends the dialog
};

class Dialogs : public testing::Test {
protected:
    Dialogs() { model = Channel{.lnumber = 2}.allocated(); }

    /// Opens a dialog, checks its layout, notes what the `watched` entries show and gives the answer.
    template <typename Open>
    auto answer(const std::string& title, const Answer& answer, Open open)
    {
        auto result = std::async(std::launch::async, open);
        EXPECT_THAT(desktop.spoiltLabels(title), IsEmpty());
        for (auto& [id, text] : watched)
            text = desktop.text(title, id);
        for (const auto& [id, text] : answer.typed)
            desktop.type(title, id, text);
        for (const int id : answer.pressed)
            desktop.press(title, id);
        return result.get();
    }

    void waterflow(const Answer& a)
    {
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
        return answer("Input of koordinates", a, [&] { return coor_set(owner, workspace, at); });
    }
    void attraction(Column at, int type, const Answer& a)
    {
        answer("Definitions", a, [&] { attractset(owner, workspace, at, type); });
    }

    static constexpr int kApply = 1;
    static constexpr int kOk = 3779;
    static constexpr int kCancel = 3778;

    ScratchFolder folder;
    Desktop desktop;
    Workspace workspace;
    Model& model = workspace.model;
    Settings& settings = model.settings;
    platform::Window owner{{.title = "Owner"}};
    std::map<int, std::string> watched;
};

TEST_F(Dialogs, WaterflowTakesEachValueByItsOwnRange)
{
    waterflow({{{5001, "1.999"},
                {5002, "2.0"},
                {5003, "0.001"},
                {5004, "none"},
                {5011, "20"},
                {5012, "21"},
                {5013, "0"},
                {5052, "1.25e-05"},
                {5053, "7"},
                {5056, "10.5"},
                {5100, "123456789"}},
               {5024, 5036, 5050, kApply}});

    EXPECT_THAT(settings.relax, ElementsAre(0, 1.999, 0.8, 0.8, 0.2, 0.5, 0.5));
    EXPECT_THAT(settings.sweeps, ElementsAre(0, 20, 1, 1, 5, 1, 1));
    EXPECT_THAT(settings.blockcorr, ElementsAre(0, 0, 0, 0, 1, 0, 0));
    EXPECT_THAT(settings.sou, ElementsAre(0, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(settings.lcray, 'N');
    EXPECT_EQ(settings.simple, 'Y');
    EXPECT_EQ(settings.TimeStep, 1.25e-5);
    EXPECT_EQ(settings.TransInnerIter, 7);
    EXPECT_EQ(settings.XksWall, Settings{}.XksWall);
    EXPECT_EQ(settings.iterGlobalMax, 123456789);
}

TEST_F(Dialogs, ATypedRoughnessIsNoLongerTheDerivedOne)
{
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
    for (const int cancelOrHelp : {2, 5392})
        waterflow({{{5001, "0.3"}}, {cancelOrHelp}});
    EXPECT_FALSE(model.iteration.FlagFlowParamChange);
    EXPECT_EQ(settings.relax[1], 0.8);

    waterflow({{}, {kApply}});
    EXPECT_TRUE(model.iteration.FlagFlowParamChange);
}

TEST_F(Dialogs, AcceptingWithoutAnEditRoundsNothing)
{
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
    parameters({{{6113, "1"}, {6114, "0.11"}, {6115, "-0.1"}, {6110, "nan"}}, {kOk}});
    EXPECT_EQ(settings.density, 2.65);
    EXPECT_EQ(settings.shieldscoeff, 0.047);
    EXPECT_EQ(settings.MaxBedChange, 0.1);
    EXPECT_EQ(settings.ConcFormCoeff, 0.015);

    parameters({{{6113, "10"}, {6114, "0.02"}, {6115, "1"}, {6112, "-0.4"}, {6116, "20"}},
                {6104, 6121, 6134, 6127, 6130, 6117, kOk}});
    EXPECT_EQ(settings.density, 10.0);
    EXPECT_EQ(settings.shieldscoeff, 0.02);
    EXPECT_EQ(settings.MaxBedChange, 1.0);
    EXPECT_EQ(settings.ConcFormDstar, -0.4);
    EXPECT_EQ(settings.iter_morph, 20);
    EXPECT_EQ(settings.SedimentFormula, 'Y');
    EXPECT_EQ(settings.BedFlags, (std::array<int, 10>{1, 5, 2, 0, 1}));
    EXPECT_EQ(settings.SedimentScheme, 1);
    EXPECT_FALSE(settings.FlagZ0Small);
}

TEST_F(Dialogs, SedimentDataReadsOnlyTheSizesOfTheModel)
{
    const Settings before = settings;
    watched[6013];
    data({{{6001, "0"},
           {6011, "1"},
           {6021, "-0.1"},
           {6002, "3"},
           {6012, "1.25e-05"},
           {6022, "0.2"},
           {6013, "0.5"}},
          {kOk}});

    EXPECT_EQ(watched[6013], "N/A");
    Settings expected = before;
    expected.inflow[2] = 3.0;
    expected.gsize[2] = 1.25e-5;
    expected.fallvelo[2] = 0.2;
    EXPECT_EQ(settings.inflow, expected.inflow);
    EXPECT_EQ(settings.gsize, expected.gsize);
    EXPECT_EQ(settings.fallvelo, expected.fallvelo);

    // More than a control file can hold.
    data({{{6021, "2e6"}}, {kOk}});
    EXPECT_EQ(settings.fallvelo, expected.fallvelo);
}

TEST_F(Dialogs, MainParametersAreTakenAllOrNone)
{
    Model first;
    first.grid = {.xnumber = 4, .ynumber = 4, .znumber = 4};
    first.settings.lnumber = 1;
    first.settings.discharge = 1.0;
    const auto accepts = [&](std::map<int, std::string> typed) {
        typed.insert({{4002, std::string(40, 't')}, {4004, "7"}});
        return answer("Main parameters", {typed, {kApply}}, [&] { return editMain(first); });
    };
    const std::vector<std::map<int, std::string>> refused = {
        {{4003, "3"}},     {{4005, "98"}},  {{4006, "0"}},
        {{4006, "11"}},    {{4008, "0.5"}}, {{4008, "181"}},
        {{4007, "10001"}}, {{4009, "0"}},   {{4003, "32000"}, {4004, "32000"}, {4005, "97"}}};
    for (const auto& typed : refused) {
        EXPECT_FALSE(accepts(typed)) << testing::PrintToString(typed);
        EXPECT_EQ(first.grid.ynumber, 4);
    }
    EXPECT_EQ(first.settings.Title, std::string(29, 't'));

    EXPECT_TRUE(accepts({{4007, "-2.5"}, {4009, "1.234567"}}));
    EXPECT_EQ(first.grid.ynumber, 7);
    EXPECT_EQ(first.settings.level, -2.5);
    EXPECT_EQ(first.settings.discharge, 1.234567);
}

TEST_F(Dialogs, NodeDialogOffersARealNodeAndRefusesOneOutsideTheGrid)
{
    model.grid.xval(1, 5) = 6543210.987654;
    watched = {{5201, ""}, {5202, ""}};
    const auto edited = node({0, 99}, {{{5205, "-1.5"}}, {kOk}});
    EXPECT_EQ(watched, (std::map<int, std::string>{{5201, "1"}, {5202, "5"}}));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->node, (Column{1, 5}));
    EXPECT_EQ(edited->position.x, 6543210.987654);
    EXPECT_EQ(edited->position.z, -1.5);

    EXPECT_FALSE(node({2, 2}, {{{5201, "10"}}, {kOk}}));
    EXPECT_FALSE(node({2, 2}, {{}, {kCancel}}));
}

TEST_F(Dialogs, AttractionIsAddedOnceThenEditedEvenInAFullTable)
{
    attraction({3, 2}, 1, {{{1103, "0"}}, {kOk}});
    attraction({3, 2}, 1, {{}, {kCancel}});
    EXPECT_THAT(settings.Attract, IsEmpty());

    attraction({3, 2}, 1, {{{1102, "-0.25"}}, {kOk}});
    ASSERT_EQ(settings.Attract.size(), 1U);
    settings.Attract.resize(kMostGridMarks, {.i = 1, .j = 1});
    attraction({3, 2}, 0, {{}, {kOk}});
    attraction({3, 2}, 1, {{{1100, "4"}, {1103, "2"}}, {kOk}});

    EXPECT_EQ(settings.Attract.size(), kMostGridMarks);
    EXPECT_THAT(settings.Attract[0], testing::FieldsAre(4, 2, 1, -0.25, 2.0));
}

} // namespace
} // namespace juvor
