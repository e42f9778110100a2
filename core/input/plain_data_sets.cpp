/*
 * Keeps tables of the data sets that are simple rows of values, and reads them. A table function
 * maps a data set number to pointers into the settings or the display, each with its limits, and
 * plainValues picks the row. readPlainDataSet writes through these pointers first and tests
 * afterwards, so a refused value is already stored. The tables are built anew at each call,
 * because some G and P limits follow from the grid sizes.
 */
#include "core/input/plain_data_sets.h"

#include "core/base/format.h"

#include <algorithm>
#include <span>

namespace juvor {
namespace {

using Values = std::vector<PlainValue>;
using Table = std::map<int, Values>;

constexpr Limits kSwitch{0, 1};
constexpr Limits kFraction{0, 1};
constexpr Limits kNotNegative{.low = 0};
constexpr Limits kPorosity{0.001, 1};
constexpr Limits kPorosityRelaxation{-1, 10};
// The smallest normal positive double, as a low limit that shuts out 0 itself.
constexpr double kAboveZero = std::numeric_limits<double>::min();

// The array must hold six entries from first on, as subspan does not promise to test this.
template <typename T, std::size_t Size>
Values six(std::array<T, Size>& targets, std::size_t first, Limits limits)
{
    Values values;
    for (T& target : std::span(targets).subspan(first, 6))
        values.push_back({&target, limits});
    return values;
}

// F 17 and F 33 both set TimeStep, and F 22 and F 25 share two porosity values, so the data set
// read later wins. The low limit of TimeStep differs: 1e-10 on F 17, 1e-20 on F 33.
Table tableF(Settings& s)
{
    return {
        {1, {{&s.debugging}}},
        {3, {{&s.convergence}}},
        {4, {{&s.relax_morph}, {&s.iter_morph, kNotNegative}, {&s.conv_morph, kNotNegative}}},
        {6, {{&s.ConcFormCoeff}, {&s.ConcFormTstar}, {&s.ConcFormDstar}}},
        {8, {{&s.MaxBedChange, kFraction}}},
        {9, {{&s.EddyMult, {0.1, 10}}}},
        {10, {{&s.SedimentFormula}}},
        {11, {{&s.density, {1, 10}}, {&s.shieldscoeff, {0.02, 0.1}}}},
        {12, {{&s.Schmidt, {kAboveZero, 5}}}},
        {13, {{&s.StressDiff, {0, 5}}}},
        {14, {{&s.ArtDiff, {0, 5e10}}}},
        {15, {{&s.FlagWallAll, kSwitch}}},
        {16, {{&s.XksWall, kRoughnessLimits}}},
        {17, {{&s.TimeStep, {.low = 1e-10}}}},
        {18, {{&s.SourDens, {1e-4, 100}}}},
        {19, {{&s.InitPres, {0, 10}}}},
        {20, {{&s.IterF2, {.low = 1}}}},
        {21, {{&s.RelaxRhieChow, {-1, 2}}}},
        {22, {{&s.MinPorosity, kPorosity}, {&s.RelaxPorosity, kPorosityRelaxation}}},
        {23, {{&s.FillPart, kFraction}, {&s.FillCriteria, kNotNegative}}},
        {24, {{&s.TurbulenceModel, {0, 10}}}},
        {25,
         {{&s.MinPorosity, kPorosity},
          {&s.RelaxPorosity, kPorosityRelaxation},
          {&s.RoughPoros1, kPorosity},
          {&s.RoughPoros2, kPorosity},
          {&s.DiamPoros, {0, 5}}}},
        {26, {{&s.ConvCoef, {0, 15}}}},
        {27, {{&s.SedimentScheme, {0, 10}}}},
        {28,
         {{&s.ADFlag, kSwitch},
          {&s.ADSmearNo, kNotNegative},
          {&s.ADConvNo, kNotNegative},
          {&s.ADSmearLim, {0, 100}}}},
        {30, six(s.BedFlags, 0, {0, 6})},
        {31, {{&s.PorosMult1, {0, 10}}, {&s.PorosMult2, {0, 10}}}},
        {32, {{&s.twoDratio, {0, 1000}}}},
        {33, {{&s.TimeStep, {.low = 1e-20}}, {&s.TransInnerIter, kNotNegative}}},
        {34, {{&s.ArtEddyVisc, kNotNegative}}},
        {35, {{&s.relaxBedShear, kFraction}}},
        {36, {{&s.FlagTFS, kSwitch}}},
        {37, {{&s.FlagTSC, kSwitch}}},
        {38, {{&s.InputErrorLimit, kNotNegative}}},
    };
}

// The limits are those of the grid at the moment of the call: with xnumber 10, iSurf may reach 11
// but SpecEnergy only 10.
Table tableG(const Grid& grid, Settings& s)
{
    return {
        {6,
         {{&s.iSurf, indices(1, grid.xnumber, 1)},
          {&s.jSurf, indices(1, grid.ynumber, 1)},
          {&s.kSurf},
          {&s.RelaxSurface, {1e-5, 10}},
          {&s.ConvSurface, {1e-10, 10}}}},
        {9, {{&s.SpecEnergy, indices(1, grid.xnumber)}}},
    };
}

Table tableK(Settings& s)
{
    return {
        {1, {{&s.iterGlobalMax, kNotNegative}, {&s.IterSurface}}},
        {2, {{&s.FlagWall, kSwitch}, {&s.FlagRoof, kSwitch}}},
        {3, six(s.relax, kEquationU, {0, 5})},
        {4, six(s.sweeps, kEquationU, {0, 20})},
        {5, six(s.blockcorr, kEquationU, kSwitch)},
        {6, six(s.sou, kEquationU, kSwitch)},
        {7, six(s.corr, kEquationU, kSwitch)},
        {8, {{&s.conti}}},
        {9, {{&s.simple}}},
        {10, {{&s.lcray}}},
    };
}

Table tableP(const Grid& grid, int lnumber, Display& d)
{
    return {
        {2, {{&d.xscale}, {&d.yscale}, {&d.zscale}, {&d.movex}, {&d.movey}}},
        {3,
         {{&d.xnode, indices(1, grid.xnumber, 1)},
          {&d.ynode, indices(1, grid.ynumber, 1)},
          {&d.znode, indices(1, grid.znumber, 1)},
          {&d.lnode, indices(0, lnumber)}}},
        {4, {{&d.graph}}},
    };
}

Table tableW(Settings& s)
{
    return {
        {1, {{&s.ManningInit, kManningLimits}, {&s.discharge, {1e-10, 1e15}}, {&s.level, {.high = 10000}}}}};
}

/// The names of the values of a data set that has no defaults: it gives a place, or the start water levels.
std::string_view requiredValues(char key, int number)
{
    if (key == 'G' && number == 9)
        return "the cross-section";
    if (key == 'W' && number == 1)
        return "M, the discharge, the level";
    // Empty means that the values may be left out.
    return {};
}

bool isAccepted(const PlainValue& value)
{
    return std::visit([&](auto* target) { return value.limits.contains(double(*target)); }, value.target);
}

std::string refusal(char key, int number)
{
    return refusalOf(key, number) + (key == 'G' && number == 6 ? "\n" : "");
}

} // namespace

// Looking up an absent number in the temporary map inserts an empty row, so the caller gets no
// values, not an error. The pointers lead into the settings and the display, and so outlast the
// table.
Values plainValues(char key, int number, const Grid& grid, Settings& settings, Display& display)
{
    switch (key) {
    case 'F':
        return tableF(settings)[number];
    case 'G':
        return tableG(grid, settings)[number];
    case 'K':
        return tableK(settings)[number];
    case 'P':
        return tableP(grid, settings.lnumber, display)[number];
    case 'W':
        return tableW(settings)[number];
    default:
        return {};
    }
}

// Only the limits leave this function, since the pointers die with the local model. Limits that
// depend on the grid would be those of a default one. A position the row does not have makes at
// throw std::out_of_range.
Limits plainLimits(char key, int number, std::size_t position)
{
    Model any;
    return plainValues(key, number, any.grid, any.settings, any.display).at(position).limits;
}

void readPlainDataSet(ControlScan& scan, char key, int number)
{
    // Called once for the targets and again inside the test, so that the test uses the grid sizes
    // known when it runs.
    const auto values = [&model = scan.model, key, number] {
        return plainValues(key, number, model.grid, model.settings, model.display);
    };
    const std::string_view required = requiredValues(key, number);
    const Values targets = values();
    for (int position = 1; const PlainValue& value : targets) {
        // The first value that cannot be read ends the list: with two numbers on P 3, lnode is not
        // touched.
        if (!std::visit([&](auto* target) { return scan.text.read(*target); }, value.target)) {
            if (!required.empty())
                scan.refuseMissing(ControlScan::nthName(required, position), position);
            scan.warnIfNumbersFollow(position, int(targets.size()));
            break;
        }
        ++position;
    }

    // Tests the whole row, including values that were not read. An unknown data set has an empty
    // row, for which all_of is true, so it passes.
    const auto accepted = [values] { return std::ranges::all_of(values(), isAccepted); };
    // The limits of these two keys can depend on the grid, so the test is handed over as a
    // function instead of a result.
    if (key == 'G' || key == 'P')
        scan.requireOfGrid(accepted, refusal(key, number));
    else
        scan.require(accepted(), refusal(key, number));
}

} // namespace juvor
