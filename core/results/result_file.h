#pragma once

#include "core/model/model.h"

namespace juvor {

/// Writes the flow field to "result", or, when "interpol" exists, profiles at its points to "interres".
/// A file that cannot be written is a WriteError, which ends the program unless the caller goes on without
/// the file (writeOrGoOn).
void sprintflow(const Model& model);

/// Reads the flow field from "result"; cells that it does not name keep their values.
/// A missing file, or one of another grid, ends the program.
void readres(Model& model);

} // namespace juvor
