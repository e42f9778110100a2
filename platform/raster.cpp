/*
 * Paints a picture into memory on the screen's thread and gives its pixels back.
 */
#include "platform/render.h"

#include "platform/qt/paint.h"
#include "platform/screen_thread.h"

#include <QImage>

namespace juvor::platform {

Raster toRaster(const Picture& picture, Size page)
{
    return callOnScreen([&] {
        Raster raster{page, std::vector<std::uint32_t>(static_cast<std::size_t>(page.width) * page.height)};
        // The image writes straight into the vector; 32-bit pixels leave no padding between rows.
        QImage image(reinterpret_cast<uchar*>(raster.pixels.data()), page.width, page.height,
                     QImage::Format_RGB32);
        paintPage(image, picture, page);
        return raster;
    });
}

} // namespace juvor::platform
