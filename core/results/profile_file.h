#pragma once

#include "core/base/scanner.h"
#include "core/model/model.h"

namespace juvor {

/// Writes "interres": a vertical profile at each point "M x y" of `interpol`. The profiles are those of the
/// concentrations once a sediment computation has run, and those of the flow before.
void writeProfiles(const Model& model, Scanner& interpol);

} // namespace juvor
