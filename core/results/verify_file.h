#pragma once

#include <optional>
#include <vector>

namespace juvor {

struct MeasuredValue {
    double level = 0.0; ///< m
    double value = 0.0; ///< a velocity or a concentration
};

/// Measurements along one vertical.
struct MeasuredProfile {
    double x = 0.0, y = 0.0;           ///< plan position, m
    std::vector<MeasuredValue> values; ///< at most 20; there may be none
};

/// The first 20 profiles of "verify"; nothing if the file is missing or malformed.
std::optional<std::vector<MeasuredProfile>> ReadVerify();

} // namespace juvor
