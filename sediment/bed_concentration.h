#pragma once

#include "core/model/model.h"

namespace juvor {

/// The factor on the critical shear stress of every column, from the slope of the bed along the flow:
/// below 1 downhill, above 1 uphill.
void bedslope_corr(Model& model);

/// The shear stress at which a grain begins to move on a level bed, N/m2.
double criticalShearOf(const Settings& settings, double diameter);

/// Names the formula of SedimentFormula in the log; ends the program if there is none.
void announceFormula(const Settings& settings);

/// The equilibrium concentration in the bed cell by that formula, for every size and column, the inflow and
/// the outflow row included. Goes to level kEquilibrium of conc.
void computeBedConcentrations(Model& model);

} // namespace juvor
