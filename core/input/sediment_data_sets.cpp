#include "core/input/data_sets.h"

#include "core/base/log.h"
#include "core/base/loops.h"

#include <algorithm>

namespace juvor {
namespace {

/// The numbers that the tables of sizes and of samples have room for.
constexpr Limits kTableEntries{0, std::tuple_size_v<PerSize> - 1};

/// From `first` to `beyond` places past the last size.
void requireSize(ControlScan& scan, int size, int first, int beyond, std::string_view name)
{
    // The settings are captured by reference, so lnumber is read when the check runs. With lnumber
    // = 3, S (0, 1) accepts sizes 0 to 4 and I (1, 0) accepts 1 to 3.
    scan.requireOfGrid(
        [size, first, beyond, &settings = scan.settings] {
            return kTableEntries.contains(size) && indices(first, settings.lnumber, beyond).contains(size);
        },
        inputError(name));
}

} // namespace

// A diameter for size lnumber + 1 is refused if a size within G 1 has none, since the sizes may
// then be numbered wrongly. With two sizes in G 1, S for 1 and 3 fails over size 2, while S for 1,
// 2 and 3 only warns.
void checkSizesBeyondG1(ControlScan& scan)
{
    const Settings& s = scan.settings;
    const auto grain = scan.grainStarts.find(s.lnumber + 1);
    if (grain != scan.grainStarts.end() && s.gsize[grain->first] != 0.0) {
        for (int size = 1; size <= s.lnumber; ++size)
            if (s.gsize[size] == 0.0)
                fail(
                    Exit::Refused,
                    format(
                        "%s\nSize %d lies beyond the %d sizes of G 1, and no S gives a diameter to size %d\n",
                        inputError("S"), grain->first, s.lnumber, size),
                    scan.text.place(grain->second));
        warnInLogAndOnConsole(format("Warning: %s: S %d lies beyond the %d sizes of G 1, and is not used\n",
                                     scan.text.place(grain->second), grain->first, s.lnumber));
    }
    // Finds the lowest size above lnumber: with lnumber = 3 and fractions of sizes 2, 4 and 5, the
    // warning names size 4 alone.
    if (const auto fraction = scan.fractionStarts.upper_bound(s.lnumber);
        fraction != scan.fractionStarts.end())
        warnInLogAndOnConsole(
            format("Warning: %s: N gives a fraction of size %d, beyond the %d sizes of G 1, "
                   "which is not used\n",
                   scan.text.place(fraction->second), fraction->first, s.lnumber));
}

void readGrainSize(ControlScan& scan)
{
    int size = 0;
    if (!scan.text.read(size))
        return;
    requireSize(scan, size, 0, 1, "S");
    Settings& s = scan.settings;
    scan.requireValuesBehind(1, "diameter, fall velocity", s.gsize[size], s.fallvelo[size]);
    // A repeated S for the same size replaces the place, as it replaced the values.
    scan.grainStarts[size] = scan.start();
    scan.require(kGrainLimits.contains(s.gsize[size]) && kGrainLimits.contains(s.fallvelo[size]),
                 inputError("S"));
}

void readSedimentInflow(ControlScan& scan)
{
    int size = 0;
    if (!scan.text.read(size))
        return;
    requireSize(scan, size, 1, 0, "I"); // a load of size 0 would be a load of nothing
    scan.requireValue(scan.settings.inflow[size], "the load", 2);
}

void readSampleFraction(ControlScan& scan)
{
    constexpr Limits kFractions{0, 19};
    int sample = 0;
    int size = 0;
    if (!scan.text.read(sample))
        return;
    scan.requireValue(size, "size", 2);
    // Has to come before the table is indexed. It tests the room in the table, not lnumber; sizes
    // beyond lnumber are left to checkSizesBeyondG1.
    scan.require(kTableEntries.contains(sample) && kTableEntries.contains(size), inputError("N"));
    Settings& s = scan.settings;
    scan.requireValue(s.SedimentSample[sample][size], "fraction", 3);
    scan.require(kFractions.contains(s.SedimentSample[sample][size]), inputError("N"));
    // The highest sample number, not a count: samples 1 and 4 give 4.
    s.SampleNo = std::max(s.SampleNo, sample);
    scan.sampleStarts[sample] = scan.start();
    scan.fractionStarts[size] = scan.start();
}

void readBedSample(ControlScan& scan)
{
    int sample = 0;
    if (!scan.text.read(sample))
        return;
    CellRanges columns;
    if (sample == 0) // the whole bed, whatever indexes stand behind it
        scan.text.read(columns.i1, columns.i2, columns.j1, columns.j2);
    else
        scan.requireValuesBehind(1, "i1, i2, j1, j2", columns.i1, columns.i2, columns.j1, columns.j2);
    if (sample == 0)
        columns = {2, scan.grid.xnumber, 2, scan.grid.ynumber};
    scan.require(kTableEntries.contains(sample) && isPlanBox(columns, scan.grid), inputError("B"));
    scan.settings.bedAreas.push_back({sample, columns});

    Sediment& sediment = scan.model.sediment;
    // Copies the fractions as they stand now, so an N read later does not reach bedgrain through
    // this loop. Where areas overlap, the last B wins.
    forEachColumnInOrder(columns.box(), [&](int i, int j) {
        sediment.intBedSediment(i, j) = sample;
        for (int size = 1; size <= scan.settings.lnumber; ++size)
            sediment.bedgrain[size](i, j) = scan.settings.SedimentSample[sample][size];
    });
}

} // namespace juvor
