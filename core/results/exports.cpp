/*
 * Writes the model out as a set of text files for plotting, after the solver deck. writespider
 * hands a printer for each plot to writePlot, which opens the file, lets the printer fill it from
 * the read-only model and commits it. The map and the cross-section share one reference, the mean
 * speed of section kReferenceSection, so their relative speeds can be compared. The files are
 * written one after another, and the block outline only where a block is set.
 */
#include "core/results/exports.h"

#include "core/base/loops.h"
#include "core/base/output_file.h"
#include "core/base/status.h"
#include "core/results/solver_deck.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

/// The cross-section whose velocities the others are compared with.
constexpr int kReferenceSection = 3;

// A zero reference, as in still water, gives 0 instead of infinity or NaN in the plot file.
double ratio(double value, double reference)
{
    return reference == 0.0 ? 0.0 : value / reference;
}

double horizontalSpeed(const Flow& flow, int i, int j, int k)
{
    return std::sqrt(square(flow.xvel(i, j, k)) + square(flow.yvel(i, j, k)));
}

// Adds speed times layer thickness and divides by the depth: two layers of 1 m at 0.5 and 1.5 m/s
// give 2 m2/s, which over 2 m of depth is 1 m/s.
double depthMeanSpeed(const Model& model, int i, int j)
{
    double discharge = 0.0; // per unit width
    for (int k = 2; k <= model.grid.znumber; ++k)
        discharge += 2.0 * model.geometry.m_dist_z(i, j, k) * horizontalSpeed(model.flow, i, j, k);
    return ratio(discharge, model.grid.depth({i, j}));
}

void printBedLevels(OutputFile& file, const Model& model)
{
    constexpr double kLowering = 0.2F; ///< m
    const Grid& grid = model.grid;
    forEachColumnInOrder(grid.cellsAndGhosts(), [&](int i, int j) {
        file.print("%lf %lf %lf\n", grid.xval(i, j), grid.yval(i, j), grid.zval(i, j, 1) - kLowering);
    });
}

/// Bed shear, depth-mean speed and bed-cell speed, each relative to its value near the inflow.
void printMap(OutputFile& file, const Model& model)
{
    constexpr double kLeastShear = 1e-5; ///< N/m2
    const Flow& flow = model.flow;
    const int middle = model.grid.ynumber / 2;
    // The floor keeps the division below finite, since the shear does not pass through ratio.
    const double shear = std::max(kShearPerEnergy * flow.kinen(1, middle, 2), kLeastShear);
    const double meanSpeed = model.sections.avvelocity(kReferenceSection);
    const double bedSpeed = flow.xvel(kReferenceSection, middle, 2);

    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        const Vector3 centre = model.grid.bedCentre({i, j});
        file.print("%e %e %e %e %e\n", centre.x, centre.y, flow.bedshear(i, j) / shear,
                   ratio(depthMeanSpeed(model, i, j), meanSpeed),
                   ratio(horizontalSpeed(flow, i, j, 2), bedSpeed));
    });
}

/// The relative speed in the cross-section on display.
void printCrossSection(OutputFile& file, const Model& model)
{
    const Grid& grid = model.grid;
    const Field3& z = grid.zval;
    // xnode is a display setting from the control file, so it is held to 1..xnumber + 1 before it
    // indexes the grid.
    const int i = std::clamp(model.display.xnode, 1, grid.xnumber + 1);
    const double meanSpeed = model.sections.avvelocity(kReferenceSection);
    for (int k = 2; k <= grid.znumber; ++k)
        for (int j = 2; j <= grid.ynumber; ++j)
            file.print("%lf %lf %lf\n", 0.5 * (grid.yval(i, j) + grid.yval(i, j - 1)),
                       0.25 * (z(i, j, k) + z(i, j - 1, k) + z(i, j, k - 1) + z(i, j - 1, k - 1)),
                       ratio(horizontalSpeed(model.flow, i, j, k), meanSpeed));
}

/// Pressure head, surface and bed along the centre line, relative to the surface at the outflow.
void printCentreLine(OutputFile& file, const Model& model)
{
    const Grid& grid = model.grid;
    const int j = grid.ynumber / 2;
    const int top = grid.znumber;
    const double outflowPressure = model.flow.Pres(grid.xnumber, j, top + 1);
    const double outflowLevel = grid.zval(grid.xnumber, j, top);

    file.print(" dist, Pressure level, surface level,bed level for j=%d\n", j);
    double distance = 0.0;
    for (int i = 2; i <= grid.xnumber; ++i) {
        // The distance starts from node 1, so the first row, at i = 2, already lies one cell
        // length along the line.
        distance += planDistance(grid.node({i, j}, 1), grid.node({i - 1, j}, 1));
        // Pressure over density and gravity is metres of water: about 981 Pa above the outflow
        // value is 0.1 m.
        const double head = (model.flow.Pres(i, j, top + 1) - outflowPressure) / (kWaterDensity * kGravity);
        file.print("%lf %lf %lf %lf\n", distance, head, grid.zval(i, j, top) - outflowLevel,
                   grid.zval(i, j, 1) - outflowLevel);
    }
}

/// The side of an outline on which a contouring program draws nothing.
enum class Blank { Outside = 0, Inside = 1 };

/// The closed outline of a rectangle of nodes.
void printOutline(OutputFile& file, const Grid& grid, const Box& nodes, Blank blank)
{
    const auto printNode = [&](int i, int j) { file.print("%lf %lf\n", grid.xval(i, j), grid.yval(i, j)); };
    const auto [i1, i2] = nodes.i;
    const auto [j1, j2] = nodes.j;

    // The number of points that follow, with the first node counted again at the end: i 1..4 and j
    // 1..3 give 2 * (3 + 2) + 1 = 11, which the four loops print as 2 + 3 + 2 + 4.
    file.print("%d %d\n", 2 * (i2 - i1 + j2 - j1) + 1, blank);
    for (int j = j1; j < j2; ++j)
        printNode(i1, j);
    for (int i = i1; i < i2; ++i)
        printNode(i, j2);
    for (int j = j2; j > j1; --j)
        printNode(i2, j);
    // Runs to i1 inclusive, which repeats the first node and closes the outline.
    for (int i = i2; i >= i1; --i)
        printNode(i, j1);
}

void printGridOutline(OutputFile& file, const Model& model)
{
    printOutline(file, model.grid, model.grid.nodes(), Blank::Outside);
}

void printBlockOutline(OutputFile& file, const Model& model)
{
    const Settings& settings = model.settings;
    // Cell i lies between nodes i - 1 and i, so blocked cells 5..8 are bounded by nodes 4..8.
    const Box nodes{{settings.iblok1 - 1, settings.iblok2}, {settings.jblok1 - 1, settings.jblok2}};
    printOutline(file, model.grid, nodes, Blank::Inside);
}

void writePlot(const std::string& name, void (*print)(OutputFile&, const Model&), const Model& model)
{
    OutputFile file(name);
    print(file, model);
    file.commitOrFail(format("cannot open file '%s' ", name));
}

} // namespace

void writespider(const Model& model)
{
    setProgram(" In writespider             ");
    show();

    writeSolverDeck(model);
    writePlot("surfbed.dat", printBedLevels, model);
    writePlot("surfmap.dat", printMap, model);
    writePlot("surfcro.dat", printCrossSection, model);
    writePlot("pressure.dat", printCentreLine, model);
    writePlot("contour.bln", printGridOutline, model);
    // With iblok1 at 1 or at its default 0, the outline would ask for node 0 or -1.
    if (model.settings.iblok1 > 1)
        writePlot("block.bln", printBlockOutline, model);

    showMessage(" Have written griddata ");
}

} // namespace juvor
