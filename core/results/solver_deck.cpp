/*
 * Writes one text deck of bare numbers: grid sizes, settings, inflow values, then three blocks of
 * coordinates. Nothing in it is labelled, so a value is known only by its place, and the order of
 * the calls and print lines is the format itself. All parts print to one OutputFile, whose success
 * is checked once, by the commit at the end.
 */
#include "core/results/solver_deck.h"

#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "core/grid/inflow_profile.h"

namespace juvor {
namespace {

template <typename T>
void writePerEquation(OutputFile& file, std::string_view pattern, const PerEquation<T>& values)
{
    for (int equation = kEquationU; equation <= kEquationEpsilon; ++equation)
        file.print(pattern, values[equation]);
    file.print("\n");
}

void writeSettings(OutputFile& file, const Settings& settings)
{
    constexpr double ConcMax = 0.0; ///< the deck has a place for it, but no input sets it

    file.print(" %6ld %6ld\n", settings.iterGlobalMax, settings.IterSurface);
    file.print(" %2d %2d\n", settings.FlagWall, settings.FlagRoof);
    writePerEquation(file, " %4.2lf ", settings.relax);
    writePerEquation(file, " %2d", settings.sweeps);
    writePerEquation(file, " %2d", settings.blockcorr);
    writePerEquation(file, " %2d", settings.sou);
    file.print(" %2d %2d %2d %2d %2d %2d\n", settings.iblok1, settings.iblok2, settings.jblok1,
               settings.jblok2, settings.corr[kEquationK], settings.corr[kEquationEpsilon]);
    // Only a capital 'Y' counts as yes in these three choices; any other character gives the
    // second number.
    file.print("   %d\n", settings.conti == 'Y' ? 1 : 0);
    file.print("   %d\n", settings.simple == 'Y' ? 2 : 3);
    file.print("   %d\n", settings.lcray == 'Y' ? 1 : 0);
    file.print(" %7.4lf %8.6lf %8.6lf %8.6lf\n", ConcMax, settings.XksWall, settings.XksWall,
               settings.XksWall);
}

// One line per cell of the inflow plane i = 1, with k running fastest: ynumber 5 and znumber 4
// give 4 * 3 = 12 lines. The turbulence is computed once per j and indexed by k itself, so it must
// reach up to znumber.
void writeInflowProfiles(OutputFile& file, const Model& model)
{
    const Grid& grid = model.grid;
    for (int j = 2; j <= grid.ynumber; ++j) {
        const std::vector<Turbulence> turbulence = inflowTurbulence(grid, model.sections, model.settings, j);
        for (int k = 2; k <= grid.znumber; ++k)
            file.print(" %6.4lf   %6.4lf   %lf   %10.8lf\n", model.flow.xvel(1, j, k),
                       model.flow.yvel(1, j, k), turbulence[k].kinen, turbulence[k].epsilon);
    }
}

/// Coordinate 0, 1 or 2 of every node.
void writeCoordinates(OutputFile& file, const Grid& grid, int axis, std::string_view pattern)
{
    // Breaks follow values 8, 16 and 24, and one more ends the column. With znumber 11 the lines
    // hold 8 and 3 values; with 40 they hold 8, 8, 8 and 16; with 16 an empty line follows the
    // second.
    constexpr int kValuesPerLine = 8;
    constexpr int kLastBreak = 24;

    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        for (int k = 1; k <= grid.znumber; ++k) {
            file.print(pattern, grid.node({i, j}, k)[axis]);
            if (k % kValuesPerLine == 0 && k <= kLastBreak)
                file.print("\n");
        }
        file.print("\n");
    });
}

} // namespace

void writeSolverDeck(const Model& model)
{
    const Grid& grid = model.grid;
    OutputFile file("XCYC.LAS");
    file.print(" %3d %3d %3d\n", grid.xnumber, grid.ynumber, grid.znumber);
    writeSettings(file, model.settings);
    writeInflowProfiles(file, model);
    writeCoordinates(file, grid, 0, " %8.4lf");
    writeCoordinates(file, grid, 1, " %8.4lf");
    writeCoordinates(file, grid, 2, " %8.5lf");
    file.commitOrFail(" cannot open file xcyc.las");
}

} // namespace juvor
