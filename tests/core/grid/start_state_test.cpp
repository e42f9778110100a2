/*
 * Takes channels through the start of a run and checks the state they begin with: depths,
 * discharges, velocity profiles, bed shear and diffusivity. Tests go through built or
 * builtFromFiles, except for the closed conduits, where initial_tunnel works on an allocated
 * model. The yardstick used throughout is dischargeThrough, which must give back the inflow in
 * sections where the flow has been set. The later steps of a run, bedchange followed by
 * renewWaterLevels, are applied to such a started model, and the last test feeds unusable input
 * and compares exit code and message.
 */
#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/grid/bed_update.h"
#include "core/grid/start_state.h"
#include "core/input/control_writer.h"
#include "tests/core/grid/branched_channel.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/start_sequence.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::HasSubstr;

class StartState : public testing::Test {
    ScratchFolder folder_;
};

// Sums area times normal velocity over the faces of one section, with the range in i narrowed to
// that section. The dot product with the normal keeps the result right on oblique grids too.
double dischargeThrough(const Model& model, int i)
{
    return sumOverCells({{i, i}, model.grid.cells().j, model.grid.cells().k}, [&](int, int j, int k) {
        return model.geometry.m_ar_x(i, j, k) *
               dot(model.flow.velocity(i, j, k), model.geometry.m_vec_x(i, j));
    });
}

Model conduit(std::string_view run)
{
    Settings settings{.FlagRoof = 0, .iblok1 = 5, .iblok2 = 6, .jblok1 = 3, .jblok2 = 3};
    // Only the characters of run are overwritten and no terminator is added, so the rest of the
    // field keeps its default. The letters must fit into the field.
    run.copy(settings.run.data(), run.size());
    Model model = Channel{}.allocated(settings);
    initial_tunnel(model);
    return model;
}

TEST_F(StartState, UniformFlowKeepsItsNormalDepthAndItsDischarge)
{
    constexpr double kSlope = 0.001;
    constexpr double kDepth = 1.0;
    // Manning's formula for a wide channel; at a depth of 1 m the power of the depth is 1. This
    // gives 60 * 0.03162 * 2 = 3.79 m3/s, and any other discharge would make the depth vary along
    // the channel.
    const double discharge = 60.0 * std::sqrt(kSlope) * 2.0 * kDepth;
    const Model model =
        built({.discharge = discharge, .level = kDepth, .run = "V", .bedNode = [&](int i, int j) {
                   return Vector3{10.0 * i, 0.5 * j, kSlope * 10.0 * (9 - i)};
               }});
    for (int i = 1; i <= 9; ++i) {
        EXPECT_NEAR(model.grid.depth({i, 3}), kDepth, 1e-5);
        EXPECT_NEAR(dischargeThrough(model, i), discharge, 1e-5);
        EXPECT_NEAR(model.flow.bedshear(i, 3), 9810.0 * kDepth * kSlope, 1e-3);
    }
    // The roughness height follows from Strickler's M = 26 / ks^(1/6), here about 0.0066 m. The
    // five layers are 0.2 m high, so the centres of the lowest and highest lie at 0.1 and 0.9 in
    // the logarithmic profile.
    const double roughness = std::pow(26.0 / 60.0, 6);
    EXPECT_NEAR(model.flow.xvel(5, 3, 6) / model.flow.xvel(5, 3, 2),
                std::log(30.0 * 0.9 / roughness) / std::log(30.0 * 0.1 / roughness), 1e-5);
    EXPECT_NEAR(model.flow.diff(5, 3, 5), 0.11 * std::sqrt(9.81 * kSlope), 1e-6);
    EXPECT_NEAR(model.flow.diff(5, 3, 2) / model.flow.diff(5, 3, 5), 0.1 / 3.33, 1e-6);
}

TEST_F(StartState, InflowFollowsItsGridLinesUnlessOptionIIsSet)
{
    // One step in i moves a node by (0.8, 0.6), so an inflow along the grid lines has yvel / xvel
    // = 0.6 / 0.8 = 0.75.
    Channel oblique{.bedNode = [](int i, int j) {
        return Vector3{0.8 * i - 0.3 * j, 0.6 * i + 0.4 * j, 0.0};
    }};
    const Model along = built(oblique);
    EXPECT_NEAR(dischargeThrough(along, 1), 0.5, 1e-8);
    EXPECT_NEAR(along.flow.yvel(1, 3, 4) / along.flow.xvel(1, 3, 4), 0.75, 1e-9);
    EXPECT_EQ(along.flow.yvel(2, 3, 4), 0.0);

    // The blanks fill the fixed width that F 7 reads, as otherwise it would swallow G 2. The flow
    // must be zero at i = 4 and j = 3, where G 2 starts its block, and still run at i = 3.
    oblique.dataSets = "F 7 I          \nG 2 4 5 3 3";
    const Model straight = built(oblique);
    EXPECT_EQ(straight.flow.yvel(1, 3, 4), 0.0);
    EXPECT_EQ(straight.flow.xvel(4, 3, 4), 0.0);
    EXPECT_GT(straight.flow.xvel(3, 3, 4), 0.0);
}

TEST_F(StartState, SectionsAboveTheBackwaterListKeepTheirLevelAndCarryTheFlow)
{
    // Section 2 lies above the first listed section in the first two lists, and the third list is
    // empty. In these cases it must keep the level 0.5 and still carry the whole discharge.
    for (const char* list : {"W 2 2 5 9", "W 2 1 9", "W 2 0"}) {
        const Model model = built({.dataSets = list});
        EXPECT_NEAR(model.grid.zval(2, 3, 6), 0.5, 1e-12) << list;
        EXPECT_NEAR(model.sections.radius(2), 0.5, 1e-9) << list;
        EXPECT_NEAR(dischargeThrough(model, 2), 0.5, 1e-8) << list;
    }
}

TEST_F(StartState, DryBankIsLoweredUnderWater)
{
    Channel channel{.bedNode = [](int i, int j) { return Vector3{1.0 * i, 0.5 * j, j == 5 ? 0.45 : 0.0}; }};
    EXPECT_NEAR(built(channel).grid.depth({4, 5}), 0.1, 1e-12);
    channel.dataSets = "F 23 0 0.03";
    EXPECT_NEAR(built(channel).grid.depth({4, 5}), 0.03, 1e-12);
}

TEST_F(StartState, RenewedSurfaceAnswersTheNewBedAndLeavesTheFlow)
{
    Model model = built({});
    const Model before = model;
    model.sediment.bedlevchange[0].fill(0.2);
    bedchange(model);
    renewWaterLevels(model);
    // The fall of the surface grows with the depth to the power -10/3. Raising the bed by 0.2 cuts
    // the depth from 0.5 to 0.3, so the rise above the downstream level grows about (0.5 /
    // 0.3)^(10/3) = 5.5 times.
    const auto rise = [](const Model& m) { return m.grid.zval(1, 3, 6) - 0.5; };
    EXPECT_NEAR(rise(model) / rise(before), std::pow(0.5 / 0.3, 10.0 / 3.0), 0.2);
    EXPECT_NEAR(model.geometry.dz3(2, 3, 2), 2.0 * model.geometry.m_dist_z(2, 3, 2), 1e-15);
    EXPECT_TRUE(std::ranges::equal(model.flow.xvel.values(), before.flow.xvel.values()));
}

TEST_F(StartState, ConduitStartsUniformAroundItsBlockedColumns)
{
    const Model model = conduit(" W");
    // A roof doubles the wetted perimeter, so the radius is half the height of 0.5. The open
    // section of 2 m by 0.5 m carries 0.5 m3/s at 0.5 m/s. At i = 5 one of its four columns is
    // blocked, and the speed rises to 0.5 / 0.75.
    EXPECT_NEAR(model.sections.radius(2), 0.25, 1e-9);
    EXPECT_NEAR(model.flow.xvel(2, 3, 2), 0.5, 1e-9);
    EXPECT_NEAR(model.flow.xvel(5, 2, 6), 0.5 / 0.75, 1e-9);
    EXPECT_EQ(model.flow.xvel(4, 3, 2), 0.0);
    EXPECT_NEAR(model.flow.bedshear(2, 3), 9810.0 * square(0.5 / 60.0) / std::cbrt(0.25), 1e-3);
    // With the letter R among the run letters no starting velocity is set.
    EXPECT_EQ(conduit(" RW").flow.xvel(2, 3, 2), 0.0);
}

TEST_F(StartState, ConduitFromXCYCNeedsNoDistributionUntilItsBedMoves)
{
    const Grid given = Channel{}.allocated().grid;
    std::string koordina, xcyc;
    forEachColumnInOrder(given.nodes(), [&](int i, int j) {
        // Bed 0 and roof 9 are placeholders: the depth of 0.5 expected further down comes from
        // XCYC. That file holds all x first, then all y, then all levels.
        appendFormat(koordina, "%d %d %f %f 0 9\n", i, j, given.xval(i, j), given.yval(i, j));
    });
    for (const Field3* coordinate : {&given.Xc, &given.Yc, &given.zval})
        forEachCellInOrder(given.nodes(),
                           [&](int i, int j, int k) { appendFormat(xcyc, "%f\n", (*coordinate)(i, j, k)); });
    putFile("koordina", koordina);
    putFile("XCYC", xcyc);
    putFile("control", "F 7 X         \nG 1 9 5 6 1\nW 1 60 0.5 0.5\nK 2 0 0\n");

    // The control file is written back and read again, which shows that a control without G 3
    // survives the round trip.
    writeControl(builtFromFiles());
    std::filesystem::rename("control.new", "control");
    Model model = builtFromFiles();
    EXPECT_NEAR(dischargeThrough(model, 2), 0.5, 1e-8);

    // Moving the bed needs the vertical distribution of G 3. Without it the grid stays as it was
    // and the log names the missing data set.
    model.sediment.bedlevchange[0].fill(0.1);
    bedchange(model);
    EXPECT_EQ(model.grid.depth({4, 3}), 0.5);
    EXPECT_THAT(fileText("boogie"), HasSubstr("G 3 in control: missing"));

    putFile("loggfil.pre", "T 1\na 2 2 0.1 1\n");
    EXPECT_EQ(exitOf(builtFromFiles), Exit::Refused);
}

TEST_F(StartState, UnusableInputIsNamed)
{
    // Removes a data set from its name to the end of its line. A name that the control text does
    // not hold makes erase throw std::out_of_range.
    const auto without = [](std::string_view dataSet) {
        std::string text = Channel{}.control();
        const std::size_t at = text.find(dataSet);
        return text.erase(at, text.find('\n', at) - at);
    };
    const auto with = [](std::string_view dataSets) { return Channel{}.control().append(dataSets); };
    const Channel leftHanded{.width = -2.0};
    const Channel folded{.bedNode = [](int i, int j) { return Vector3{i == 6 ? 4.5 : i, 0.5 * j, 0.0}; }};
    // The position is captured by value, because the returned channel keeps the lambda after this
    // call has ended. Node (4, 3) normally lies at (3.0, 1.0): x = 4.3 passes its neighbour at
    // 4.0, y = 1.6 the one at 1.5, and x = 1.7 the one at 2.0. The cell that is turned over
    // differs, and the message must name it.
    const auto movedNode = [](Vector3 position) {
        return Channel{.bedNode = [position](int i, int j) {
            return i == 4 && j == 3 ? position : Vector3{i - 1.0, 0.5 * (j - 1), 0.0};
        }};
    };
    // The width is 0.1 * (i - 1) per column and vanishes at i = 1, which leaves that section
    // without flow area. The next channel drops 2 m per section, far more than its depth.
    const Channel pointed{.bedNode = [](int i, int j) { return Vector3{1.0 * i, 0.1 * (i - 1) * j, 0.0}; }};
    const Channel steep{.bedNode = [](int i, int j) { return Vector3{1.0 * i, 0.5 * j, 2.0 * (9 - i)}; }};
    const BranchedChannel branched(true);

    const struct {
        std::string control;
        Channel grid;
        Exit code;
        const char* text;
    } cases[] = {
        {without("W 1"), {}, Exit::Refused, "W 1 is missing"},
        {with("G 3 100 100 100 100 100 100"), {}, Exit::Refused, "no depth"},
        {with("G 3 0 0 20 40 60 100"), {}, Exit::FlatCell, "bed cell without height"},
        {with("G 3 0 20 40 40 60 100"), {}, Exit::FlatCell, "k=4 has no height"},
        {with("W 2 3 4 4 9"), {}, Exit::FileOrMemory, "Crossnr=crossfor for i=4"},
        {with("W 2 3 1 9 9"), {}, Exit::FileOrMemory, "Crossnr=crossfor for i=9"},
        {with(""), leftHanded, Exit::BadGrid, "cell i=2 j=2"},
        {with(""), folded, Exit::BadGrid, "cell i=6 j=2"},
        {with(""), movedNode({4.3, 1.0, 0.0}), Exit::BadGrid, "folded or left-handed in cell i=5 j=3"},
        {with(""), movedNode({3.0, 1.6, 0.0}), Exit::BadGrid, "folded or left-handed in cell i=4 j=4"},
        {with(""), movedNode({1.7, 1.0, 0.0}), Exit::BadGrid, "folded or left-handed in cell i=4 j=3"},
        {with("W 2 0"), pointed, Exit::FileOrMemory, "i=1 has no flow area"},
        {with(""), steep, Exit::Refused, "cross-section 4 falls dry"},
        {branched.control() + "W 3 1 9 -4", branched, Exit::BadGrid, "cell i=10"},
        {branched.control() + "W 3 2 9 4 10 5", branched, Exit::Refused, "MB-6"},
    };
    for (const auto& c : cases) {
        // Both files are rewritten for each case, so no case inherits the input of the one before.
        putFile("control", c.control);
        putFile("koordina", c.grid.koordina());
        const std::optional<FatalError> error = fatalErrorOf(builtFromFiles);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->code(), c.code) << c.text;
        EXPECT_THAT(error->what(), HasSubstr(c.text));
    }
}

} // namespace
} // namespace juvor
