#pragma once

#include "core/model/model.h"

namespace juvor {

/// Writes the flow field to "result", or, when "interpol" exists, profiles at its points to "interres".
void sprintflow(const Model& model);

/// Reads the flow field from "result".
void readres(Model& model);

} // namespace juvor
