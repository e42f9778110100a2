/*
 * Defines two dialogs, one for the sediment parameters and one for a table of grain sizes. Each
 * pairs a template, which places the items, with a tie function, which binds the same ids to
 * settings of the model; editModel receives the dialog, the accepting button and the tie function.
 * The ids link the two halves, so an entry added to a template needs its line in the tie function
 * as well. Several ranges come from the limits of the control file, narrowed where the formulas
 * need it.
 */
#include "ui/dialogs/sediment_dialogs.h"

#include "core/input/plain_data_sets.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/form.h"

namespace juvor {
namespace {

using namespace items;

// The numbers have gaps and do not keep groups together: kSortingByBoth is 6134, while the other
// two choices of its group are 6123 and 6124. 6106 is taken as well, by a heading in
// parameterTemplate.
enum ParameterItem {
    kVanRijn = 6101,
    kAckersWhite,
    kEngelundHansen,
    kYang,
    kMeyerPeter,
    kCoefficient = 6110,
    kTstarExponent,
    kDstarExponent,
    kDensity,
    kShields,
    kMaxBedChange,
    kIterations,
    kSecondOrder,
    kUniformInflow,
    kGradingByUser = 6120,
    kGradingByShields,
    kGradingZero,
    kNoSorting,
    kSortingByDeposition,
    kDefaultGradient,
    kZeroGradient,
    kExtrapolatedGradient,
    kNoErosion,
    kUnderInflow = 6130,
    kConvergence = 6133,
    kSortingByBoth,
};

/// To these the number of the size is added.
enum DataColumn { kInflow = 6000, kDiameter = 6010, kFallVelocity = 6020 };

// The ids of the columns lie ten apart, so inflow takes 6001 to 6007 and diameter 6011 to 6017. An
// eleventh row would give 6011 to both.
constexpr int kSizeRows = 7;
// Neither flag is set, so both ends are left out: a diameter lies above 0 and below 1 m.
constexpr Interval kDiameters = {0.0, 1.0};

// The radio buttons form four groups, for the formula, the initial distribution, its recalculation
// and the gradient. tieParameters gives each group one setting, and each button the value it
// stands for.
platform::DialogTemplate parameterTemplate()
{
    return {.title = "Sediment parameters",
            .size = {372, 231},
            .items =
                {
                    text({8, 219}, "Sediment discharge formula", 116),
                    radio(kVanRijn, {10, 206}, "van Rijn"),
                    radio(kEngelundHansen, {9, 194}, "Engelund/Hansen"),
                    radio(kMeyerPeter, {10, 182}, "Mayer-Peter/Mueller"),
                    radio(kYang, {9, 169}, "Yang's streampower formula"),
                    radio(kAckersWhite, {10, 157}, "Ackers/White"),
                    text({5, 141}, "Parameters for van Rijn's formula", 108),
                    entry(kCoefficient, {7, 128}),
                    entry(kTstarExponent, {63, 128}),
                    entry(kDstarExponent, {119, 128}),
                    text({3, 107}, "Relative sediment density"),
                    entry(kDensity, {122, 107}),
                    text({4, 93}, "Shield's coefficient"),
                    entry(kShields, {121, 92}),
                    text({6, 75}, "Max. bed change "),
                    entry(kMaxBedChange, {123, 74}),
                    text({5, 57}, "Iterations for concentration"),
                    entry(kIterations, {129, 56}),
                    text({5, 40}, "Convergence criteria"),
                    entry(kConvergence, {117, 40}),
                    text({211, 218}, "Initial grain size distribution"),
                    radio(kGradingByUser, {231, 203}, "User defined"),
                    radio(kGradingByShields, {232, 193}, "Shield's method"),
                    radio(kGradingZero, {232, 183}, "Zero"),
                    text({212, 169}, "Grain size distribution recalculation", 6106),
                    radio(kNoSorting, {222, 154}, "None"),
                    radio(kSortingByDeposition, {221, 143}, "Based on deposition"),
                    radio(kSortingByBoth, {221, 132}, "Based on erosion and deposition"),
                    text({215, 112}, "Bed concentration gradient"),
                    radio(kDefaultGradient, {223, 100}, "Default"),
                    radio(kZeroGradient, {224, 89}, "First order, zero gradient"),
                    radio(kExtrapolatedGradient, {223, 78}, "Second order extrapolation"),
                    text({218, 63}, "Bed concentration limits"),
                    checkBox(kNoErosion, {229, 51}, "No erosion"),
                    checkBox(kUnderInflow, {229, 39}, "Under inflow value"),
                    text({221, 26}, "Other choises", 6527),
                    checkBox(kSecondOrder, {231, 14}, "SOU"),
                    checkBox(kUniformInflow, {231, 4}, "Uniform inflow"),
                    button(kStandardButtons.accept, {17, 2}, "OK"),
                    button(kStandardButtons.cancel, {68, 2}, "Cancel"),
                    button(kStandardButtons.help, {121, 2}, "Help"),
                },
            .hasCloseButton = true};
}

/// What the control file accepts as this value of an F data set.
Interval inControl(int number, std::size_t position)
{
    // Positions count from 0: in F 11 the density is at 0 and Shield's coefficient at 1.
    return asRange(plainLimits('F', number, position));
}

/// The formulas divide by the density less that of water.
Interval usableDensities()
{
    // The flag of the low end stays unset, so 1.0 itself is refused, as it would make the divisor
    // zero. Where the data set is narrower than this, its own limit holds.
    return inControl(11, 0).within({.low = 1.0});
}

void tieParameters(Form& form, Model& model)
{
    Settings& s = model.settings;
    form.choice(
        s.SedimentFormula,
        {{kVanRijn, 'R'}, {kEngelundHansen, 'E'}, {kMeyerPeter, 'M'}, {kYang, 'Y'}, {kAckersWhite, 'A'}});
    // These three are tied without a range, as are the iterations and the convergence criteria
    // below.
    form.number(kCoefficient, "van Rijn's coefficient", s.ConcFormCoeff, "%lf ");
    form.number(kTstarExponent, "van Rijn's exponent of T", s.ConcFormTstar, "%lf ");
    form.number(kDstarExponent, "van Rijn's exponent of D*", s.ConcFormDstar, "%lf ");
    form.number(kDensity, "Relative sediment density", s.density, "%lf ", usableDensities());
    form.number(kShields, "Shield's coefficient", s.shieldscoeff, "%lf ", inControl(11, 1));
    form.number(kMaxBedChange, "Max. bed change (m)", s.MaxBedChange, "%lf ", inControl(8, 0));
    form.number(kIterations, "Iterations for concentration", s.iter_morph, "%d ");
    form.number(kConvergence, "Convergence criteria", s.conv_morph, "%lf ");

    form.choice(s.BedFlags[0], {{kGradingByUser, 0}, {kGradingByShields, 1}, {kGradingZero, 2}});
    // The stored value is not the place in the list: the three buttons stand for 0, 3 and 5, and
    // no button stands for 1, 2 or 4.
    form.choice(s.BedFlags[1], {{kNoSorting, 0}, {kSortingByDeposition, 3}, {kSortingByBoth, 5}});
    form.choice(s.BedFlags[2], {{kDefaultGradient, 0}, {kZeroGradient, 1}, {kExtrapolatedGradient, 2}});
    form.checkBox(kNoErosion, s.BedFlags[3]);
    form.checkBox(kUnderInflow, s.BedFlags[4]);
    form.checkBox(kSecondOrder, s.SedimentScheme);
    form.checkBox(kUniformInflow, s.FlagZ0Small);
}

platform::DialogTemplate dataTemplate()
{
    std::vector list = {text({43, 143}, "Inflow"), text({110, 143}, "Size"), text({180, 143}, "Fallvel.")};
    for (int size = 1; size <= kSizeRows; ++size) {
        // Row 1 comes to y = 128 and row 7 to 32, between the headings at 143 and the buttons at
        // 5.
        const int y = 144 - 16 * size;
        list.insert(list.end(),
                    {text({5, y}, format("Size %d", size)), entry(kInflow + size, {43, y}, {45, 8}),
                     entry(kDiameter + size, {110, y}, {45, 8}),
                     entry(kFallVelocity + size, {180, y}, {45, 8})});
    }
    list.insert(list.end(), {button(kStandardButtons.accept, {36, 5}, "OK"),
                             button(kStandardButtons.cancel, {93, 5}, "Cancel"),
                             button(kStandardButtons.help, {149, 5}, "Help")});
    return {.title = "Sediment data", .size = {305, 162}, .items = list, .hasCloseButton = true};
}

// Ties one row per size. The size number is added to the base id of the column and is also the
// index into the settings, which are used from entry 1 on.
void tieData(Form& form, Model& model)
{
    Settings& settings = model.settings;
    for (int size = 1; size <= kSizeRows; ++size) {
        // Row 1 stays open whatever lnumber is. With lnumber = 3, rows 4 to 7 show "N/A" and are
        // not tied to their settings.
        if (size > 1 && size > settings.lnumber) {
            for (const int column : {kInflow, kDiameter, kFallVelocity})
                form.unused(column + size, "N/A");
            continue;
        }
        form.number(kInflow + size, format("Size %d, inflow (kg/s)", size), settings.inflow[size], "%lf ",
                    kPositive);
        form.number(kDiameter + size, format("Size %d, diameter (m)", size), settings.gsize[size], "%lf ",
                    kDiameters);
        // kPositive brings its open end to the grain limits: 0 is refused even if these start at
        // 0.
        form.number(kFallVelocity + size, format("Size %d, fall velocity (m/s)", size),
                    settings.fallvelo[size], "%lf ", kPositive.within(asRange(kGrainLimits)));
    }
}

} // namespace

void editSedimParam(const platform::Window& owner, Workspace& workspace)
{
    platform::Dialog dialog(parameterTemplate(), &owner);
    // The tie function is passed, not called: the Form it is given decides between filling and
    // reading.
    editModel(dialog, kStandardButtons.accept, workspace, tieParameters);
}

void editSedimData(const platform::Window& owner, Workspace& workspace)
{
    platform::Dialog dialog(dataTemplate(), &owner);
    editModel(dialog, kStandardButtons.accept, workspace, tieData);
}

} // namespace juvor
