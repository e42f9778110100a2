#pragma once

#include "core/model/model.h"
#include "ui/graphics/view.h"

namespace juvor {

struct Workspace;

/// The vertical section along the grid line i = xnode, with the right bank on the left: its cells, or the
/// velocity within its plane. The larger `v_mult_scale`, the shorter the arrows.
Picture crossPicture(const Model& model, const View& view, double v_mult_scale);

void CrossThread(Workspace& workspace);

} // namespace juvor
