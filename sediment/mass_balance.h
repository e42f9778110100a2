#pragma once

#include "core/model/model.h"

#include <array>

namespace juvor {

/// A supply of sediment below this, kg/s, is none.
inline constexpr double kNoSupply = 1e-30;

/// Where the sediment of one size goes, kg/s. The fluxes are positive towards the higher index.
struct MassBalance {
    double I1 = 0.0;            ///< through the inflow face
    double I2 = 0.0;            ///< through the outflow face, and out through the joints
    double J1 = 0.0, J2 = 0.0;  ///< through the right and the left bank
    double throughJoints = 0.0; ///< in through the joints
    double deposition = 0.0;
    double erosion = 0.0; ///< what the bed cells that lose sediment give off, positive
    double measure = 0.0; ///< of which the defect is a share

    double entering() const;

    /// The share of the measure that is not accounted for.
    double defect() const;
};

/// Measured against what the water receives of the size: what enters, and what the bed gives off.
MassBalance massBalance(const Model& model, int size);

using SizeBalances = std::array<MassBalance, std::tuple_size_v<PerSize>>;

/// Sizes 1 to lnumber. A size that brings nothing in is measured against all the sediment that the water of
/// the reach receives: what enters of every size, and what the bed gives off.
SizeBalances massBalances(const Model& model);

void logMassBalance(const MassBalance& balance, int size);

/// Logs the cells above the bed cells that gain or lose sediment, and their sum if it matters beside the
/// balance. For a single block.
void logContinuityErrors(const Model& model, int size, const MassBalance& balance);

} // namespace juvor
