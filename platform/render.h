#pragma once

#include "platform/picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace juvor::platform {

/// The SVG document that shows what a window of this size shows.
std::string toSvg(const Picture& picture, Size page);

struct Raster {
    Size size;
    std::vector<std::uint32_t> pixels; ///< 0xffRRGGBB, top row first

    /// 0xRRGGBB at a page position.
    std::uint32_t at(Point p) const
    {
        return pixels.at((size.height - 1 - p.y) * size.width + p.x) & 0xffffff;
    }
};

/// The pixels that a window of this size shows. Needs a running application.
Raster toRaster(const Picture& picture, Size page);

} // namespace juvor::platform
