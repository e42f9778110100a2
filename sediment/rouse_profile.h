#pragma once

#include "core/base/numbers.h"

#include <cmath>

namespace juvor {

/// Above this Rouse number nothing is carried above the bed cell.
inline constexpr double kLargestRouseNumber = 10.0;

/// m/s, from a shear stress in N/m2.
inline double shearVelocityOf(double shear)
{
    return std::sqrt(shear / kWaterDensity);
}

/// The balance of settling and turbulent mixing in uniform flow (Rouse 1937).
struct RouseProfile {
    double rouseNumber = 0.0;    ///< fall velocity / (Xkappa shear velocity)
    double depth = 0.0;          ///< m
    double referenceLevel = 0.0; ///< m

    /// The concentration at a height, relative to that at the reference level.
    double at(double z) const
    {
        return std::pow(referenceLevel * (depth - z) / (z * (depth - referenceLevel)), rouseNumber);
    }
};

} // namespace juvor
