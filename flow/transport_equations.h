#pragma once

#include "core/model/model.h"
#include "core/model/outcome.h"

namespace juvor {

/// Assembles and solves the equations of u, v and w. Fails where a cell is coupled to nothing.
Outcome solveMomentum(Model& model);

/// Assembles and solves the equations of k and epsilon.
void solveTurbulence(Model& model);

} // namespace juvor
