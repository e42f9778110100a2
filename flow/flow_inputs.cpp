/*
 * Reads two optional text files of records, each a marker letter followed by indices and values,
 * into the bed roughness and the inflow velocities. Letters without indices behind them are taken
 * as text, and incomplete or outlying records are passed over with a warning. If an index pair is
 * repeated, the later record replaces the earlier one, and both are counted.
 */
#include "flow/flow_inputs.h"

#include "core/base/log.h"
#include "core/base/scanner.h"

namespace juvor {
namespace {

void warnOfPassedRecord(const Scanner& file, std::string_view fault)
{
    warnInLogAndOnConsole(format("Warning: %s: %s; the record is passed over\n", file.place(), fault));
}

} // namespace

void readBedRoughness(const Grid& grid, Walls& walls)
{
    std::optional<Scanner> file = Scanner::open("bedrough");
    if (!file)
        return logText("Did not use file 'bedrough'\n");

    int count = 0;
    while (file->skipPast('B')) {
        int i = 0, j = 0;
        double ks = 0.0;
        if (!file->read(i, j))
            continue; // a B of the text around the records
        // Layer 2 is the lowest of the cells and stands in for the whole column.
        if (!grid.cells().contains({i, j, 2})) {
            warnOfPassedRecord(*file, format("B %d %d: the column lies outside the grid", i, j));
            continue;
        }
        if (!file->read(ks)) {
            warnOfPassedRecord(*file, format("B %d %d has no roughness, and the column keeps its own", i, j));
            continue;
        }
        if (ks <= 0.0)
            fail(Exit::Refused,
                 format("Error in 'bedrough', roughness must be positive for i=%d j=%d\n", i, j),
                 file->place());
        walls.Xks(i, j) = ks;
        ++count;
    }
    logText("Have read %d roughness points from file 'bedrough'\n", count);
}

void readInflowVelocities(const Grid& grid, bool FlagInitialized, Flow& flow)
{
    // An existing flow field keeps its inflow; if there is no such file either, the message below
    // still says so.
    if (FlagInitialized && findInputFile("innflow"))
        return;
    std::optional<Scanner> file = Scanner::open("innflow");
    if (!file)
        return logText("File 'innflow' not used      \n");

    int count = 0;
    while (file->skipPast('E')) {
        int j = 0, k = 0;
        Vector3 velocity;
        if (!file->read(j, k))
            continue; // an E of the text around the records
        if (!grid.cells().contains({2, j, k}))
            warnOfPassedRecord(*file, format("E %d %d: the inflow cell lies outside the grid", j, k));
        else if (!file->read(velocity.x, velocity.y, velocity.z))
            warnOfPassedRecord(
                *file, format("E %d %d has not all three velocities, and the cell keeps its own", j, k));
        else {
            // The cell at i = 1 is the ghost before the first cell, and its velocity gives the
            // flux through the inflow face.
            flow.setVelocity({1, j, k}, velocity);
            ++count;
        }
    }
    logText("Have read %d velocity data sets from file 'innflow'\n", count);
}

} // namespace juvor
