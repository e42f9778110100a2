#pragma once

#include "core/model/model.h"
#include "ui/graphics/page.h"

namespace juvor {

struct Workspace;

/// How the bed is looked at from above.
struct BedView {
    static constexpr Point kHome{300, 200};

    Vector3 centre;         ///< of the model, m
    double baseScale = 1.0; ///< page units per metre before the zoom
    double zoom = 1.0;
    double turn = 0.785; ///< about the vertical, radians
    double tilt = 0.785; ///< radians; a right angle gives a side view
    Point shift = kHome; ///< where the centre lies on the page
};

/// The view that shows the whole grid.
BedView fittedBedView(const Grid& grid);

/// The bed, coloured by its computed change relative to the depth at node (2, 2).
Picture bedPicture(const Model& model, const BedView& view);

void ThreeThread(Workspace& workspace);

} // namespace juvor
