#include "core/base/loops.h"
#include "flow/axis.h"
#include "flow/coefficients.h"
#include "flow/links.h"
#include "flow/power_law.h"

namespace juvor {
namespace {

/// Factor on the vertical viscosity: 1, except in a column so shallow that it counts as two-dimensional.
double twoDimensionalFactor(const Model& model, int i, int j)
{
    if (model.walls.twoD(i, j) != 0)
        return 1.0;
    return std::sqrt(depthToWidth(model.grid, model.geometry, i, j));
}

/// The share of a face's conductance that acts, given its flux.
double diffusion(const Model& model, double flux, double conductance)
{
    const bool momentum = model.equation.Equation <= kEquationW;
    return conductance * (powerLaw(flux, conductance) + (momentum ? model.settings.StressDiff : 0.0));
}

/// The face between cell p and the next cell along the axis. `factor` is that of the vertical viscosity.
void setInnerFace(const Model& model, Axis axis, Cell p, double factor, DiscreteEquation& eq)
{
    const Field3& dist = axis.dist(model.geometry);
    const Field3& gama = model.flow.gama;
    const Cell n = axis.shifted(p, 1);
    const double viscosity = atFace(gama(p), gama(n), dist(p), dist(n)) * factor + model.settings.ArtDiff;
    const double conductance = viscosity * diffusionArea(model.geometry, axis, p) / (dist(p) + dist(n));
    const double flux = axis.flux(model.flow)(p);
    const double acting = diffusion(model, flux, conductance);
    axis.upper(eq)(p) = upwind(-flux, acting);
    axis.lower(eq)(n) = upwind(flux, acting);
}

/// All faces between the cells, and those at the ends of the axes, in one pass over the columns.
void setFaces(const Model& model, DiscreteEquation& eq)
{
    const Box cells = model.grid.cells();
    forEachColumn(cells, [&](int i, int j) {
        const double factor = twoDimensionalFactor(model, i, j);
        forEachFaceOfColumn(cells, i, j, [&](Axis axis, Cell p) {
            setInnerFace(model, axis, p, axis == kAxisK ? factor : 1.0, eq);
        });
        forEachEndOfColumn(cells, i, j, [&](Axis axis, Cell c, int side) {
            setBoundaryFace(model.flow, axis, c, side, eq);
        });
    });
}

void setLinkFaces(const Model& model, DiscreteEquation& eq)
{
    const Geometry& g = model.geometry;
    const Field3& gama = model.flow.gama;
    forEachLink(model.grid, model.blocks, model.grid.cells().k, [&](const Link& link, int k) {
        const double dHost = g.m_dist_y(link.host, k);
        const double dAdded = g.m_dist_x(link.added, k);
        const double viscosity = atFace(gama(link.host, k), gama(link.added, k), dHost, dAdded);
        const double conductance =
            viscosity * g.m_ar_y(link.face(), k) / (dHost + dAdded) + model.settings.ArtDiff;
        const double outflow = link.outflow(model.flow, k);
        const double acting = diffusion(model, outflow, conductance);
        link.hostCoefficient(eq)(link.host, k) = upwind(-outflow, acting);
        eq.ae(link.added, k) = upwind(outflow, acting);
    });
}

} // namespace

void coeffe_flow(const Model& model, DiscreteEquation& eq)
{
    setFaces(model, eq);
    setLinkFaces(model, eq);
    forEachJointCell(model.settings, [&](int, Cell cell) { eq.aw(cell) = 0.0; });
    cutWalls(model.grid, model.walls, eq);
}

} // namespace juvor
