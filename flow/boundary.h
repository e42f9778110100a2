#pragma once

#include "core/model/model.h"

namespace juvor {

/// Lets the ghost cells of the outlets and of the water surface follow the computed field.
void boundary(const Grid& grid, const Geometry& geometry, const Settings& settings, Flow& flow);

/// The mass flux through the inflow plane, kg/s, as the face fluxes hold it and as the ghost velocities gave
/// it before they were scaled.
struct InflowScaling {
    double wanted = 0.0;
    double found = 0.0;
    double ratio = 1.0;
};

/// After the inflow faces have changed their size, scales the velocities of the inflow ghost cells so that
/// they carry what flow1 still holds. Changes nothing where either flux is 0.
InflowScaling keepInflowDischarge(const Grid& grid, const Geometry& geometry, Flow& flow);

} // namespace juvor
