#pragma once

#include "core/model/model.h"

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

    double entering() const;

    /// What the balance is measured against: what enters the grid or, where nothing does, what the bed gives
    /// off.
    double supply() const;

    /// The share of the supply that is not accounted for.
    double defect() const;
};

MassBalance massBalance(const Model& model, int size);

void logMassBalance(const MassBalance& balance, int size);

/// Logs the cells above the bed cells that gain or lose sediment, and their sum if it matters beside the
/// balance. For a single block.
void logContinuityErrors(const Model& model, int size, const MassBalance& balance);

} // namespace juvor
