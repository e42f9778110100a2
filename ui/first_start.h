#pragma once

#include "core/model/model.h"

namespace juvor {

/// Makes "control" and "koordina" where they are missing, asking the user for what it needs, and leaves the
/// grid sizes in the model. No other thread may use the model yet.
void provideInputFiles(Model& model);

} // namespace juvor
