/*
 * Turns the settings of a model into the text of a control file and writes it in one go. A Draft
 * gathers the lines from copies of the settings and the display, and compares them with a default
 * model to leave out many data sets that the reader would restore by itself. writeControl sends
 * the draft through the add functions, whose order is the order in the file, and saves
 * "control.new". writeControlMin first changes the model, then drafts a short "control". Real
 * numbers are written so that they read back to the same bits, and values outside the reader's
 * limits are moved to the nearest one with a warning.
 */
#include "core/input/control_writer.h"

#include "core/base/log.h"
#include "core/base/output_file.h"
#include "core/base/status.h"
#include "core/grid/node_levels.h"
#include "core/input/control_reader.h"
#include "core/input/data_sets.h"
#include "core/input/plain_data_sets.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

namespace juvor {
namespace {

// Doubles are compared by their bits: 0.0 and -0.0 count as different, and a NaN equals one with
// the same bits, which == would deny.
template <typename T>
bool sameBits(T a, T b)
{
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    else
        return a == b;
}

/// Six decimals where those read back to the same number, else the fewest digits that do.
std::string realText(double value)
{
    // 0.5 becomes "0.500000". 1e-7 would become "0.000000", which reads back as 0, so it falls
    // through to the shortest form, "1e-07".
    std::string text = format("%lf", value);
    if (double back = 0.0; Scanner("", text).read(back) && sameBits(back, value))
        return text;
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return {digits.data(), written.ptr};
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

// Takes a list whose length is known only at run time. An empty one gives an empty text.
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
    // With limits of 0 to 10, a 12 is written as 10. The caller's value is not changed, only what
    // goes into the file.
    const T accepted = T(std::clamp(double(value), limits.low, limits.high));
    logText("Warning: %s cannot hold the value %s; it is written as %s\n", dataSet, valueText(value),
            valueText(accepted));
    return accepted;
}

/// Behind T the reader takes the title up to a character that is not printable, and keeps that as a blank:
/// a tab ends the text, and the rest of the line is passed over where the run string cannot be reached.
std::string titleText(const std::string& title)
{
    constexpr std::size_t kCommentColumn = 32;
    // The blank that the reader makes of the tab would lengthen the title by one at each round of
    // writing and reading, so one blank at the end is dropped first.
    std::string text = title.ends_with(' ') ? title.substr(0, title.size() - 1) : title;
    text.resize(std::min(text.size(), kTitleLength));
    // A character that is not printable would end the title early when it is read.
    std::ranges::replace_if(text, std::not_fn(isPrintable), ' ');
    text = "T" + text + "\t";
    // With T and the tab the text has at most 30 characters, so the subtraction cannot wrap. A
    // title of 5 characters makes 7, and 25 blanks bring the comment to column 32, counted from 0.
    return text + std::string(std::max<std::size_t>(1, kCommentColumn - text.size()), ' ') + "title field";
}

// Only NULs count as empty; a field of blanks is written.
bool isEmpty(std::span<const char> field)
{
    return std::ranges::all_of(field, [](char c) { return c == '\0'; });
}

// The field keeps its full width, with blanks for NULs, so that each character stays at its
// position.
std::string fieldText(std::span<const char> field)
{
    std::string text(field.begin(), field.end());
    std::ranges::replace(text, '\0', ' ');
    return text;
}

/// The text of a control file, put together line by line.
class Draft {
public:
    // The grid is held by reference, so the model must outlive the draft.
    explicit Draft(const Model& model)
        : grid(model.grid), settings(model.settings), display(model.display),
          start_(defaultModel(model.grid, model.settings.lnumber))
    {
        // Replaces the graph in the copy only; the model keeps its own.
        display.graph = model.display.savedGraph();
    }

    void add(std::string_view start, std::string_view rest = {})
    {
        appendFormat(text, "%s%s\n", start, rest);
    }

    // Writes the data set even if all its values are defaults. The values come in the order of the
    // table, each moved into its limits where needed.
    void addPlain(char key, int number, std::string_view comment = {})
    {
        const std::string name = format("%c %d", key, number);
        text += name;
        for (const PlainValue& value : plainValues(key, number, grid, settings, display))
            std::visit([&](auto* target) { text += row(nearestAccepted(*target, value.limits, name)); },
                       value.target);
        // Ends the line that the name began, also where the comment is empty.
        add(comment);
    }

    /// Whether a plain data set holds a value, to the bit, other than the one the reader starts from.
    bool differs(char key, int number)
    {
        // Both lists must come from the same key, number and grid: they are compared position by
        // position, and std::get throws if the types at a position differ.
        const std::vector now = plainValues(key, number, grid, settings, display);
        const std::vector then = plainValues(key, number, grid, start_.settings, start_.display);
        return !std::ranges::equal(now, then, [](const PlainValue& a, const PlainValue& b) {
            return std::visit(
                [&](auto* target) { return sameBits(*target, *std::get<decltype(target)>(b.target)); },
                a.target);
        });
    }

    // A data set can be left out because the reader gives its settings the same defaults before it
    // reads.
    void addIfDiffers(char key, int number, std::string_view comment = {})
    {
        if (differs(key, number))
            addPlain(key, number, comment);
    }

    void addSizes(std::string_view gap)
    {
        add(format("G 1%s%sgrid and array sizes",
                   row(grid.xnumber, grid.ynumber, grid.znumber, settings.lnumber), gap));
    }

    void addLevels(std::string_view gap)
    {
        // Levels are numbered from 1: with a znumber of 3, entries 1 to 3 are written and entry 0
        // is not.
        add(format("G 3%s%svertical grid distribution",
                   rowOf(std::span(settings.zdistrib).subspan(1, grid.znumber)), gap));
    }

    void addStartValues()
    {
        // Without W 1 the discharge stays at a default that W 1 cannot hold.
        if (differs('W', 1))
            addPlain('W', 1);
        // The count comes first: the sections 1, 10 and 20 give "W 2 3 1 10 20".
        add("W 2", row(settings.initarray.size()) + rowOf(settings.initarray));
    }

    /// The settings and the display as the reader sets them before it reads a data set.
    const Settings& defaults() const { return start_.settings; }
    const Display& defaultDisplay() const { return start_.display; }

    const Grid& grid;
    /// Copies, because the table of plain data sets points at values that can be written.
    Settings settings;
    Display display;
    std::string text;

private:
    // The defaults for this grid and lnumber. They are only compared with and never written.
    Model start_;
};

void addRun(Draft& draft)
{
    const Settings& s = draft.settings;
    if (!s.Title.empty())
        draft.add(titleText(s.Title));
    draft.addIfDiffers('F', 1);
    if (!isEmpty(s.run))
        draft.add("F 2", fieldText(s.run) + "        run choice");
    draft.addIfDiffers('F', 4, "    morphology data");
    draft.addIfDiffers('F', 6);
    // Entry 0 of the options is neither tested nor written.
    if (!isEmpty(std::span(s.options).subspan(1)))
        draft.add("F 7", fieldText(std::span(s.options).subspan(1)) + "   run options");
}

/// B and W 5. The reader looks for them only in about the first 10,000 characters, so they follow the few
/// short lines of the run, ahead of every data set whose length has no bound.
void addArrayValues(Draft& draft, const Model& model)
{
    for (const BedSampleArea& area : draft.settings.bedAreas)
        draft.add("B", row(area.sample, area.columns.i1, area.columns.i2, area.columns.j1, area.columns.j2));

    const Field1& manning = model.sections.ManArray;
    // Without the array there are no values by section to write.
    if (manning.empty())
        return;
    std::string sections;
    int count = 0;
    // Section 0 is included. Sections that hold the initial value are left out.
    for (int i = 0; i <= draft.grid.xnumber; ++i)
        if (!sameBits(manning(i), draft.settings.ManningInit)) {
            sections += row(i, manning(i));
            ++count;
        }
    // The count must precede the pairs, so these are collected first. If only sections 3 and 7
    // differ, the line holds 2 and then two pairs of section and value.
    if (count > 0)
        draft.add("W 5", row(count) + sections);
}

void addParameters(Draft& draft)
{
    struct Line {
        int number;
        std::string_view comment{};
    };
    const Settings& s = draft.settings;
    for (const Line& line : {Line{8}, Line{9}, Line{10, "   sediment formula"}, Line{11}, Line{12}})
        draft.addIfDiffers('F', line.number, line.comment);
    // A roughness that start-up derived is derived again, section by section.
    if (!s.XksWallDerived)
        draft.addIfDiffers('F', 16, "   roughness in meters");
    // Written even at its default. A step of 1e-10 or less is left to addOtherParameters, which
    // tests the same bound, so the two must change together.
    if (s.TimeStep > 1e-10)
        draft.addPlain('F', 17, " time step in seconds");
    draft.addIfDiffers('F', 21, " rhiechow relaxation");
    draft.addIfDiffers('F', 23, " accellerated deposition");
    // The flag alone is reason enough for the line, even where no value differs from its default.
    if (s.FlagBedPoros || draft.differs('F', 25))
        draft.addPlain('F', 25);
    for (const int number : {26, 27, 30})
        draft.addIfDiffers('F', number);
}

void addGrid(Draft& draft)
{
    const Settings& s = draft.settings;
    draft.addSizes("    ");
    // A distribution in which a fault is found is not written; the rest of the grid data still is.
    if (!describeDistributionFault(draft.grid, s))
        draft.addLevels("  ");
    if (s.iSurf > 0)
        draft.addPlain('G', 6);
    for (const IOData& r : s.IO)
        draft.add("G 7", row(r.type, r.side, r.a1, r.a2, r.b1, r.b2, r.paralell, r.update, r.discharge,
                             r.unit1, r.unit2, r.unit3));
    for (const MInitData& r : s.MInit)
        draft.add("G 8", cellsRow(r) + row(r.u, r.v, r.w));
    // The concentrations are those of sizes 1 to lnumber; entry 0 is left out.
    for (const SedSourceData& r : s.SedSource)
        draft.add("G 12", row(r.block) + rowOf(std::span(r.conc).subspan(1, s.lnumber)));
    for (const OutBlockData& r : s.OutBlock)
        draft.add("G 13", row(r.type) + cellsRow(r));
}

// The range is tested before the array is read. addSediment writes the sizes that pass, and
// addOtherSizes looks at those that do not, so no size is written by both.
bool hasDiameter(const Settings& s, int size)
{
    constexpr double kSmallestDiameter = 1e-9; // m
    return size >= 1 && size <= s.lnumber && s.gsize[size] > kSmallestDiameter;
}

std::string grainRow(const Settings& s, int size)
{
    return row(size, nearestAccepted(s.gsize[size], kGrainLimits, "S"),
               nearestAccepted(s.fallvelo[size], kGrainLimits, "S"));
}

void addSediment(Draft& draft)
{
    const Settings& s = draft.settings;
    std::string inflows;
    for (int size = 1; size <= s.lnumber; ++size)
        if (hasDiameter(s, size)) {
            draft.add("S", grainRow(s, size));
            appendFormat(inflows, "I%s\n", row(size, s.inflow[size]));
        }
    draft.text += inflows;
}

void addJointsWallsAndMarks(Draft& draft)
{
    const Settings& s = draft.settings;
    if (s.MBNo > 0) {
        std::string joints = row(s.MBNo);
        // The joints are numbered from 1, each a pair behind the count.
        for (int b = 1; b <= s.MBNo; ++b)
            joints += row(s.MBSkjot[b], s.MBStart[b]);
        draft.add("W 3", joints);
    }
    for (const MWallData& r : s.MWall)
        draft.add("W 4", row(r.dir, r.posneg, r.node, r.a1, r.a2, r.b1, r.b2));

    // Moves a node onto the grid: with an xnumber of 20, an i of 25 is written as 20, and the log
    // names the data set.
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
    // K 1 to K 6 are written even at their defaults; K 9 and K 10 only where they differ. K 7 and
    // K 8 follow near the end of the file.
    draft.addPlain('K', 1);
    draft.addPlain('K', 2);
    for (const int perEquation : {3, 4, 5, 6})
        draft.addPlain('K', perEquation, " ");
    draft.addIfDiffers('K', 9);
    draft.addIfDiffers('K', 10);
}

// What follows is all that the lines above leave out.

/// F 5 holds an angle in degrees, of which the reader keeps the sine: the shortest angle with that very sine.
std::string reposeAngleText(double sine)
{
    constexpr int kMostDigits = 17;
    constexpr int kMostSteps = 64;
    const double degrees = std::asin(sine) / kRadiansPerDegree;
    // Tests a text by the reader's own path, from characters to angle to sine, so a match is
    // certain to restore the setting to the bit.
    const auto hasTheSine = [sine](const std::string& text) {
        double angle = 0.0;
        return Scanner("", text).read(angle) && sameBits(sineOfReposeAngle(angle), sine);
    };
    if (const std::string text = format("%lf", degrees); hasTheSine(text))
        return text;
    // Tries more and more significant digits and stops at the first match. 17 digits are enough to
    // identify any double.
    for (int digits = 1; digits <= kMostDigits; ++digits)
        if (const std::string text = format(format("%%.%dg", digits), degrees); hasTheSine(text))
            return text;
    // asin and the sine both round, so the angle that gives the sine may be a neighbour of the
    // computed one. The search moves outward from it, one double at a time on either side.
    double below = degrees;
    double above = degrees;
    for (int step = 0; step < kMostSteps; ++step) {
        if (hasTheSine(realText(below)))
            return realText(below);
        if (hasTheSine(realText(above)))
            return realText(above);
        below = std::nextafter(below, -HUGE_VAL);
        above = std::nextafter(above, HUGE_VAL);
    }
    // No candidate gave the very sine, so the computed angle is written, and its sine differs
    // slightly from the setting.
    return realText(degrees);
}

void addOtherParameters(Draft& draft)
{
    const Settings& s = draft.settings;
    draft.addIfDiffers('F', 3);
    // The settings hold only the sine, so that is what is compared; the angle is worked out only
    // if it is needed.
    if (!sameBits(s.SinReposeAngle, draft.defaults().SinReposeAngle))
        draft.add("F 5 " + reposeAngleText(s.SinReposeAngle));
    for (const int number : {13, 14, 15, 18, 19, 20, 24, 28, 31, 32})
        draft.addIfDiffers('F', number);
    // F 17 holds the longer time steps; F 33 the others, and the inner iterations.
    const bool stepWritten = s.TimeStep > 1e-10;
    // A step of 1e-12 that is not the default gives F 33 alone. A step of 10 with changed inner
    // iterations gives both F 17 and F 33.
    if (s.TransInnerIter != draft.defaults().TransInnerIter ||
        (!stepWritten && !sameBits(s.TimeStep, draft.defaults().TimeStep)))
        draft.addPlain('F', 33);
    for (const int number : {34, 35, 36, 37, 38})
        draft.addIfDiffers('F', number);
}

void addPointSource(Draft& draft)
{
    const Settings& s = draft.settings;
    const std::string concentrations = rowOf(std::span(s.pointsource).subspan(1, s.lnumber));
    // Second corner indices that are all 0 stand for no second corner.
    const bool hasSecondCorner = s.i2_pointsource != 0 || s.j2_pointsource != 0 || s.k2_pointsource != 0;
    if (!hasSecondCorner && s.i_pointsource == 0 && s.j_pointsource == 0 && s.k_pointsource == 0 &&
        s.pointsource == draft.defaults().pointsource)
        return;
    const auto box = [&](int i, int i2, int j, int j2, int k, int k2) {
        draft.add("G 5", row(i, i2, j, j2, k, k2) + concentrations);
    };
    // G 5 can carry both corners only if the first does not lie beyond the second in any
    // direction. Otherwise G 5 is written with the second corner at both ends, and G 4 then sets
    // the first.
    const bool isBox = s.i_pointsource <= s.i2_pointsource && s.j_pointsource <= s.j2_pointsource &&
                       s.k_pointsource <= s.k2_pointsource;
    if (hasSecondCorner && isBox)
        return box(s.i_pointsource, s.i2_pointsource, s.j_pointsource, s.j2_pointsource, s.k_pointsource,
                   s.k2_pointsource);
    // G 4 leaves the second corner as it was.
    if (hasSecondCorner)
        box(s.i2_pointsource, s.i2_pointsource, s.j2_pointsource, s.j2_pointsource, s.k2_pointsource,
            s.k2_pointsource);
    // Must come behind that G 5, which sets the first corner too. With a first i of 8 and a second
    // of 5, G 5 holds 5 5 and G 4 then puts the first at 8.
    draft.add("G 4", row(s.i_pointsource, s.j_pointsource, s.k_pointsource) + concentrations);
}

void addOtherGridData(Draft& draft)
{
    const Settings& s = draft.settings;
    if (s.iblok1 != 0 || s.iblok2 != 0 || s.jblok1 != 0 || s.jblok2 != 0)
        draft.add("G 2", row(s.iblok1, s.iblok2, s.jblok1, s.jblok2));
    addPointSource(draft);
    draft.addIfDiffers('G', 9);
    // A source whose linfactor is that of a new VolSourceData needs only G 10, which has no place
    // for it; any other goes to G 11.
    for (const VolSourceData& r : s.VolSource)
        if (sameBits(r.linfactor, VolSourceData{}.linfactor))
            draft.add("G 10", cellsRow(r) + row(r.coeff));
        else
            draft.add("G 11", cellsRow(r) + row(r.coeff, r.linfactor));
    for (const DebugDumpData& r : s.DebugDump)
        draft.add("G 14", row(r.eq, r.i, r.j, r.k));
    if (!sameBits(draft.display.MouseScale, draft.defaultDisplay().MouseScale))
        draft.add("G 15", row(draft.display.MouseScale));
}

/// The sizes that the lines of S and I above leave out.
void addOtherSizes(Draft& draft)
{
    const Settings& s = draft.settings;
    // Runs one entry past the sizes at both ends: with an lnumber of 2, from 0 to 3. Entries 0 and
    // 3 fail hasDiameter, so they are written as soon as either value is not 0.
    for (int size = 0; size <= s.lnumber + 1; ++size)
        if (!hasDiameter(s, size) && (s.gsize[size] != 0.0 || s.fallvelo[size] != 0.0))
            draft.add("S", grainRow(s, size));
    for (int size = 1; size <= s.lnumber; ++size)
        if (!hasDiameter(s, size) && s.inflow[size] != 0.0)
            draft.add("I", row(size, s.inflow[size]));
}

void addSamples(Draft& draft)
{
    const auto& samples = draft.settings.SedimentSample;
    // Samples and sizes count from 0 here. Each changed fraction gets its own line, and the
    // defaults are read at the same indices, so both tables must have the same shape.
    for (std::size_t sample = 0; sample < samples.size(); ++sample)
        for (std::size_t size = 0; size < samples[sample].size(); ++size)
            if (!sameBits(samples[sample][size], draft.defaults().SedimentSample[sample][size]))
                draft.add("N", row(sample, size, samples[sample][size]));
}

/// An H data set sets the classes up to its count; those beyond need a longer one first.
void addColourClasses(Draft& draft)
{
    const auto& now = draft.display.Bio;
    const auto& then = draft.defaultDisplay().Bio;
    for (std::size_t variable = 0; variable < now.size(); ++variable) {
        const BioData& classes = now[variable];
        const BioData& start = then[variable];
        if (classes == start)
            continue;
        // One more than the index of the last class that differs, or 0 if none does.
        int reach = 0;
        for (int m = 0; m < std::ssize(classes.limit); ++m)
            if (!sameBits(classes.limit[m], start.limit[m]) || classes.colour[m] != start.colour[m] ||
                classes.pattern[m] != start.pattern[m])
                reach = m + 1;
        const auto add = [&](int count) {
            std::string line = row(variable, count);
            for (int m = 0; m < count; ++m)
                line += row(classes.limit[m], classes.colour[m], classes.pattern[m]);
            draft.add("H", line);
        };
        // With a count of 3 and a change in the class at index 4, reach is 5: a line of 5 classes
        // sets them, and the line of 3 behind it brings the count back.
        if (reach > classes.count)
            add(reach);
        // Also needed where reach is 0, since the count alone may differ.
        add(classes.count);
    }
}

void addOtherDisplayAndSolverData(Draft& draft)
{
    addColourClasses(draft);
    // Without levels there is no L line, not one with a count of 0.
    const std::vector<double>& levels = draft.display.contourLevels;
    if (!levels.empty())
        draft.add("L", row(levels.size()) + rowOf(levels));
    draft.addIfDiffers('P', 4);
    draft.addIfDiffers('K', 7, " ");
    draft.addIfDiffers('K', 8);
}

void warnOfCoarseLines(const Settings& settings)
{
    // One warning for each of the two options that is present, however often it occurs in the
    // field.
    for (const char option : {'D', 'J'})
        if (std::ranges::count(settings.options, option) > 0)
            logText("Warning: 'control.new' keeps option %c of F 7; take it out for use with 'koordina.new', "
                    "which holds every grid line\n",
                    option);
}

void save(const Draft& draft, const std::string& name)
{
    OutputFile file(name);
    file.write(draft.text);
    // A failed commit leaves the message in the status and throws, so the callers do nothing
    // further.
    if (file.commit())
        return;
    const std::string message = format("cannot open file '%s' ", name);
    setMessage(message);
    throw file.failure(message, Exit::MissingInput);
}

} // namespace

void writeControl(const Model& model)
{
    Draft draft(model);
    addRun(draft);
    // Must stay this early, as the reader may otherwise not find B and W 5.
    addArrayValues(draft, model);
    addParameters(draft);
    addGrid(draft);
    draft.addPlain('P', 2);
    draft.addPlain('P', 3, " ");
    addSediment(draft);
    draft.addStartValues();
    addJointsWallsAndMarks(draft);
    addSolver(draft);

    addOtherParameters(draft);
    addOtherGridData(draft);
    addOtherSizes(draft);
    addSamples(draft);
    addOtherDisplayAndSolverData(draft);
    // Comes before the warning, which speaks of a 'control.new' that is there: a failed save
    // throws and skips it.
    save(draft, "control.new");
    warnOfCoarseLines(model.settings);
}

void writeControlMin(Model& model)
{
    Settings& settings = model.settings;
    const Grid& grid = model.grid;
    // Entries 1 to znumber are filled below, so the array needs one entry more than znumber.
    if (grid.znumber >= std::ssize(settings.zdistrib))
        fail(Exit::Unusable, "Error - increase zdistrib array\n");
    // With a znumber of 5 the levels are 0, 25, 50, 75 and 100 percent.
    for (int k = 1; k <= grid.znumber; ++k)
        settings.zdistrib[k] = 100.0 * (k - 1) / (grid.znumber - 1);
    // The first, middle and last sections: an xnumber of 20 gives 1, 10 and 20. An odd number is
    // halved downwards.
    settings.initarray = {1, grid.xnumber / 2, grid.xnumber};

    // The draft copies the settings, so it must be made after the levels and sections are set.
    Draft draft(model);
    // Unlike in addRun, the line is written even if the title is empty.
    draft.add(titleText(settings.Title));
    draft.addSizes("     ");
    draft.addLevels("      ");
    draft.addPlain('P', 2, "     view of the graphics windows");
    draft.addStartValues();
    // The K 1 and K 2 lines are fixed texts; the model's own solver settings are not used.
    draft.add("K 1 40000 60000");
    draft.add("K 2 0 1");
    save(draft, "control");
}

} // namespace juvor
