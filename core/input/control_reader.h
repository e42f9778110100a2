#pragma once

#include "core/model/model.h"

namespace juvor {

/// Takes the grid sizes and lnumber, untested, from the first data set G 1 of "control";
/// false if there is none.
bool prescanGridSizes(Model& model);

/// What the reader starts from: the sizes of `grid` and `lnumber`, and every setting at its default.
Model defaultModel(const Grid& grid, int lnumber);

/// Restarts the log, reads "control", creates the arrays and reads the grid.
/// Starts from the grid sizes that the model holds; all other settings get their defaults first.
void kread(Model& model);

} // namespace juvor
