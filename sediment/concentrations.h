#pragma once

#include "core/model/model.h"
#include "sediment/water_column.h"

namespace juvor {

/// The equilibrium concentration of a size in the bed cell, over the bed as it is graded.
inline double equilibriumAt(const Sediment& sediment, int size, int i, int j)
{
    return sediment.conc[size](i, j, kEquilibrium) * sediment.bedgrain[size](i, j);
}

/// Zero for a concentration that is negative or has faded to nothing.
inline double clipped(double concentration)
{
    return concentration < 1e-30 ? 0.0 : concentration;
}

/// Renews size 0 of conc, in the ghost cells and the equilibrium level too.
void sumOverSizes(const Grid& grid, Sediment& sediment);

} // namespace juvor
