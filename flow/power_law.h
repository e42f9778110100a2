#pragma once

#include "core/base/numbers.h"

#include <algorithm>
#include <cmath>

namespace juvor {

/// Patankar's power law: the share of diffusion left on a face; none from Peclet 10 on.
/// Both arguments in the same unit, kg/s or m3/s.
inline double powerLaw(double flux, double conductance, double tiny = kTiny)
{
    constexpr double kMaxPeclet = 20.0;
    const double peclet = std::min(std::abs(flux / (conductance + tiny)), kMaxPeclet);
    const double base = 1.0 - 0.1 * peclet;
    return std::max(0.0, square(square(base)) * base);
}

/// First-order upwinding: the coefficient of a neighbour from which `inflow` arrives (negative: leaves).
inline double upwind(double inflow, double diffusion = 0.0)
{
    return diffusion + std::max(0.0, inflow);
}

} // namespace juvor
