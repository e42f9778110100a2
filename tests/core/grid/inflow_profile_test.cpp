/*
 * Checks the turbulence given to the layers of the inflow section against the wall law near the
 * bed and a mean eddy viscosity above it. The fixture sets mean velocity and hydraulic radius by
 * hand, so no flow has to be computed, and clears the arithmetic faults last, so that a test
 * counts its own. Tests then change the grid or the velocity before they call profile.
 */
#include "core/grid/inflow_profile.h"

#include "core/base/arithmetic.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace juvor {
namespace {

class InflowTurbulence : public testing::Test {
protected:
    InflowTurbulence()
    {
        model.sections.avvelocity(1) = 1.2;
        model.sections.radius(1) = 1.0;
        clearArithmeticFaults();
    }

    std::vector<Turbulence> profile() const
    {
        return inflowTurbulence(model.grid, model.sections, model.settings, 2);
    }

    ScratchFolder folder;
    Model model = Channel{.znumber = 11, .manning = 60.0, .level = 1.0}.allocated();
};

TEST_F(InflowTurbulence, FollowsTheWallLawAtTheBedAndHasTheMeanViscosityHigherUp)
{
    // With a radius of 1 m its power drops out of Manning's formula, which leaves about 0.0626
    // m/s.
    const double shearVelocity = std::sqrt(9.81) * 1.2 / 60.0;
    const std::vector<Turbulence> cells = profile();
    const auto viscosity = [&](int k) { return 0.09 * square(cells[k].kinen) / cells[k].epsilon; };

    EXPECT_NEAR(cells[2].kinen, square(shearVelocity) / 0.3, 1e-12);
    EXPECT_NEAR(cells[2].epsilon, cube(shearVelocity) / (0.4 * 0.05), 1e-7);
    // The centres of the lowest and highest cells lie at 0.05 and 0.95. The energy falls linearly
    // to half at the surface, and the top centre is 0.9 of that 0.95 away.
    EXPECT_NEAR(cells[11].kinen / cells[2].kinen, 1.0 - 0.5 * 0.9 / 0.95, 1e-12);
    EXPECT_NEAR(viscosity(3), (0.6 * 0.4 * 0.05 + 0.4 * 0.11) * shearVelocity, 1e-8);
    for (int k = 5; k <= 11; ++k)
        EXPECT_NEAR(viscosity(k), 0.11 * shearVelocity, 1e-12);
}

TEST_F(InflowTurbulence, StaysPositiveOverAThickBedCell)
{
    for (const double bedCell : {0.59, 0.6, 0.61}) {
        // Level 11 would get exactly 1.0 from this formula, the surface it already has, so it is
        // left out.
        for (int j = 1; j <= 2; ++j)
            for (int k = 2; k < 11; ++k)
                model.grid.zval(1, j, k) = bedCell + (1.0 - bedCell) * (k - 2) / 9.0;
        const std::vector<Turbulence> cells = profile();
        for (int k = 2; k <= 11; ++k)
            EXPECT_GT(cells[k].epsilon, 0.0) << bedCell << " " << k;
    }
    EXPECT_EQ(takeArithmeticFaults(), 0);
}

TEST_F(InflowTurbulence, VanishesInStillWaterWithoutAFault)
{
    model.sections.avvelocity(1) = 0.0;
    EXPECT_EQ(profile()[2].kinen, 0.0);
    EXPECT_EQ(profile()[2].epsilon, 0.0);
    EXPECT_EQ(takeArithmeticFaults(), 0);
}

} // namespace
} // namespace juvor
