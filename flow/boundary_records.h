#pragma once

#include "core/model/model.h"

namespace juvor {

/// Turns the G 7 records into ghost values and joint data, after checking that they balance, and derives
/// NormResidual from them or, without records, from the default inflow.
void applyBoundaryRecords(Model& model);

} // namespace juvor
