#pragma once

#include "core/model/model.h"
#include "ui/graphics/selection.h"

#include <optional>
#include <string>

/// The values that the plan windows show.
namespace juvor {

/// m/s
double horizontalSpeed(const Flow& flow, Cell cell);

/// The largest |xvel| or |yvel| of level k, and at least 0.1 m/s.
double largestVelocityComponent(const Model& model, int k);

/// The selected variable in a cell; none if the letter stands for no number.
std::optional<double> cellValue(const Model& model, const Selection& selection, Cell cell);

/// The name of the selected variable, with its value in the probe cell where it has levels. Empty for a
/// letter that neither map names.
std::string probeCaption(const Model& model, const Selection& selection);

} // namespace juvor
