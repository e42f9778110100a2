#include "core/grid/inflow_profile.h"

#include <algorithm>
#include <cmath>

namespace juvor {
namespace {

constexpr double kDensityToOneAndHalf = 31622.8;
constexpr double kMeanViscosityFactor = 0.11; ///< times hydraulic radius and shear velocity
constexpr double kRiseHeight = 0.3;           ///< share of the depth over which the eddy viscosity rises

/// Manning's law for the first cross-section, N/m2.
double inflowBedShear(const Sections& sections)
{
    if (sections.radius(1) <= 0.0)
        return 0.0;
    return kWaterDensity * kGravity * square(sections.avvelocity(1)) /
           (square(sections.ManArray(0)) * std::pow(sections.radius(1), 0.3333));
}

/// Eddy viscosity over the height, m2/s.
struct ViscosityProfile {
    double wall; ///< in the bed cell
    double mean;
    double rise; ///< from the centre of the bed cell to where the mean is reached, m

    double at(double aboveBedCell) const
    {
        if (rise == 0.0)
            return aboveBedCell > 0.0 ? mean : std::min(wall, mean);
        const double linear = wall + (mean - wall) / rise * aboveBedCell;
        // From a thick bed cell the line falls instead of rising, and may pass through zero.
        return linear > 0.0 ? std::min(linear, mean) : mean;
    }
};

} // namespace

std::vector<Turbulence> inflowTurbulence(const Grid& grid, const Sections& sections, const Settings& settings,
                                         int j)
{
    const auto halfHeight = [&](int k) {
        return 0.25 * ((grid.zval(1, j, k) - grid.zval(1, j, k - 1)) +
                       (grid.zval(1, j - 1, k) - grid.zval(1, j - 1, k - 1)));
    };
    const double depth = 0.5 * (grid.depth({1, j}) + grid.depth({1, j - 1}));
    const double y1 = halfHeight(2);
    const double tau = inflowBedShear(sections);
    const double wallEnergy = tau / kShearPerEnergy * std::sqrt(settings.EddyMult);

    std::vector<Turbulence> profile(grid.znumber + 1);
    if (wallEnergy == 0.0 || y1 <= 0.0 || depth <= y1)
        return profile;

    const double wallDissipation = std::pow(tau, 1.5) / (Xkappa * y1 * kDensityToOneAndHalf);
    const double shearVelocity = std::sqrt(tau / kWaterDensity);
    const ViscosityProfile viscosity{.wall = kCmu * square(wallEnergy) / wallDissipation,
                                     .mean = kMeanViscosityFactor * sections.radius(1) * shearVelocity *
                                             settings.EddyMult,
                                     .rise = kRiseHeight * depth - y1};

    double z = 0.0;
    for (int k = 2; k <= grid.znumber; ++k) {
        z += halfHeight(k);
        const double kinen = wallEnergy * (1.0 - 0.5 * (z - y1) / (depth - y1));
        profile[k] = {kinen, kCmu * square(kinen) / viscosity.at(z - y1)};
        z += halfHeight(k);
    }
    return profile;
}

} // namespace juvor
