#pragma once

#include "core/model/model.h"

namespace juvor {

/// Writes the solver deck "XCYC.LAS" and the plotting files "surfbed.dat", "surfmap.dat", "surfcro.dat",
/// "pressure.dat", "contour.bln" and, if there is a blocked region, "block.bln".
/// A file that cannot be written ends the program.
void writespider(const Model& model);

} // namespace juvor
