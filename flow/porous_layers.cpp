/*
 * Fills the porous layer of the columns from a file of records, then adapts each column to its
 * wall roughness and checks the result. The adaptation comes before the check, so layers built
 * from roughness are checked too.
 */
#include "flow/porous_layers.h"

#include "core/base/log.h"
#include "core/base/loops.h"
#include "core/base/scanner.h"
#include "core/model/arrays.h"

namespace juvor {
namespace {

using Layer = std::array<double, 4>;

bool readLayer(Scanner& file, Layer& values)
{
    return file.read(values[0], values[1], values[2], values[3]);
}

void readRecords(Scanner& file, const Grid& grid, double MinPorosity, Walls& walls)
{
    while (file.skipPast('P')) {
        int i = 0, j = 0;
        Layer levels, porosities;
        // Level 2 is the lowest cell, so this tests only i and j. An unusable record is dropped
        // and the search goes on to the next P; a column named twice keeps the later record.
        if (!file.read(i, j) || !grid.cells().contains({i, j, 2}) || !readLayer(file, levels) ||
            !readLayer(file, porosities))
            continue;
        walls.LevPorosBed(i, j) = levels;
        for (int l = 0; l < std::ssize(porosities); ++l) {
            if (porosities[l] < 0.0 || porosities[l] > 1.0)
                logText("Error, PorosityBed(%d,%d,%d)=%lf\n", i, j, l, porosities[l]);
            walls.PorosityBed(i, j)[l] = std::max(porosities[l], MinPorosity);
        }
    }
}

void turnRoughnessIntoLayer(Column column, double bedCellHeight, const Settings& settings, Walls& walls)
{
    const double ks = walls.Xks(column);
    if (ks <= bedCellHeight)
        return;
    // The roughness is cut even where the layer is already thick enough; the layer below is sized
    // with the old value in ks.
    walls.Xks(column) = bedCellHeight;
    Layer& levels = walls.LevPorosBed(column);
    if (levels[3] - levels[0] < ks) {
        // With a bottom level of 10, ks 0.6 and a thinner layer, the levels become 10, 10.198,
        // 10.402 and 10.6. The outer two porosities stay as they were.
        levels = {levels[0], levels[0] + 0.33 * ks, levels[0] + 0.67 * ks, levels[0] + ks};
        walls.PorosityBed(column)[1] = settings.RoughPoros1;
        walls.PorosityBed(column)[2] = settings.RoughPoros2;
    }
}

void checkOrder(int i, int j, const Layer& levels, const Layer& porosities)
{
    // The drag in porous_bed.cpp takes the first level above a cell's top and interpolates from
    // the one below it, which needs ascending levels. Equal levels pass; falling porosities only
    // give a warning.
    for (int l = 1; l < std::ssize(levels); ++l)
        if (levels[l] < levels[l - 1])
            fvfree(Exit::FileOrMemory,
                   format("Error in levels of porosity, i,j,k=%d %d %d\nValues : %e < %e\n", i, j, l,
                          levels[l], levels[l - 1]),
                   "porosity");
    for (int l = 1; l < std::ssize(porosities); ++l)
        if (porosities[l] < porosities[l - 1])
            logText("Warning,  in porosity values, i,j,k=%d %d %d\nValues : %e < %e\n", i, j, l,
                    porosities[l], porosities[l - 1]);
}

} // namespace

void readPorousBed(const Grid& grid, const Geometry& geometry, const Settings& settings, Walls& walls)
{
    // In the spelling that porbed writes, so that its file wins over an older one in capitals.
    std::optional<Scanner> file = Scanner::open("porosity");
    if (!file)
        fail(Exit::WrongFile, "Error, cannot open file 'POROSITY' ");
    readRecords(*file, grid, settings.MinPorosity, walls);
    logText("Have read porosity file\n");

    // Goes through the columns in order, so that the messages come in a fixed sequence.
    forEachColumnInOrder(grid.cells(), [&](int i, int j) {
        turnRoughnessIntoLayer({i, j}, 2.0 * geometry.blevel(i, j), settings, walls);
        checkOrder(i, j, walls.LevPorosBed(i, j), walls.PorosityBed(i, j));
    });
}

} // namespace juvor
