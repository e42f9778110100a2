#pragma once

#include "core/model/model.h"

/// Bed changes of the cells turned into node levels. Each update rebuilds the bed nodes from the means of the
/// cells around them, so it also smooths the bed a little.
namespace juvor {

/// Moves the grid by bedlevchange[0], appends the change to "loggfil" and renews the geometry.
/// A grid without G 3, or one that the editor has left with a fault, is not moved; the monitor and the log
/// say so.
void bedchange(Model& model);

/// Moves the grid back by the same change, without a record.
void nbedchange(Model& model);

/// True if there is a "loggfil.pre" to replay.
bool hasBedLog();

/// Replays "loggfil.pre" onto the grid; the caller renews the geometry. A block that was cut off while it was
/// written is passed over with a warning, wherever it stands. Ends the program if G 3 is missing.
void bed_logg(Model& model);

} // namespace juvor
