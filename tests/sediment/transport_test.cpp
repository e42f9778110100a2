/*
 * Checks how sediment moves with the water: that mass is kept around obstacles, joints and
 * outlets, that profiles and loads tend to the known ones, and that the rules for the bed cells
 * hold. Cases are put together from short data-set strings appended to a channel, which is then
 * run through flow and sediment. Fluxes are taken from the mass balance, concentrations straight
 * from the cells. Cells count from 2 in each direction, so the usual flume has layers 2 to 6 and
 * columns 2 to 5 across.
 */
#include "core/base/loops.h"
#include "sediment/bed_exchange.h"
#include "sediment/concentrations.h"
#include "sediment/mass_balance.h"
#include "sediment/sediment_run.h"
#include "sediment/transport_formulas.h"
#include "tests/sediment/reaches.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

const std::string kSecondOrder = "F 27 1\n";
// Blocks cell 5 along the flume over its full depth, but only columns 2 and 3 of the four across,
// so the water passes on one side.
const std::string kPier = "G 13 1 5 5 2 3 2 6\n";
const std::string kSill = "G 13 2 5 5 2 5 2 3\n";    ///< across the flume, with a floor on top
const std::string kCurtain = "G 13 3 5 5 2 5 5 6\n"; ///< hangs from the surface, with a roof below
/// Thin plates, each flagged on one of its two cells.
const std::string kWeirFlaggedUpstream = "W 4 1 -1 5 2 5 2 3\n"; ///< across the flume, on the bed
const std::string kWeirFlaggedDownstream = "W 4 1 1 6 2 5 2 3\n";
const std::string kBaffleFlaggedUpstream = "W 4 1 -1 5 2 5 5 6\n"; ///< hangs from the surface
const std::string kBaffleFlaggedDownstream = "W 4 1 1 6 2 5 5 6\n";
// The plate lies between layers 3 and 4, and covers cells 4 to 6 along the flume over the full
// width.
const std::string kShelfFlaggedBelow = "W 4 3 -1 3 4 6 2 5\n"; ///< flat, in mid-water
const std::string kShelfFlaggedAbove = "W 4 3 1 4 4 6 2 5\n";
// Of the 0.5 m3/s that comes in, 0.2 leaves through the side at cells 5 and 6 and 0.3 at the end.
// The wall there is given separately.
const std::string kSideOutlet = "G 7 0 1 2 5 2 6 0 0 0.5 1 0 0\nG 7 1 -2 5 6 2 6 0 0 0.2 1 0 0\n"
                                "G 7 1 -1 2 5 2 6 0 0 0.3 1 0 0\nW 4 2 0 5 5 6 2 6\n";

/// What a cross-section of the flume carries, kg/s.
double loadThrough(const Model& model, int i)
{
    // Flow times concentration by volume times density, summed over one section. It covers size 1
    // only, which is enough for channels with a single size.
    return model.settings.density *
           sumOverCells({{i, i}, model.grid.cells().j, model.grid.cells().k}, [&](int, int j, int k) {
               return model.flow.flow1(i, j, k) * model.sediment.conc[1](i, j, k);
           });
}

Channel inTenLayers(Channel channel)
{
    channel.znumber = 11;
    return channel;
}

/// A flume of 200 m by 6 m without side walls, at the slope of uniform flow. The Schmidt number makes
/// sediment mix as momentum does.
Channel longFlume(const std::string& dataSets)
{
    Channel channel = flume(
        dataSets + "B 0 0 0 0 0\nW 4 2 0 2 2 21 2 11\nW 4 2 0 4 2 21 2 11\nF 4 0.5 60 0\nF 12 0.7692\n");
    channel.xnumber = 21, channel.ynumber = 4, channel.znumber = 11;
    channel.discharge = 2.1;
    // Falls by 0.0034 m over each 10 m cell, 0.068 m in all, and reaches zero at the last node.
    channel.bedNode = [](int i, int j) { return Vector3{10.0 * (i - 1), 2.0 * (j - 1), 3.4e-3 * (21 - i)}; };
    return channel;
}

TEST(SedimentTransport, WhatEntersLeavesOrSettles)
{
    struct Case {
        const char* name;
        Channel channel;
        std::vector<double> entering; ///< by size, kg/s
        double tolerance;
    };
    // 0.1 m3/s comes in through the joint at a concentration of 2e-4, which at 2650 kg/m3 makes
    // 0.053 kg/s on top of the 0.05 from the inflow face.
    const double throughJoint = 0.1 * 2e-4 * 2650.0;
    const Case cases[] = {
        {"three sizes", flume(kGradedSand, 3), {0.05, 0.1, 0.2}, 2e-3},
        {"second order", inTenLayers(flume(kFineSand + kSecondOrder)), {0.05}, 2e-3},
        {"side outlet", flume(kFineSand + kSideOutlet), {0.05}, 2e-3},
        {"side outlet, second order", flume(kFineSand + kSideOutlet + kSecondOrder), {0.05}, 2e-3},
        {"pier", flume(kFineSand + kPier), {0.05}, 2e-3},
        {"pier, second order", flume(kFineSand + kPier + kSecondOrder), {0.05}, 2e-3},
        {"sill, second order", flume(kFineSand + kSill + kSecondOrder), {0.05}, 2e-3},
        {"curtain, second order", flume(kFineSand + kCurtain + kSecondOrder), {0.05}, 2e-3},
        {"weir flagged upstream, second order",
         flume(kFineSand + kWeirFlaggedUpstream + kSecondOrder),
         {0.05},
         2e-3},
        {"weir flagged downstream, second order",
         flume(kFineSand + kWeirFlaggedDownstream + kSecondOrder),
         {0.05},
         2e-3},
        {"baffle flagged upstream, second order",
         flume(kFineSand + kBaffleFlaggedUpstream + kSecondOrder),
         {0.05},
         2e-3},
        {"baffle flagged downstream, second order",
         flume(kFineSand + kBaffleFlaggedDownstream + kSecondOrder),
         {0.05},
         2e-3},
        {"shelf flagged below", flume(kFineSand + kShelfFlaggedBelow), {0.05}, 2e-3},
        {"shelf flagged above", flume(kFineSand + kShelfFlaggedAbove), {0.05}, 2e-3},
        {"shelf flagged below, second order",
         flume(kFineSand + kShelfFlaggedBelow + kSecondOrder),
         {0.05},
         2e-3},
        {"shelf flagged above, second order",
         flume(kFineSand + kShelfFlaggedAbove + kSecondOrder),
         {0.05},
         2e-3},
        {"intake", intake(kFineSand), {0.05}, 2e-3},
        {"confluence", confluence(kFineSand + "G 12 1 2e-4\n"), {0.05 + throughJoint}, 2e-3},
        {"confluence with clear water", confluence(kFineSand), {0.05}, 2e-3},
    };
    // Taken by value, as the data sets are extended below and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        c.channel.dataSets += kToTheEnd;
        const Model model = silted(c.channel);
        for (int size = 1; size <= model.settings.lnumber; ++size) {
            const MassBalance balance = massBalance(model, size);
            // Sizes count from 1, the vector from 0.
            const double given = c.entering[size - 1];
            // The load that enters is prescribed and must be met closely; where it ends up results
            // from the iteration, and gets the wider tolerance below.
            EXPECT_NEAR(balance.entering(), given, 1e-6 * given);
            EXPECT_NEAR(balance.I2 + balance.J2 - balance.J1 + balance.deposition, given, c.tolerance * given)
                << "size " << size;
        }
    }
}

TEST(SedimentTransport, WithoutSettlingAUniformConcentrationStaysUniformAndNothingDeposits)
{
    // The fall velocity is zero and the whole inflow face carries 1e-4. The joint of the
    // confluence has to bring the same, or the two waters would mix to something that is not
    // uniform.
    const std::string dye = "S 1 0.0001 0\nI 1 0\nG 5 1 1 2 5 2 6 1e-4\nF 4 0.5 150 0\n";
    const std::string inJoint = "G 12 1 1e-4\n";
    for (const std::string& scheme : {std::string(), kSecondOrder})
        for (const Channel& channel :
             {flume(dye + kSideOutlet + scheme), intake(dye + scheme), confluence(dye + inJoint + scheme)}) {
            SCOPED_TRACE(channel.dataSets);
            const ScratchFolder folder;
            const Model model = silted(channel);
            const auto deviates = [&](int i, int j, int k) {
                // A millionth of the concentration: what is created or lost in a cell at an outlet
                // or a joint would show here.
                return std::abs(model.sediment.conc[1](i, j, k) - 1e-4) > 1e-10;
            };
            EXPECT_FALSE(findCell(model.grid.cells(), deviates));
            const MassBalance balance = massBalance(model, 1);
            EXPECT_NEAR(balance.deposition, 0.0, 1e-3 * balance.entering());
        }
}

TEST(SedimentTransport, ALongChannelTendsToTheProfileAtWhichMixingBalancesSettling)
{
    const ScratchFolder folder;
    const Model model = silted(longFlume("S 1 0.00015 0.014\nI 1 -1\nF 7 Z       \n"));
    // Close to the downstream end, so that the profile has had most of the length to develop, and
    // in the middle one of the three columns.
    constexpr int i = 19, j = 3;
    const Field3& conc = model.sediment.conc[1];
    const double depth = waterDepth(model.grid, model.geometry, i, j);
    const double rouseNumber = 0.014 / (0.4 * std::sqrt(model.flow.bedshear(i, j) / 1000.0));

    // The bed cell takes the equilibrium value of the formula, which is kept under an index of its
    // own.
    EXPECT_DOUBLE_EQ(conc(i, j, 2), conc(i, j, kEquilibrium));
    // Depth above the cell's centre over height below it, in layers: 8.5 / 1.5 for cell 3 and 2.5
    // / 7.5 for cell 9. In a Rouse profile the concentration goes with a power of this.
    const auto odds = [&](int k) { return (10.0 - (k - 1.5)) / (k - 1.5); };
    for (int k = 3; k <= 8; ++k) {
        const double mixing = 0.5 * (model.flow.diff(i, j, k) + model.flow.diff(i, j, k + 1));
        // Where settling balances mixing, the logarithm of the ratio of two neighbours is fall
        // velocity times spacing over diffusivity. The spacing is a tenth of the depth, as there
        // are ten layers.
        EXPECT_NEAR(std::log(conc(i, j, k) / conc(i, j, k + 1)), 0.014 * 0.1 * depth / mixing, 0.02) << k;
    }
    // The slope between cells 3 and 9 on logarithmic axes is the Rouse number that the computed
    // profile has.
    const double fittedRouseNumber = std::log(conc(i, j, 9) / conc(i, j, 3)) / std::log(odds(9) / odds(3));
    EXPECT_NEAR(fittedRouseNumber, rouseNumber, 0.2 * rouseNumber);
}

TEST(SedimentTransport, UniformFlowCarriesTheLoadOfTheFormula)
{
    for (const char letter : {'E', 'M'}) {
        const ScratchFolder folder;
        const Model model =
            silted(longFlume(std::string("S 1 0.00015 0.014\nI 1 -1\nF 10 ") + letter + "\n"));
        constexpr int i = 19, j = 3;
        // Critical shear grows in proportion to the diameter, so 0.15 mm has half the 0.228 N/m2
        // of sand of 0.3 mm.
        const GrainInFlow grain{.diameter = 1.5e-4,
                                .density = 2.65,
                                .shear = model.flow.bedshear(i, j),
                                .criticalShear = 0.114,
                                .depth = waterDepth(model.grid, model.geometry, i, j),
                                .manning = 60.0};
        std::string remarks;
        // The formula gives a load per metre of width, and the flume is 6 m wide.
        const double load = 6.0 * findTransportFormula(letter)->transport(grain, remarks);
        EXPECT_NEAR(loadThrough(model, i), load, 0.15 * load) << letter;
    }
}

TEST(SedimentTransport, TheLineSolverReachesTheFieldOfThePointSolver)
{
    for (const Channel& channel : {flume(kFineSand + "G 13 1 5 5 2 3 2 6\n"), confluence(kFineSand)}) {
        const ScratchFolder folder;
        Model byPoints = flowing(channel);
        byPoints.settings.iter_morph = 100;
        // A limit of zero keeps either solver from stopping early, so that both fields have
        // settled before they are compared.
        byPoints.settings.conv_morph = 0.0;
        // Copied before either run, so that both solvers start from the same flow and settings.
        Model byLines = byPoints;
        byLines.settings.FlagSedimSolver = 1;
        runSediment(byPoints);
        runSediment(byLines);
        forEachCellInOrder(byPoints.grid.cells(), [&](int i, int j, int k) {
            ASSERT_NEAR(byLines.sediment.conc[1](i, j, k), byPoints.sediment.conc[1](i, j, k), 1e-12);
        });
    }
}

TEST(SedimentTransport, TheGivenLoadEntersEvenWhereTheInflowCannotMoveTheBed)
{
    const ScratchFolder folder;
    Channel basin = flume("S 1 0.0003 0.01\nI 1 0.5\nB 0 0 0 0 0\n");
    basin.bedNode = [](int i, int j) {
        // Level at -0.9 up to node 4, then up by 0.18 a node to zero at node 9, so the water
        // speeds up towards the end.
        return Vector3{i - 1.0, 0.5 * (j - 1), i < 4 ? -0.9 : -0.9 + 0.18 * (i - 4)};
    };
    Model model = flowing(basin);
    ASSERT_FALSE(setUpSediment(model).failed());

    // These two make the case what it claims to be: no transport capacity at the inflow, but some
    // where the water is shallow.
    ASSERT_EQ(model.sediment.conc[1](1, 3, kEquilibrium), 0.0);
    ASSERT_GT(model.sediment.conc[1](9, 3, kEquilibrium), 0.0);
    EXPECT_NEAR(loadThrough(model, 1), 0.5, 1e-6);
    // 0.5 kg/s in 0.5 m3/s is a mean concentration of about 3.8e-4 by volume. The bound shows that
    // the load is spread over the inflow and not pressed into a thin layer.
    EXPECT_LT(std::ranges::max(model.sediment.conc[0].values()), 0.01);
}

TEST(SedimentTransport, TheBedCellRulesHoldInEveryColumn)
{
    using Rule = std::function<bool(const Model&, int i, int j)>;
    const auto bedCell = [](const Model& m, int i, int j) { return m.sediment.conc[1](i, j, 2); };
    const Rule notBelowTheCellAbove = [&](const Model& m, int i, int j) {
        return bedCell(m, i, j) >= m.sediment.conc[1](i, j, 3);
    };
    // A free bed gives off 4e-6 m3/s a column.
    const Rule neverErodes = [](const Model& m, int i, int j) { return bedExchange(m, 1, i, j).net >= 0.0; };
    // The bound is the largest bed concentration among the four inflow columns, which are written
    // out as 2 to 5.
    const Rule underTheInflow = [&](const Model& m, int i, int j) {
        return bedCell(m, i, j) <=
               std::max({bedCell(m, 1, 2), bedCell(m, 1, 3), bedCell(m, 1, 4), bedCell(m, 1, 5)});
    };
    // Layer 2 of the inflow stays clear, so sediment reaches the bed cells from above and they
    // start out below their neighbours.
    const std::string fromAbove = "S 1 0.0001 0.007\nI 1 0\nG 5 1 1 2 5 3 6 1e-4\n";
    const std::string eroding = "S 1 0.0001 0.007\nI 1 0.005\nB 0 0 0 0 0\n";
    const struct {
        std::string dataSets;
        // Counted from zero, so entry 3 is the fourth value of an F 30 line.
        std::array<int, 10> flags;
        Rule holds;
    } cases[] = {
        {fromAbove, {0, 0, 1}, notBelowTheCellAbove},  {fromAbove, {0, 0, 2}, notBelowTheCellAbove},
        {eroding, {0, 0, 0, 1}, neverErodes},          {eroding, {0, 0, 0, 0, 1}, underTheInflow},
        {eroding, {0, 0, 0, 0, 0, 1}, underTheInflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        const ScratchFolder folder;
        Model model = flowing(flume(c.dataSets + kToTheEnd));
        // Refers to the model and does not copy it, so the same check serves before and after the
        // second run.
        const auto breaks = [&](int i, int j, int) { return !c.holds(model, i, j); };
        runSediment(model);
        // The first run has no flags and must break the rule somewhere, or the second would prove
        // nothing.
        EXPECT_TRUE(findCell(model.grid.cells(), breaks)) << "the rule is not needed here";
        model.settings.BedFlags = c.flags;
        runSediment(model);
        EXPECT_FALSE(findCell(model.grid.cells(), breaks));
    }
}

} // namespace
} // namespace juvor
