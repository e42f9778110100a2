/*
 * Reads the file "control" into the model in two passes over the same text. The first pass sets
 * plain values, among them the sizes that the arrays need; after it the arrays are allocated and
 * preset, and the second pass writes the bed samples and section values into them. Defaults are
 * laid down before the first pass and presets before the second, so that whatever the file gives
 * replaces them. Conflicts between data sets are judged after the first pass, because the data
 * sets may come in different orders.
 */
#include "core/input/control_reader.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/node_levels.h"
#include "core/input/boundary_check.h"
#include "core/input/data_sets.h"
#include "core/input/plain_data_sets.h"
#include "core/model/arrays.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace juvor {
namespace {

/// A step is one character, or one key with its data set.
constexpr int kStepsOfFirstPass = 30000;
constexpr int kStepsOfSecondPass = 10000;

// Takes the scanner by value, so the search leaves the caller's reading position where it was.
bool findGridSizes(Scanner text, Model& model)
{
    constexpr int kMostSteps = 59999;
    text.refuseAttachedCharacters({}); // the reading proper names such a number
    for (int step = 0; step < kMostSteps && !text.atEnd(); ++step)
        if (int number = 0; text.next() == 'G' && text.read(number) && number == 1) {
            text.read(model.grid.xnumber, model.grid.ynumber, model.grid.znumber, model.settings.lnumber);
            // Tells that a G 1 was found, not that its numbers could be read or used; readSettings
            // tests the sizes again after its pass.
            return true;
        }
    return false;
}

void setDefaults(Model& model)
{
    // Resets everything but the grid sizes and lnumber, so nothing from an earlier reading
    // lingers. It has to run before the first pass, whose values it would wipe out.
    model = defaultModel(model.grid, model.settings.lnumber);
}

void runPass(ControlScan& scan, int steps, void (*readDataSet)(ControlScan&, char key))
{
    // The step limit can end the pass with text left over, without a sign to the caller; the
    // callers look for that themselves afterwards.
    for (int step = 0; step < steps && !scan.text.atEnd(); ++step)
        readDataSet(scan, scan.nextKey());
}

void readK(ControlScan& scan, int number)
{
    constexpr int kMethod = 9;  // Y for SIMPLE, N for SIMPLEC
    constexpr int kSolver = 10; // Y for the point solver, N for the line solver
    // The place is kept for refuseSlabsUnderTransientSurface, which can judge K 5 only once the
    // whole file has been read.
    if (number == 5)
        scan.blockCorrectionStart = scan.start();
    readPlainDataSet(scan, 'K', number);
    const Settings& s = scan.settings;
    // For other numbers the letter picked here means nothing, but the condition after the
    // semicolon then skips the test.
    if (const char letter = number == kMethod ? s.simple : s.lcray; number == kMethod || number == kSolver)
        scan.require(
            letter == 'Y' || letter == 'N',
            format("Input error for K %d in control\nK %d takes Y or N, not '%c'\n", number, number, letter));
}

void readNumbered(ControlScan& scan, char key, void (*readDataSet)(ControlScan&, int number))
{
    // A key letter without a number after it is passed over and not counted as a data set.
    if (int number = 0; scan.text.read(number)) {
        scan.numberDataSet(key, number);
        readDataSet(scan, number);
    }
}

/// The first pass: the data sets that only set values.
void readSetting(ControlScan& scan, char key)
{
    switch (key) {
    case 'F':
        return readNumbered(scan, 'F', readF);
    case 'G':
        return readNumbered(scan, 'G', readG);
    case 'H':
        return readNumbered(scan, 'H', readColourClasses);
    case 'I':
        return readSedimentInflow(scan);
    case 'K':
        return readNumbered(scan, 'K', readK);
    case 'L':
        return readContourLevels(scan);
    case 'N':
        return readSampleFraction(scan);
    case 'P':
        return readNumbered(scan, 'P', readP);
    case 'S':
        return readGrainSize(scan);
    case 'T':
        return readTitle(scan);
    case 'W':
        return readNumbered(scan, 'W', readW);
    default:
        return;
    }
}

/// Whether the key just taken begins a data set B or W 5.
bool beginsArrayValues(Scanner& text, char key)
{
    int number = 0;
    // Any number will do after B, but only 5 after W. Reading the number moves the scanner on, so
    // callers hand in one they can spare.
    return (key == 'B' || key == 'W') && text.read(number) && (key == 'B' || number == 5);
}

/// Passes over letters that are no keys, and warns if a B or W 5 data set goes with them.
void skipLetters(ControlScan& scan, std::size_t width, std::string_view name)
{
    constexpr std::size_t kLookAhead = 8;
    // Looks a few characters past the skipped width, so that a key just inside it is recognised
    // even if its number lies beyond. The rest of the first line belongs to the data set itself
    // and is left out. For T, a title of 10 characters and its line break leave 19 of the 30 to be
    // taken from the next line, and a B found there is lost.
    Scanner ahead("", std::string(scan.text.rest().substr(0, width + kLookAhead)));
    scan.text.take(width);
    ahead.takeLine();
    while (ahead.position() < width && !ahead.atEnd())
        if (const char key = ahead.next(); beginsArrayValues(ahead, key))
            scan.warn(format("%s is too short and swallows a data set %s from the next line", name,
                             key == 'B' ? "B" : "W 5"));
}

/// Warns if the second pass stopped ahead of a B or W 5 data set; the rest of the file is no loss to it.
void warnOfUnreachedArrayValues(const Scanner& text)
{
    // Searches a copy from the point where the pass stopped. One find is enough for the warning,
    // and after a complete pass the loop does not run at all.
    for (Scanner rest = text; !rest.atEnd();)
        if (beginsArrayValues(rest, rest.next())) {
            warnIfStoppedEarly(text, "the search for B and W 5 data sets");
            return;
        }
}

/// The second pass: the data sets that write into arrays.
void readArrayValues(ControlScan& scan, char key)
{
    constexpr std::size_t kSkippedTitle = 30;
    constexpr std::size_t kSkippedLetters = 10;
    int number = 0;
    // The letters after T, F 2 and F 7 are free text or options. Unless they are skipped, a B
    // among them with a number behind it would be read as a bed sample.
    if (key == 'T')
        skipLetters(scan, kSkippedTitle, "T");
    else if (key == 'F' && scan.text.read(number) && (number == 2 || number == 7))
        skipLetters(scan, kSkippedLetters, format("F %d", number));
    else if (key == 'B')
        readBedSample(scan);
    else if (key == 'W' && scan.text.read(number) && number == 5) {
        scan.numberDataSet(key, number);
        readManningBySection(scan);
    }
}

void requireGridSizes(bool given)
{
    if (!given)
        fail(Exit::Refused, inputError("G 1") + "\nThe grid sizes are missing\n", "control");
}

void refuseSlabsUnderTransientSurface(const ControlScan& scan)
{
    if (scan.settings.correctsTransientPressureInSlabs())
        fail(Exit::Refused, format("Error for K 5 in control\n%s\n", Settings::kNoSlabsUnderTransientSurface),
             scan.text.place(scan.blockCorrectionStart));
}

void readSettings(ControlScan& scan)
{
    // Without the sizes an innocent data set would be refused first.
    requireGridSizes(hasUsableSizes(scan.model) || findGridSizes(scan.text, scan.model));
    setDefaults(scan.model);
    runPass(scan, kStepsOfFirstPass, readSetting);
    scan.model.display.givenGraph = scan.model.display.graph;
    warnIfStoppedEarly(scan.text);
    // A G 1 met during the pass can have replaced the sizes tested at the start.
    requireGridSizes(hasUsableSizes(scan.model));
    scan.repeatGridTests();
    checkSizesBeyondG1(scan);
    refuseSlabsUnderTransientSurface(scan);
    logText("In ofvio1: IONo = %d\nTurbulenceModel = %d\n", scan.settings.IO.size(),
            scan.settings.TurbulenceModel);
}

void logUnusualSettings(const Settings& settings)
{
    if (std::abs(settings.ArtDiff) > kTiny)
        logText("Warning: using artificial viscosity of %e\n", settings.ArtDiff);
    if (settings.fillsReservoir())
        logText("Using accellertated deposition routine\n");
}

void checkBedSamples(const ControlScan& scan)
{
    constexpr double kTolerance = 1e-4;
    const Settings& settings = scan.settings;
    // Sample 0 counts as well, so SampleNo + 1 samples are tested. Their fractions start at index
    // 1. Three fractions of 0.333 add up to 0.999 and are refused, being off by more than 0.0001.
    for (int sample = 0; sample <= settings.SampleNo; ++sample) {
        const auto fractions = std::span(settings.SedimentSample[sample]).subspan(1, settings.lnumber);
        const double sum = std::accumulate(fractions.begin(), fractions.end(), 0.0);
        if (std::abs(sum - 1.0) <= kTolerance)
            continue;
        // A sample may have no recorded place in the file; the message then names it by its
        // number.
        const auto start = scan.sampleStarts.find(sample);
        fail(Exit::MissingInput, format("Error, N - data sets : Sum of fractions = %e\n", sum),
             start == scan.sampleStarts.end() ? format("control, bed sample %d", sample)
                                              : scan.text.place(start->second));
    }
}

void checkVerticalDistribution(const Grid& grid, const Settings& settings)
{
    // Only a conduit can do without G 3. In an open channel the levels have to be spread under a
    // computed water surface, whatever the grid file holds.
    const bool takesAllLevelsFromXCYC = settings.FlagXCYC && !settings.isOpenChannel();
    if (takesAllLevelsFromXCYC)
        return;
    if (const std::optional<std::string> fault = describeDistributionFault(grid, settings))
        fail(Exit::Refused, *fault + "\n", "control");
}

void presetArrays(Model& model)
{
    constexpr double kShearNotComputed = -2.0;
    const Settings& settings = model.settings;
    // Sections for which W 5 gives no value in the second pass keep this one.
    for (int i = 0; i <= model.grid.xnumber; ++i)
        model.sections.ManArray(i) = settings.ManningInit;
    forEachColumnInOrder(model.grid.cellsAndGhosts(),
                         [&](int i, int j) { model.flow.bedshear(i, j) = kShearNotComputed; });
}

} // namespace

Model defaultModel(const Grid& grid, int lnumber)
{
    // Computed as a double because the product can exceed an int, and limited before the
    // conversion back, which is undefined for values out of range. A grid of 100 by 20 gives 10 *
    // 100 * 20 = 20000.
    const double passes = 10.0 * grid.xnumber * grid.ynumber;
    Model fresh{.grid = {grid.xnumber, grid.ynumber, grid.znumber}};
    fresh.settings.lnumber = lnumber;
    fresh.settings.ADConvNo = int(std::clamp<double>(passes, 0, std::numeric_limits<int>::max()));
    return fresh;
}

bool prescanGridSizes(Model& model)
{
    const std::optional<Scanner> text = Scanner::open("control");
    // False can mean that the file could not be opened or that it holds no G 1.
    return text && findGridSizes(*text, model);
}

void kread(Model& model)
{
    restartLog();
    const Scanner text = openRequiredInput("control");
    setMessage(" Reading data file    ");
    setProgram(" In kread         ");
    logText(" Multi-block version of JUVOR \n In kread \n\n");

    ControlScan first(text, model);
    readSettings(first);
    model.boundaryPlaces.clear();
    for (const std::size_t start : first.boundaryStarts)
        model.boundaryPlaces.push_back(text.place(start));
    const std::optional<std::size_t> faultyBoundary = checkIO(model.grid, model.settings);
    fvalloc(model);
    // The index refers to settings.IO and is used for boundaryStarts too, so both lists have to
    // keep the records in the same order.
    if (faultyBoundary)
        fail(Exit::BadGrid, inputError("G 7") + "\nError = -10\n",
             text.place(first.boundaryStarts[*faultyBoundary]));
    logUnusualSettings(model.settings);
    checkBedSamples(first);
    checkVerticalDistribution(model.grid, model.settings);

    presetArrays(model);
    // Starts again at the top of the text. The data sets it reads write into arrays, so it cannot
    // run before fvalloc.
    ControlScan second(text, model);
    runPass(second, kStepsOfSecondPass, readArrayValues);
    warnOfUnreachedArrayValues(second.text);

    // The coarse lines were collected by the first scan; the second one passes over their data
    // set.
    readGrid(model.grid, model.settings, first.coarseLines);
    setMessage(" Have read data file    ");
}

} // namespace juvor
