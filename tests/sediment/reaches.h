#pragma once

#include "core/model/model.h"
#include "tests/support/channel.h"

#include <string>

/// Small reaches for the sediment tests. All of this works in the current directory.
namespace juvor {

/// One size of fine sand, 0.05 kg/s of it.
inline const std::string kFineSand = "S 1 0.0001 0.007\nI 1 0.05\n";

/// Three sizes from the coarsest, flowing in over a bed of the same sizes.
inline const std::string kGradedSand = "S 1 0.0003 0.04\nS 2 0.00015 0.014\nS 3 0.00008 0.005\n"
                                       "I 1 0.05\nI 2 0.1\nI 3 0.2\n"
                                       "N 0 1 0.5\nN 0 2 0.3\nN 0 3 0.2\nB 0 0 0 0 0\n";

/// Iterates until the mass balance closes to a millionth.
inline const std::string kToTheEnd = "F 4 0.5 400 1e-6\n";

/// A straight flume, 8 m by 2 m and 0.5 m deep, at 0.5 m/s.
Channel flume(const std::string& dataSets, int sizes = 1);

/// A channel of 0.3 m3/s with a branch on its right bank. In a confluence the main channel comes in through
/// the joint and the inflow face, and leaves through the branch; an intake takes a third of it.
Channel confluence(const std::string& dataSets);
Channel intake(const std::string& dataSets);

/// The model with its flow computed.
Model flowing(const Channel& channel);

/// The set-up and the computation, neither of which may fail.
void runSediment(Model& model);

/// The flow, and then the sediment.
Model silted(const Channel& channel);

/// The flow runs to its steady state; the model is then ready for `steps` sediment steps of `seconds`.
Model inTimeSteps(Channel channel, int steps, double seconds);

} // namespace juvor
