#include "platform/render.h"

#include "platform/qt/paint.h"
#include "platform/screen_thread.h"

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>

namespace juvor::platform {
namespace {

/// Pixels to the inch, as SVG viewers count them.
constexpr int kSvgResolution = 96;

/// A viewer antialiases everything unless told otherwise, which leaves seams between the areas.
/// They are the only shapes drawn without a line.
void keepAreasSeamless(QByteArray& svg)
{
    svg.replace(" stroke=\"none\"", " stroke=\"none\" shape-rendering=\"crispEdges\"");
}

} // namespace

std::string toSvg(const Picture& picture, Size page)
{
    return callOnScreen([&] {
        QByteArray svg;
        QBuffer buffer(&svg);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(kSvgResolution);
        generator.setSize({page.width, page.height});
        generator.setViewBox(QRect(0, 0, page.width, page.height));
        paintPage(generator, picture, page);
        keepAreasSeamless(svg);
        return svg.toStdString();
    });
}

Raster toRaster(const Picture& picture, Size page)
{
    return callOnScreen([&] {
        Raster raster{page, std::vector<std::uint32_t>(static_cast<std::size_t>(page.width) * page.height)};
        QImage image(reinterpret_cast<uchar*>(raster.pixels.data()), page.width, page.height, QImage::Format_RGB32);
        paintPage(image, picture, page);
        return raster;
    });
}

} // namespace juvor::platform
