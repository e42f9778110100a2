#include "flow/porous_bed.h"

#include "core/base/fatal_error.h"
#include "core/base/log.h"
#include "core/base/loops.h"
#include "flow/linear_system.h"
#include "flow/porous_layers.h"
#include "flow/wall_laws.h"

namespace juvor {
namespace {

// The wall law on top of the layer takes the cell height both as wall distance and as roughness,
// and always the standard model's C_mu.
const double kUPlus = std::log(30.0) / Xkappa;
constexpr double kDissipationFactor = 164.3; // 1000 C_mu^0.75
constexpr double kEpsilonFactor = 0.1643168; // C_mu^0.75
constexpr double kKinenInsideLayer = 0.02;   // m2/s2

/// The level of the centre of a cell's upper face.
double topOf(const Grid& grid, int i, int j, int k)
{
    return 0.25 * (grid.zval(i, j, k) + grid.zval(i - 1, j, k) + grid.zval(i, j - 1, k) +
                   grid.zval(i - 1, j - 1, k));
}

double heightOf(const Grid& grid, Cell c)
{
    return topOf(grid, c.i, c.j, c.k) - topOf(grid, c.i, c.j, c.k - 1);
}

double wallKinen(const Flow& flow, Cell c)
{
    return std::max(flow.kinen(c), kLeastWallKinen);
}

/// Shear stress per speed on top of the layer, kg/(m2 s).
double friction(const Flow& flow, Cell c)
{
    return kRootDensity * std::sqrt(kShearPerEnergy * wallKinen(flow, c)) / kUPlus;
}

/// The size of the stones, m. `thickness` is that of the layer up to the next level above the cell.
double lengthScale(const Model& model, Cell c, double thickness)
{
    const Geometry& g = model.geometry;
    const double ks = model.walls.Xks(c.i, c.j);
    switch (model.settings.DiamPoros) {
    case 0:
        return std::max(ks, thickness);
    case 1:
        return std::max(ks, 0.33 * thickness);
    case 2:
        return 2.0 * g.blevel(c.i, c.j);
    case 3:
        return std::max(g.blevel(c.i, c.j), thickness);
    case 4: {
        double aboveBedCell = g.m_dist_z(c);
        for (int k = 3; k < c.k; ++k)
            aboveBedCell += 2.0 * g.m_dist_z(c.i, c.j, k);
        return aboveBedCell;
    }
    default:
        return ks;
    }
}

void addDrag(const Model& model, Cell c, DiscreteEquation& eq)
{
    const Settings& settings = model.settings;
    const auto& levels = model.walls.LevPorosBed(c.i, c.j);
    const auto& porosities = model.walls.PorosityBed(c.i, c.j);
    const double top = topOf(model.grid, c.i, c.j, c.k);
    const auto l = std::ranges::find_if(levels, [&](double level) { return level > top; }) - levels.begin();

    double porosity = settings.MinPorosity;
    if (l > 0) {
        const double r = (top - levels[l]) / (levels[l - 1] - levels[l] + 1e-6);
        porosity = std::max(porosity, (1.0 - r) * porosities[l] + r * porosities[l - 1]);
    }
    constexpr double kDragFactor = 3000.0; // kg/m3
    const double packing = (1.0 - porosity) / (cube(porosity) + 1e-7);
    const double u = model.flow.velocity(c)[eq.Equation - kEquationU];
    const double resistance = std::abs(kDragFactor * packing * model.geometry.volume(c.i, c.j, c.k) * u /
                                       lengthScale(model, c, levels[l] - levels[0]));
    eq.wap(c) += settings.RelaxPorosity * resistance;
    eq.source(c) += (settings.RelaxPorosity - 1.0) * resistance * u;
}

void addTopOfLayer(const Model& model, Cell c, DiscreteEquation& eq)
{
    const Flow& flow = model.flow;
    if (eq.Equation != kEquationK) {
        eq.wap(c) += friction(flow, c) * model.geometry.m_armap(c.i, c.j);
        return;
    }
    const double volumeOverHeight = model.geometry.volume(c.i, c.j, c.k) / heightOf(model.grid, c);
    eq.wap(c) += kDissipationFactor * std::sqrt(wallKinen(flow, c)) * kUPlus * volumeOverHeight;
    eq.source(c) += friction(flow, c) * dot(flow.velocity(c), flow.velocity(c)) * volumeOverHeight;
}

void fixValue(Cell c, double value, DiscreteEquation& eq)
{
    eq.wap(c) += kHuge;
    eq.source(c) += kHuge * value;
}

/// Whether the top of the cell lies below that of the layer.
bool isPorous(const Model& model, Cell c)
{
    return model.walls.LevPorosBed(c.i, c.j).back() > topOf(model.grid, c.i, c.j, c.k);
}

/// The momentum and k equations of a column.
void addResistance(const Model& model, int i, int j, DiscreteEquation& eq)
{
    const int surface = model.grid.znumber;
    bool inside = isPorous(model, {i, j, surface});
    for (int k = surface; k >= 2; --k) {
        if (!isPorous(model, {i, j, k}))
            continue;
        if (!inside)
            addTopOfLayer(model, {i, j, k}, eq);
        else if (eq.Equation == kEquationK)
            fixValue({i, j, k}, kKinenInsideLayer, eq);
        else
            addDrag(model, {i, j, k}, eq);
        inside = true;
    }
}

void fixEpsilon(const Model& model, int i, int j, DiscreteEquation& eq)
{
    const Grid& grid = model.grid;
    for (int k = 2; k <= grid.znumber && model.walls.LevPorosBed(i, j).back() >= topOf(grid, i, j, k); ++k) {
        const Cell c{i, j, k};
        fixValue(c, kEpsilonFactor * std::pow(wallKinen(model.flow, c), 1.5) / (Xkappa * heightOf(grid, c)),
                 eq);
    }
}

/// A layer of one cell under free water has no drag at all: that cell takes the wall law of the layer's top.
/// Once in a run, though every computation reads the layers again.
void noteLayersWithoutDrag(Model& model)
{
    if (model.iteration.layersWithoutDragNoted)
        return;
    model.iteration.layersWithoutDragNoted = true;
    const Grid& grid = model.grid;
    int columns = 0;
    Column first;
    forEachColumnInOrder(grid.cells(), [&](int i, int j) {
        int porousCells = 0;
        for (int k = 2; k <= grid.znumber; ++k)
            porousCells += isPorous(model, {i, j, k});
        if (porousCells != 1 || isPorous(model, {i, j, grid.znumber}))
            return;
        if (columns++ == 0)
            first = {i, j};
    });
    if (columns > 0)
        logText("Warning, the porous layer of %d columns is one cell high, the first at i=%d j=%d: that cell "
                "takes the wall friction of the layer's top and no drag. Give the layer two cells or more\n",
                columns, first.i, first.j);
}

} // namespace

void extra_source(Model& model)
{
    if (!model.settings.FlagBedPoros)
        fail(Exit::NoPorousBed,
             "Error, bed porosity attempted calcualted when\nF 7 data set not marked by P\n");
    DiscreteEquation& eq = model.equation;
    if (model.iteration.Iter == 1 && eq.Equation == kEquationU) {
        readPorousBed(model.grid, model.geometry, model.settings, model.walls);
        noteLayersWithoutDrag(model);
    }

    forEachColumn(model.grid.cells(), [&](int i, int j) {
        if (eq.Equation == kEquationEpsilon)
            fixEpsilon(model, i, j, eq);
        else if (eq.Equation != kEquationPressure)
            addResistance(model, i, j, eq);
    });
}

} // namespace juvor
