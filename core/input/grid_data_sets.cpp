/*
 * Reads the G data sets of the control input and holds the tests of plan boxes and percentages
 * that regridding uses too. readG picks a reader by number, which fills the settings or appends a
 * record to a table and then tests it. Tests of indices against the grid go to requireOfGrid as a
 * function, the others to scan.require as a finished result. The positions handed over with the
 * values count from 1 behind the data set number, so they must follow the order of reading.
 */
#include "core/input/data_sets.h"

#include "core/base/log.h"
#include "core/grid/node_levels.h"
#include "core/input/plain_data_sets.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

// Refuses a full table before adding to it. The reference returned points into the vector, so it
// holds only until the next record is appended to the same table.
template <typename Record>
Record& appendRecord(ControlScan& scan, std::vector<Record>& table, std::string_view name,
                     std::size_t most = kMostRecords)
{
    scan.require(table.size() < most, format("%s\nData sets must not exceed %d\n", inputError(name), most));
    return table.emplace_back();
}

constexpr std::string_view kBoxCorners = "i1, i2, j1, j2, k1, k2";

void readRanges(ControlScan& scan, CellRanges& r)
{
    scan.requireValues(kBoxCorners, r.i1, r.i2, r.j1, r.j2, r.k1, r.k2);
}

/// Whether each index lies between `first` and `beyond` places past the last node.
bool liesWithin(Cell cell, const Grid& grid, int first, int beyond)
{
    // With 10 nodes in i, first 2 and beyond 1 allow 2 to 11, while first 0 and beyond 2 allow 0
    // to 12.
    return indices(first, grid.xnumber, beyond).contains(cell.i) &&
           indices(first, grid.ynumber, beyond).contains(cell.j) &&
           indices(first, grid.znumber, beyond).contains(cell.k);
}

/// Each first index of a box at most its last.
void requireOrderedBox(ControlScan& scan, const CellRanges& r, std::string_view name)
{
    // Equal indices pass, as a box one cell thick is valid. This test needs no grid sizes, so it
    // is made at once.
    scan.require(r.i1 <= r.i2 && r.j1 <= r.j2 && r.k1 <= r.k2,
                 inputError(name) + "\nA first index lies above the last\n");
}

/// A box of cells from 2 to n + 1 in each direction, its first index at most its last.
void requireCellBox(ControlScan& scan, const CellRanges& r, std::string_view name)
{
    // The test keeps its own copy of the ranges, as r may lie in a table whose records move when
    // it grows.
    scan.requireOfGrid(
        [&grid = scan.grid, r] {
            return liesWithin({r.i1, r.j1, r.k1}, grid, 2, 1) && liesWithin({r.i2, r.j2, r.k2}, grid, 2, 1);
        },
        inputError(name));
    requireOrderedBox(scan, r, name);
}

/// The concentrations of a point source or of the water through a joint are volume shares.
void requireConcentrations(ControlScan& scan, std::span<const double> concentrations, std::string message)
{
    // Looks at the whole array, including entry 0 and the sizes that were not read, so their
    // contents must lie within the limits too.
    scan.require(std::ranges::all_of(concentrations,
                                     [](double conc) {
                                         return Limits{0, 1}.contains(conc);
                                     }),
                 message);
}

/// One value for each sediment size, as far as there is room, behind `before` other values.
void readBySize(ControlScan& scan, std::span<double> values, int before)
{
    // Entry 0 is not filled, since sizes count from 1. Behind 3 indices, size 2 is value 5 of the
    // data set.
    for (int size = 1; size <= scan.settings.lnumber && size < std::ssize(values); ++size)
        scan.requireValue(values[size], format("the concentration of size %d", size), before + size);
}

void readSizes(ControlScan& scan)
{
    scan.text.read(scan.grid.xnumber, scan.grid.ynumber, scan.grid.znumber, scan.settings.lnumber);
    scan.require(hasUsableSizes(scan.model), inputError("G 1"));
}

void readBlockedRegion(ControlScan& scan)
{
    Settings& s = scan.settings;
    scan.text.read(s.iblok1, s.iblok2, s.jblok1, s.jblok2);
    scan.requireOfGrid(
        [&s, &grid = scan.grid] {
            return isPlanBox({s.iblok1, s.iblok2, s.jblok1, s.jblok2}, grid);
        },
        inputError("G 2"));
}

// The indices must belong to something that outlives the call, as the test keeps references to
// them; the callers pass members of the settings.
void requireSourceCorner(ControlScan& scan, const int& i, const int& j, const int& k, std::string message)
{
    scan.requireOfGrid(
        [&i, &j, &k, &grid = scan.grid] {
            return liesWithin({i, j, k}, grid, 0, 2);
        },
        std::move(message));
}

void readSourceCell(ControlScan& scan)
{
    Settings& s = scan.settings;
    scan.requireValues("i, j, k", s.i_pointsource, s.j_pointsource, s.k_pointsource);
    requireSourceCorner(scan, s.i_pointsource, s.j_pointsource, s.k_pointsource, inputError("G 4"));
    readBySize(scan, s.pointsource, 3);
    requireConcentrations(scan, s.pointsource, inputError("G 4") + "\nA concentration lies outside 0 to 1\n");
}

void readSourceBox(ControlScan& scan)
{
    Settings& s = scan.settings;
    scan.requireValues(kBoxCorners, s.i_pointsource, s.i2_pointsource, s.j_pointsource, s.j2_pointsource,
                       s.k_pointsource, s.k2_pointsource);
    const std::string error = inputError("G 5") + "\n";
    // The corners are tested apart so that the message tells which of them is wrong.
    requireSourceCorner(scan, s.i_pointsource, s.j_pointsource, s.k_pointsource,
                        error + "Wrong first indexes");
    requireSourceCorner(scan, s.i2_pointsource, s.j2_pointsource, s.k2_pointsource,
                        error + "Wrong second indexes");
    scan.require(s.i_pointsource <= s.i2_pointsource && s.j_pointsource <= s.j2_pointsource &&
                     s.k_pointsource <= s.k2_pointsource,
                 error + "Wrong match beween indexes");
    readBySize(scan, s.pointsource, 6);
    requireConcentrations(scan, s.pointsource, error + "A concentration lies outside 0 to 1\n");
}

/// checkIO tests the records once the grid sizes and the joints are known.
void readBoundary(ControlScan& scan)
{
    constexpr int kGivenDirection = 2; // of `paralell`
    IOData& r = appendRecord(scan, scan.settings.IO, "G 7");
    scan.requireValues("type, side, a1, a2, b1, b2, paralell, update, discharge", r.type, r.side, r.a1, r.a2,
                       r.b1, r.b2, r.paralell, r.update, r.discharge);
    // Only a given direction needs the unit vector, as values 10 to 12; otherwise it may be left
    // out.
    if (r.paralell == kGivenDirection)
        scan.requireValuesBehind(9, "unit1, unit2, unit3", r.unit1, r.unit2, r.unit3);
    else
        scan.text.read(r.unit1, r.unit2, r.unit3);
    // One start for each record, which keeps this list in step with the IO table.
    scan.boundaryStarts.push_back(scan.start());
}

void readStartVelocities(ControlScan& scan)
{
    scan.require(scan.settings.MInit.size() < kMostRecords, "Increase array for G 8 and recompile\n",
                 Exit::Unusable);
    MInitData& r = scan.settings.MInit.emplace_back();
    readRanges(scan, r);
    scan.requireValuesBehind(6, "u, v, w", r.u, r.v, r.w);
    requireOrderedBox(scan, r, "G 8");
    // The flow start-up cuts a box to the grid, so only one without a cell in it is refused.
    scan.requireOfGrid([&grid = scan.grid, r] { return r.box().within(grid.cells()).size() > 0; },
                       inputError("G 8") + "\nThe box holds no cell of the grid\n");
}

// Serves G 10 and G 11, which share one table. The six corners come first, so the coefficient is
// value 7. The caller may read on into the returned record until the next one is appended.
VolSourceData& readDrag(ControlScan& scan, std::string_view name)
{
    VolSourceData& r = appendRecord(scan, scan.settings.VolSource, name);
    readRanges(scan, r);
    scan.requireValue(r.coeff, "c", 7);
    requireCellBox(scan, r, name);
    return r;
}

void readLinearisedDrag(ControlScan& scan)
{
    // The argument is evaluated first, so readDrag has taken its seven values before the eighth is
    // read.
    scan.requireValue(readDrag(scan, "G 11").linfactor, "the linearisation factor", 8);
}

void readJointSediment(ControlScan& scan)
{
    SedSourceData& r = appendRecord(scan, scan.settings.SedSource, "G 12");
    scan.requireValue(r.block, "block", 1);
    scan.require(indices(1, kMostJoints).contains(r.block),
                 "Input error for G 12, first parameter, in control");
    if (scan.settings.lnumber > kMostSizes)
        logText("Warning, only the first 10 sediment sizes\nare read on G 12 data sets\n"
                "To avvoid this, recompiliation is necessary\n\n");
    readBySize(scan, r.conc, 1);
    requireConcentrations(scan, r.conc, "Input error for G 12, concentration, in control");
}

void readOutblockedBox(ControlScan& scan)
{
    OutBlockData& r = appendRecord(scan, scan.settings.OutBlock, "G 13");
    scan.requireValue(r.type, "type", 1);
    // The type comes before the corners, so these are values 2 to 7.
    scan.requireValuesBehind(1, kBoxCorners, r.i1, r.i2, r.j1, r.j2, r.k1, r.k2);
    scan.require(indices(0, 3).contains(r.type), inputError("G 13"));
    requireCellBox(scan, r, "G 13");
}

void readLoggedCell(ControlScan& scan)
{
    DebugDumpData& r = appendRecord(scan, scan.settings.DebugDump, "G 14", kMostWallsOrDumps);
    scan.requireValues("eq, i, j, k", r.eq, r.i, r.j, r.k);
    scan.require(indices(kEquationU, kEquationEpsilon).contains(r.eq), inputError("G 14"));
    scan.requireOfGrid(
        [r, &grid = scan.grid] {
            return liesWithin({r.i, r.j, r.k}, grid, 2, 1);
        },
        inputError("G 14"));
}

void readMouseScale(ControlScan& scan)
{
    constexpr Limits kScales{0.5, 5.0};
    double& scale = scan.model.display.MouseScale;
    scan.text.read(scale);
    // A scale out of range is pulled to the nearest limit, not refused: 9 becomes 5 and 0.1
    // becomes 0.5.
    scale = std::clamp(scale, kScales.low, kScales.high);
}

} // namespace

// The smallest of the three directions decides for all of them; a model without sediment sizes (0)
// is allowed.
bool hasUsableSizes(const Model& model)
{
    constexpr int kFewestNodes = 4;
    const Grid& grid = model.grid;
    return std::min({grid.xnumber, grid.ynumber, grid.znumber}) >= kFewestNodes &&
           indices(0, kMostSizes).contains(model.settings.lnumber);
}

// Reads one percentage for each level, from entry 1 on, and returns false at the first that is out
// of order. 0, 30, 60, 100 is in order; 0, 60, 30, 100 stops at 30, which lies below 60. What was
// read until then stays in the array.
bool readPercentages(ControlScan& scan, std::span<double> percentages)
{
    double below = 0.0;
    for (long k = 1; k <= scan.grid.znumber; ++k) {
        double spare = -1.0; // refused unless a number is read into it
        // Levels beyond the end of the array are still read and tested, but not kept.
        double& percentage = k < std::ssize(percentages) ? percentages[k] : spare;
        scan.text.read(percentage);
        if (!Limits{below, 100}.contains(percentage))
            return false;
        below = percentage;
    }
    return isFullDepth(below);
}

// Narrower than the box of requireCellBox: the upper limit is the node count itself, so with 10
// nodes in i, index 10 passes and 11 does not.
bool isPlanBox(const CellRanges& c, const Grid& grid)
{
    return 2 <= c.i1 && c.i1 <= c.i2 && c.i2 <= grid.xnumber && 2 <= c.j1 && c.j1 <= c.j2 &&
           c.j2 <= grid.ynumber;
}

void readG(ControlScan& scan, int number)
{
    switch (number) {
    case 1:
        return readSizes(scan);
    case 2:
        return readBlockedRegion(scan);
    case 3:
        return scan.require(readPercentages(scan, scan.settings.zdistrib), inputError("G 3"));
    case 4:
        return readSourceCell(scan);
    case 5:
        return readSourceBox(scan);
    case 7:
        return readBoundary(scan);
    case 8:
        return readStartVelocities(scan);
    case 10:
        readDrag(scan, "G 10");
        return;
    case 11:
        return readLinearisedDrag(scan);
    case 12:
        return readJointSediment(scan);
    case 13:
        return readOutblockedBox(scan);
    case 14:
        return readLoggedCell(scan);
    case 15:
        return readMouseScale(scan);
    default:
        // G 6 and G 9 are in the table of plain data sets; a number found in neither place has no
        // effect.
        return readPlainDataSet(scan, 'G', number);
    }
}

} // namespace juvor
