#pragma once

#include "core/grid/metric.h"
#include "tests/ui/graphics/plan_fixtures.h"

namespace juvor {

/// The channel with its links and geometry, and water at rest.
inline Model shaped(const Channel& channel, const Settings& settings = {})
{
    Model model = channel.allocated(settings);
    MultiBlockInit(model.grid, model.settings, model.blocks);
    updateGeometry(model);
    return model;
}

/// 7 m by 2 m by 1 m along y, so that x and y cannot be mistaken for i and j. Its longitudinal section has
/// cells of 100 by 25 page units, and a width unit of 43.75.
inline Channel northwardChannel()
{
    return {.xnumber = 8, .znumber = 5, .level = 1.0, .bedNode = [](int i, int j) {
                return Vector3{-0.5 * (j - 1), i - 1.0};
            }};
}

inline std::vector<PointList> linesOf(const Picture& picture, Colour colour)
{
    return pointLists(picture, platform::Shape::Polyline, colour);
}

inline std::string captionOf(const Picture& picture)
{
    return textAt(picture, kCaptionStart);
}

} // namespace juvor
