#pragma once

#include "ui/graphics/frame.h"

namespace juvor {

/// One level in plan, with the contour lines of the selected variable.
Picture contourPicture(const Model& model, const View& view);

void ContourThread(Workspace& workspace);

} // namespace juvor
