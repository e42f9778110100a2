#pragma once

#include "core/model/model.h"

#include <optional>
#include <string>

namespace juvor {

/// A message that names the first folded or left-handed column of the plan grid, if there is one.
/// It looks at the nodes alone, with the sides of added blocks on their hosts' banks.
std::optional<std::string> describeFold(const Grid& grid, const Settings& settings);

} // namespace juvor
