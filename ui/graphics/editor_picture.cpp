/*
 * Builds the picture of the grid editor and finds the node under the mouse. editorPicture draws
 * the cells first, then the marks and the terrain, so that the later ones lie on top. nodeAt
 * places nodes by the same nodePoint as the drawing, so a click finds what is seen, provided that
 * it is given the mapping of the picture shown.
 */
#include "ui/graphics/editor_picture.h"

#include "core/base/loops.h"

#include <algorithm>
#include <cstdlib>

namespace juvor {

using platform::Marker;

namespace {

// Not included: 4 pixels off is a hit, 5 is not.
constexpr int kHitRange = 5; ///< pixels
constexpr platform::Size kTerrainArea{1000, 800};

constexpr std::array kAttractionColours{Colour::Red, Colour::Green, Colour::Pink, Colour::Cyan}; ///< by type
constexpr std::array kHeightColours{Colour::Red, Colour::Pink, Colour::Yellow, Colour::Green, Colour::Blue};

Point nodePoint(const Grid& grid, const PlanMapping& mapping, Column node)
{
    return mapping(grid.xval(node), grid.yval(node));
}

void drawCells(Picture& picture, const Model& model, const PlanMapping& mapping)
{
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        Corners corners;
        std::ranges::transform(cornerNodes(model, i, j), corners.begin(),
                               [&](Column node) { return nodePoint(model.grid, mapping, node); });
        drawCellOutline(picture, corners);
    });
}

void drawNodeMarks(Picture& picture, const Model& model, const PlanMapping& mapping)
{
    for (const auto [iFast, jFast] : model.settings.fixedNodes)
        picture.marker(nodePoint(model.grid, mapping, {iFast, jFast}), Marker::EightPointStar, Colour::Blue);
    for (const AttractData& attraction : model.settings.Attract)
        picture.marker(nodePoint(model.grid, mapping, {attraction.i, attraction.j}), Marker::Square,
                       kAttractionColours.at(attraction.type));
}

Colour heightColour(double z, double zmin, double zmax)
{
    // A double, so that the bands are not cut to whole numbers.
    constexpr double kBands = kHeightColours.size();
    std::size_t band = 0;
    // The range is split into five equal bands, each with its lower bound included: from 0 to 10,
    // a height of 4 passes the bounds 2 and 4 and is yellow. The first test keeps the highest
    // point in the last band. If all heights are equal, every bound is met and all points are
    // blue.
    while (band + 1 < kHeightColours.size() && z >= zmin + double(band + 1) * (zmax - zmin) / kBands)
        ++band;
    return kHeightColours[band];
}

void drawTerrain(Picture& picture, std::span<const Vector3> terrain, const PlanMapping& mapping)
{
    // The minimum and maximum below need at least one point.
    if (terrain.empty())
        return;
    // Taken over all points, also those outside the drawing area, so a point keeps its colour when
    // the view is moved or enlarged.
    const auto [lowest, highest] = std::ranges::minmax(terrain, {}, &Vector3::z);
    for (const Vector3& point : terrain) {
        const Point p = mapping(point.x, point.y);
        if (0 < p.x && p.x < kTerrainArea.width && 0 < p.y && p.y < kTerrainArea.height)
            picture.marker(p, Marker::SolidSquare, heightColour(point.z, lowest.z, highest.z));
    }
}

} // namespace

Picture editorPicture(const Model& model, const PlanMapping& mapping, std::span<const Vector3> terrain)
{
    Picture picture;
    drawCells(picture, model, mapping);
    drawNodeMarks(picture, model, mapping);
    drawTerrain(picture, terrain, mapping);
    return picture;
}

std::optional<Column> nodeAt(const Grid& grid, const PlanMapping& mapping, Point mouse)
{
    for (int i = 1; i <= grid.xnumber; ++i)
        for (int j = 1; j <= grid.ynumber; ++j) {
            const Point node = nodePoint(grid, mapping, {i, j});
            if (std::abs(node.x - mouse.x) < kHitRange && std::abs(node.y - mouse.y) < kHitRange)
                return Column{i, j};
        }
    return std::nullopt;
}

} // namespace juvor
