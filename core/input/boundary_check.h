#pragma once

#include "core/model/model.h"

#include <optional>

namespace juvor {

/// Logs every fault of every G 7 record, and gives the index of the first faulty one.
std::optional<std::size_t> checkIO(const Grid& grid, const Settings& settings);

} // namespace juvor
