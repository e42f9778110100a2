#pragma once

#include "core/model/model.h"

namespace juvor {

/// Adds the porous bed to the equation being assembled: the top of the layer acts as a rough wall, and the
/// cells inside it have a quadratic drag and fixed turbulence. The first u equation of a computation reads
/// the layers.
void extra_source(Model& model);

} // namespace juvor
