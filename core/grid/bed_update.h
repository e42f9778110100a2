#pragma once

#include "core/model/model.h"

namespace juvor {

/// Moves the grid by bedlevchange[0], appends the change to "loggfil" and renews the geometry.
void bedchange(Model& model);

/// Moves the grid back by the same change, without a record.
void nbedchange(Model& model);

/// Replays "loggfil.pre" onto the grid; the caller renews the geometry.
void bed_logg(Model& model);

} // namespace juvor
