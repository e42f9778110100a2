#pragma once

#include "core/model/model.h"
#include "tests/support/channel.h"
#include "tests/support/start_sequence.h"

#include <string>

namespace juvor {

/// SIMPLEC with block correction, which converges in the fewest iterations.
inline const std::string kQuickSolver = "K 1 1500 60000\nK 5 0 0 0 1 0 0\nK 9 N\nK 3 0.8 0.8 0.8 1 0.7 0.7\n";

/// The started model after a flow computation, which must converge.
Model solved(const Channel& channel);

/// Through the i-faces of a cross-section, m3/s.
double dischargeAt(const Model& model, int i);

/// Over all cells.
double largestDifference(const Grid& grid, const Field3& a, const Field3& b);

} // namespace juvor
