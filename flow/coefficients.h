#pragma once

#include "core/model/model.h"
#include "flow/axis.h"
#include "flow/power_law.h"

namespace juvor {

/// The six neighbour coefficients of every cell by the power-law scheme, in kg/s, from gama and the face
/// fluxes. Walls and joints with a record are cut. Nothing else of the equation is written.
void coeffe_flow(const Model& model, DiscreteEquation& eq);

/// The same with twelve coefficients, by second-order upwinding. Walls are cut as by the power law.
/// The ghost cells on the low sides get 0.
void coeffe_SOU(const Model& model, DiscreteEquation& eq);

/// The faces at both ends of an axis carry convection only: that of cell c at its side -1 or 1.
inline void setBoundaryFace(const Flow& flow, Axis axis, Cell c, int side, DiscreteEquation& eq)
{
    if (side < 0)
        axis.lower(eq)(c) = upwind(axis.flux(flow)(axis.shifted(c, -1)));
    else
        axis.upper(eq)(c) = upwind(-axis.flux(flow)(c));
}

/// The same for all of them along the axis.
void setBoundaryFaces(const Grid& grid, const Flow& flow, Axis axis, DiscreteEquation& eq);

/// Sets the coefficient of every cell towards its walls to 0, on both sides of each wall.
void cutWalls(const Grid& grid, const Walls& walls, DiscreteEquation& eq);

/// The area through which a face diffuses; that of a k-face is its plan projection.
inline double diffusionArea(const Geometry& geometry, Axis axis, Cell face)
{
    const double area = axis.area(geometry)(face);
    return axis == kAxisK ? geometry.m_vec_z(face).z * area : area;
}

/// The depth of a column over the square root of its plan area.
double depthToWidth(const Grid& grid, const Geometry& geometry, int i, int j);

} // namespace juvor
