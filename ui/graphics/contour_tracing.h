#pragma once

#include "core/model/model.h"
#include "ui/graphics/plan.h"

#include <vector>

namespace juvor {

/// A value at every node of one level, and where that level lies on the page.
struct ContourField {
    Field2 contourNodes;
    PlanMapping mapping;
    int k = 1;
};

/// At most 999 points. A closed line ends on its first point.
using ContourLine = std::vector<Point>;

/// The lines along which the field has the value `level`, found by cutting every cell into two triangles and
/// interpolating along their sides. Lines from the boundary come first. They go on across the joints.
std::vector<ContourLine> traceContourLevel(const Model& model, const ContourField& field, double level);

} // namespace juvor
