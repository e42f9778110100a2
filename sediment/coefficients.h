#pragma once

#include "core/model/model.h"

/// The convection-diffusion equation of suspended sediment on the present flow field, by the scheme of the
/// set-up. All coefficients are volume fluxes, m3/s.
namespace juvor {

/// The horizontal coefficients, which all sizes share. Those of the ghost cells, which say what leaves the
/// grid, are pure upwind.
void coeffe_setup(Model& model);

/// Follows coeffe_setup: the walls, and for each size the vertical coefficients, which carry its settling,
/// and the centre coefficient.
void coeffe_setup2(Model& model);

} // namespace juvor
