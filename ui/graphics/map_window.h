#pragma once

#include "ui/graphics/frame.h"

namespace juvor {

/// One level in plan, with an arrow, a bar or a digit for the selected variable in every cell.
Picture mapPicture(const Model& model, const View& view);

void MapThread(Workspace& workspace);

} // namespace juvor
