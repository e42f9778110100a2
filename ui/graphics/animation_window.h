#pragma once

#include "core/model/model.h"
#include "ui/graphics/view.h"

namespace juvor {

struct Workspace;

/// The cells of the top level and the title lines: all that stands still while the particle moves.
Picture animationPicture(const Model& model, const View& view);

/// The thread of the window in which a particle travels over the plan.
void AnimateThread(Workspace& workspace);

} // namespace juvor
