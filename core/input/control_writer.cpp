#include "core/input/control_writer.h"

#include "core/base/log.h"
#include "core/base/output_file.h"
#include "core/base/status.h"
#include "core/grid/node_levels.h"
#include "core/input/data_sets.h"
#include "core/input/plain_data_sets.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace juvor {
namespace {

/// Six decimals, or more digits where those would change the value by more than 0.01 %.
std::string realText(double value)
{
    constexpr double kLargestChange = 1e-4;
    std::string text = format("%lf", value);
    double rounded = 0.0;
    Scanner("", text).read(rounded);
    return std::abs(rounded - value) <= kLargestChange * std::abs(value) ? text : format("%.9g", value);
}

template <typename T>
std::string valueText(T value)
{
    if constexpr (std::is_same_v<T, double>)
        return realText(value);
    else
        return format(std::is_same_v<T, char> ? "%c" : "%d", value);
}

/// Each value with a blank before it.
template <typename... Values>
std::string row(Values... values)
{
    return (format(" %s", valueText(values)) + ...);
}

template <typename List>
std::string rowOf(const List& values)
{
    std::string text;
    for (const auto value : values)
        text += row(value);
    return text;
}

std::string cellsRow(const CellRanges& r)
{
    return row(r.i1, r.i2, r.j1, r.j2, r.k1, r.k2);
}

/// The dialogs accept more than the reader does.
template <typename T>
T nearestAccepted(T value, Limits limits, std::string_view dataSet)
{
    if (limits.contains(double(value)))
        return value;
    const T accepted = T(std::clamp(double(value), limits.low, limits.high));
    logText("Warning: %s cannot hold the value %s; it is written as %s\n", dataSet, valueText(value),
            valueText(accepted));
    return accepted;
}

/// The reader would take whatever it does not take as the title for data sets.
std::string titleText(const std::string& title)
{
    std::string text = format("T   %s", title).substr(0, 1 + kTitleLength);
    std::ranges::replace_if(text, std::not_fn(isPrintable), ' ');
    return text;
}

std::string fieldText(std::span<const char> field)
{
    std::string text(field.begin(), field.end());
    std::ranges::replace(text, '\0', ' ');
    return text;
}

bool outside(double value, double low, double high)
{
    return !Limits{low, high}.contains(value);
}

/// The text of a control file, put together line by line.
class Draft {
public:
    explicit Draft(const Model& model) : grid(model.grid), settings(model.settings), display_(model.display)
    {
    }

    void add(std::string_view start, std::string_view rest = {})
    {
        appendFormat(text, "%s%s\n", start, rest);
    }

    void addPlain(char key, int number, std::string_view comment = {})
    {
        const std::string name = format("%c %d", key, number);
        text += name;
        for (const PlainValue& value : plainValues(key, number, grid, settings, display_))
            std::visit([&](auto* target) { text += row(nearestAccepted(*target, value.limits, name)); },
                       value.target);
        add(comment);
    }

    void addSizes(std::string_view gap)
    {
        add(format("G 1%s%sgrid and array sizes",
                   row(grid.xnumber, grid.ynumber, grid.znumber, settings.lnumber), gap));
    }

    void addLevels(std::string_view gap)
    {
        add(format("G 3%s%svertical grid distribution",
                   rowOf(std::span(settings.zdistrib).subspan(1, grid.znumber)), gap));
    }

    void addStartValues()
    {
        addPlain('W', 1);
        add("W 2", row(settings.initarray.size()) + rowOf(settings.initarray));
    }

    const Grid& grid;
    Settings settings; ///< a copy, because the table of plain data sets points at values that can be written
    std::string text;

private:
    Display display_;
};

void addRun(Draft& draft)
{
    const Settings& s = draft.settings;
    draft.add(titleText(s.Title), "                              title field");
    if (s.debugging == 'D' || s.debugging == 'C')
        draft.addPlain('F', 1);
    draft.add("F 2", fieldText(s.run) + "        run choice");
    if (outside(s.relax_morph, 0.499, 0.501) || s.iter_morph != 500 || outside(s.conv_morph, 0.0099, 0.0101))
        draft.addPlain('F', 4, "    morphology data");
    if (outside(s.ConcFormCoeff, 0.0149, 0.0151) || outside(s.ConcFormTstar, 1.49, 1.51) ||
        outside(s.ConcFormDstar, 0.29, 0.31))
        draft.addPlain('F', 6);
    draft.add("F 7", fieldText(std::span(s.options).subspan(1)) + "   run options");
}

/// Those that differ noticeably from their defaults.
void addParameters(Draft& draft)
{
    struct Line {
        int number;
        bool wanted;
        std::string_view comment{};
    };
    const Settings& s = draft.settings;
    const Line lines[] = {
        {8, outside(s.MaxBedChange, 0.09, 0.11)},
        {9, outside(s.EddyMult, 0.99, 1.01)},
        {10, s.SedimentFormula != 'R', "   sediment formula"},
        {11, outside(s.density, 2.64, 2.66) || outside(s.shieldscoeff, 0.046, 0.048)},
        {12, outside(s.Schmidt, 0.99, 1.01)},
        {16, kRoughnessLimits.contains(s.XksWall), "   roughness in meters"},
        {17, s.TimeStep > 1e-10, " time step in seconds"},
        {21, outside(s.RelaxRhieChow, 0.99, 1.01), " rhiechow relaxation"},
        {23, s.FillPart > 0.0, " accellerated deposition"},
        {25, s.FlagBedPoros},
        {26, outside(s.ConvCoef, 0.299, 0.301)},
        {27, s.SedimentScheme == 1},
        {30, s.BedFlags != decltype(s.BedFlags){}},
    };
    for (const Line& line : lines)
        if (line.wanted)
            draft.addPlain('F', line.number, line.comment);
}

void addGrid(Draft& draft)
{
    const Settings& s = draft.settings;
    draft.addSizes("    ");
    if (!describeDistributionFault(draft.grid, s))
        draft.addLevels("  ");
    if (s.iSurf > 0)
        draft.addPlain('G', 6);
    for (const IOData& r : s.IO)
        draft.add("G 7", row(r.type, r.side, r.a1, r.a2, r.b1, r.b2, r.paralell, r.update, r.discharge,
                             r.unit1, r.unit2, r.unit3));
    for (const MInitData& r : s.MInit)
        draft.add("G 8", cellsRow(r) + row(r.u, r.v, r.w));
    for (const SedSourceData& r : s.SedSource)
        draft.add("G 12", row(r.block) + rowOf(std::span(r.conc).subspan(1, s.lnumber)));
    for (const OutBlockData& r : s.OutBlock)
        draft.add("G 13", row(r.type) + cellsRow(r));
}

void addSediment(Draft& draft)
{
    constexpr double kSmallestDiameter = 1e-9; // m
    const Settings& s = draft.settings;
    std::string inflows;
    for (int size = 1; size <= s.lnumber; ++size)
        if (s.gsize[size] > kSmallestDiameter) {
            draft.add("S", row(size, nearestAccepted(s.gsize[size], kGrainLimits, "S"),
                               nearestAccepted(s.fallvelo[size], kGrainLimits, "S")));
            appendFormat(inflows, "I%s\n", row(size, s.inflow[size]));
        }
    draft.text += inflows;
}

void addJointsWallsAndMarks(Draft& draft)
{
    const Settings& s = draft.settings;
    if (s.MBNo > 0) {
        std::string joints = row(s.MBNo);
        for (int b = 1; b <= s.MBNo; ++b)
            joints += row(s.MBSkjot[b], s.MBStart[b]);
        draft.add("W 3", joints);
    }
    for (const MWallData& r : s.MWall)
        draft.add("W 4", row(r.dir, r.posneg, r.node, r.a1, r.a2, r.b1, r.b2));

    const auto nodeRow = [&grid = draft.grid](int i, int j, std::string_view name) {
        return row(nearestAccepted(i, indices(0, grid.xnumber), name),
                   nearestAccepted(j, indices(0, grid.ynumber), name));
    };
    for (const FixedNode& r : s.fixedNodes)
        draft.add("W 6", nodeRow(r.iFast, r.jFast, "W 6"));
    for (const AttractData& r : s.Attract)
        draft.add("W 7", row(r.type) + nodeRow(r.i, r.j, "W 7") + row(r.amp, r.decay));
}

void addSolver(Draft& draft)
{
    draft.addPlain('K', 1);
    draft.addPlain('K', 2);
    for (const int perEquation : {3, 4, 5, 6})
        draft.addPlain('K', perEquation, " ");
    if (draft.settings.simple != 'Y')
        draft.add("K 9 N");
    if (draft.settings.lcray != 'Y')
        draft.add("K 10 N");
}

void warnOfCoarseLines(const Settings& settings)
{
    for (const char option : {'D', 'J'})
        if (std::ranges::count(settings.options, option) > 0)
            logText("Warning: 'control.new' keeps option %c of F 7; take it out for use with 'koordina.new', "
                    "which holds every grid line\n",
                    option);
}

void save(const Draft& draft, const std::string& name)
{
    if (writeFile(name, draft.text))
        return;
    const std::string message = format("cannot open file '%s' ", name);
    setMessage(message);
    throw FatalError(Exit::MissingInput, message);
}

} // namespace

void writeControl(const Model& model)
{
    Draft draft(model);
    addRun(draft);
    addParameters(draft);
    addGrid(draft);
    draft.addPlain('P', 2);
    draft.addPlain('P', 3, " ");
    addSediment(draft);
    draft.addStartValues();
    addJointsWallsAndMarks(draft);
    addSolver(draft);
    save(draft, "control.new");
    warnOfCoarseLines(model.settings);
}

void writeControlMin(Model& model)
{
    Settings& settings = model.settings;
    const Grid& grid = model.grid;
    if (grid.znumber >= std::ssize(settings.zdistrib))
        fail(Exit::Unusable, "Error - increase zdistrib array\n");
    for (int k = 1; k <= grid.znumber; ++k)
        settings.zdistrib[k] = 100.0 * (k - 1) / (grid.znumber - 1);
    settings.initarray = {1, grid.xnumber / 2, grid.xnumber};

    Draft draft(model);
    draft.add(titleText(settings.Title), "                             title field ");
    draft.addSizes("     ");
    draft.addLevels("      ");
    draft.addStartValues();
    draft.add("K 1 40000 60000");
    draft.add("K 2 0 1");
    save(draft, "control");
}

} // namespace juvor
