#pragma once

#include "core/model/model.h"

namespace juvor {

/// Writes the current settings to "control.new". A file that cannot be written is a WriteError of
/// Exit::MissingInput, for both.
void writeControl(const Model& model);

/// Writes a first "control" from the title, the sizes and the values of W 1, with evenly spaced levels.
void writeControlMin(Model& model);

} // namespace juvor
