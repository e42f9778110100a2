#pragma once

#include "core/model/model.h"

#include <optional>
#include <string>

/// These look at the nodes alone, with the sides of added blocks on their hosts' banks, so they need neither
/// the geometry nor the block links.
namespace juvor {

/// The plan area of a column of cells, m2: what m_armap is after smetric.
double planArea(const Grid& grid, const Settings& settings, Column cell);

/// A message that names the first column of the plan grid that is left-handed or folded (its grid lines cross
/// there), if there is one.
std::optional<std::string> describeFold(const Grid& grid, const Settings& settings);

/// A message that names the first place where an edited grid cannot be computed on, if there is one: a fold,
/// a cell that has collapsed, or a bed that has risen through the level above it.
std::optional<std::string> describeGridFault(const Grid& grid, const Settings& settings);

/// The same for a step that lays the levels anew, which also needs G 3. A conduit from "XCYC" may lack it.
std::optional<std::string> describeRegridFault(const Grid& grid, const Settings& settings);

} // namespace juvor
