/*
 * Checks the bed concentration that each transport formula gives, on a model with a grid and a
 * geometry but no computed flow. The tests fill in a shear themselves, and concentrationAt runs
 * the formulas over the whole bed and reads one column. The expected values are worked out by
 * hand, so they do not lean on the code under test.
 */
#include "core/base/arithmetic.h"
#include "core/base/loops.h"
#include "core/grid/block_links.h"
#include "core/grid/metric.h"
#include "sediment/bed_concentration.h"
#include "sediment/water_column.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

/// Sand of 0.3 mm, falling at 0.04 m/s, in five layers of 0.1 m.
Model sandBed(const Channel& channel = {})
{
    Settings settings;
    settings.gsize[1] = 3e-4;
    settings.fallvelo[1] = 0.04;
    Model model = channel.allocated(settings);
    // Blocks and geometry have to be in place before a formula can ask for depths; the flow fields
    // are left to the tests.
    MultiBlockInit(model.grid, model.settings, model.blocks);
    updateGeometry(model);
    return model;
}

// Leaves the chosen formula and shear behind in the model, so calls on one model may follow each
// other in any order. Other changes, such as a new roughness, carry over to the next call.
double concentrationAt(Model& model, char formula, double shear)
{
    model.settings.SedimentFormula = formula;
    model.flow.bedshear.fill(shear);
    // Faults left from earlier work are dropped first, so that the count below belongs to this
    // computation.
    clearArithmeticFaults();
    computeBedConcentrations(model);
    EXPECT_EQ(takeArithmeticFaults(), 0);
    return model.sediment.conc[1](4, 3, kEquilibrium);
}

// At 2 N/m2: critical shear 0.2282 N/m2, mean velocity 0.7632 m/s, Shields parameter 0.4119, Rouse number
// 2.236. For each unit of bed concentration the column carries 0.06487 m2/s, and the bed cell 0.08637 m2/s.
TEST(Formulas, EachGivesTheValueWorkedByHand)
{
    const ScratchFolder folder;
    Model model = sandBed();
    // Turns a load in kg/s per metre of width into a bed concentration by volume. For E,
    // 0.08783303 / (2650 * 0.06486745) gives about 5.11e-4.
    const double perLoad = 1.0 / (2650.0 * 0.06486745);
    // Turns parts per million by weight into the same, with a flow of 0.7632 * 0.5 = 0.3816 m2/s.
    // For Y, 149.4086 ppm gives about 3.32e-4.
    const double perPpm = 1e-6 * 0.7632417 * 0.5 / (2.65 * 0.06486745);
    const std::pair<char, double> worked[] = {
        {'R', 1.060171e-3},          {'E', 0.08783303 * perLoad},
        {'M', 0.09764634 * perLoad}, {'I', 0.08955897 / (2650.0 * 0.08637414)},
        {'A', 280.0757 * perPpm},    {'S', 139.6261 * perPpm},
        {'Y', 149.4086 * perPpm},
    };
    for (const auto& [formula, expected] : worked)
        EXPECT_NEAR(concentrationAt(model, formula, 2.0), expected, 2e-6 * expected) << formula;
}

TEST(Formulas, OnlyEngelundHansenMovesSandBelowTheCriticalShearAndNoneWithoutShear)
{
    const ScratchFolder folder;
    Model model = sandBed();
    // A string_view stops before the terminating null, which a loop over the literal itself would
    // take for an eighth formula.
    for (const char formula : std::string_view("REMIASY")) {
        SCOPED_TRACE(formula);
        EXPECT_EQ(concentrationAt(model, formula, 0.2) > 0.0, formula == 'E');
        for (const double shear : {1e-40, 0.0, -2.0})
            EXPECT_EQ(concentrationAt(model, formula, shear), 0.0) << shear;
    }
}

TEST(Formulas, AckersWhiteAndYangHaveThresholdsOfTheirOwn)
{
    const ScratchFolder folder;
    Model model = sandBed();
    // At 0.25 N/m2 the shear is just above the critical 0.2282, so a zero must come from the
    // formula's own threshold.
    model.sections.ManArray.fill(35.0);
    model.settings.fallvelo[1] = 0.06;
    for (const char formula : {'A', 'Y'}) {
        EXPECT_EQ(concentrationAt(model, formula, 0.25), 0.0) << formula;
        EXPECT_GT(concentrationAt(model, formula, 4.0), 0.0) << formula;
    }
}

TEST(Formulas, ABedThatFallsWithTheFlowErodesMoreEasily)
{
    const ScratchFolder folder;
    Model model = sandBed({.bedNode = [](int i, int j) { return Vector3{1.0 * i, 1.0 * j, -0.75 * i}; }});
    const double level = concentrationAt(model, 'R', 2.0);
    model.settings.FlagBedslopeCorrection = true;

    // On a slope of 0.75 the cosine is 1 / sqrt(1 + 0.5625) = 0.8: the critical shear is
    // multiplied by it downhill and divided by it uphill. Still water gets no correction.
    for (const auto& [velocity, factor] : {std::pair{1.0, 0.8}, {-1.0, 1.25}, {0.0, 1.0}}) {
        model.flow.xvel.fill(velocity);
        bedslope_corr(model);
        for (const int i : {1, 4, model.grid.xnumber + 1})
            EXPECT_NEAR(model.sediment.bedslope_correction(i, 3), factor, 1e-8);
        // Ratio of the excess shears with and without the correction. For 0.8 it is 9.954 / 7.763
        // = 1.282, and to the power 1.5 the concentration grows by about 1.45.
        const double excess = (2.0 / (factor * 0.22822965) - 1.0) / (2.0 / 0.22822965 - 1.0);
        EXPECT_NEAR(concentrationAt(model, 'R', 2.0) / level, std::pow(excess, 1.5), 1e-6);
    }
}

} // namespace
} // namespace juvor
