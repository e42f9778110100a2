/*
 * Records drawing calls as a display list. Each figure method fills in a Figure and passes it with
 * its points to add, which stores all points in one shared array, while texts go to a list of
 * their own.
 */
#include "platform/picture.h"

#include <array>
#include <utility>

namespace juvor::platform {

void Picture::line(Point from, Point to, Colour colour, LineType type)
{
    polyline({from, to}, colour, type);
}

void Picture::polyline(Points points, Colour colour, LineType type)
{
    add({.shape = Shape::Polyline, .colour = colour, .lineType = type}, points);
}

void Picture::polyline(std::initializer_list<Point> points, Colour colour, LineType type)
{
    polyline(Points(points.begin(), points.size()), colour, type);
}

void Picture::spline(Points points, Colour colour)
{
    add({.shape = Shape::Spline, .colour = colour}, points);
}

void Picture::area(Points corners, Fill fill)
{
    add({.shape = Shape::Area, .colour = fill.colour, .pattern = fill.pattern}, corners);
}

void Picture::outlinedArea(Points corners, Fill fill)
{
    add({.shape = Shape::OutlinedArea, .colour = fill.colour, .pattern = fill.pattern}, corners);
}

void Picture::box(Point corner, Point opposite, Fill fill)
{
    // The corners go round the rim; in another order the polygon would cross itself.
    area(std::array{corner, Point{opposite.x, corner.y}, opposite, Point{corner.x, opposite.y}}, fill);
}

void Picture::disc(Point centre, int radius, Fill fill)
{
    // The radius is kept as a second point: centre (10, 10) with radius 5 stores (15, 10).
    add({.shape = Shape::Disc, .colour = fill.colour, .pattern = fill.pattern},
        std::array{centre, Point{centre.x + radius, centre.y}});
}

void Picture::marker(Point centre, Marker marker, Colour colour)
{
    add({.shape = Shape::Marker, .colour = colour, .marker = marker}, std::array{centre});
}

void Picture::text(Point start, std::string characters, Font font, Colour colour)
{
    texts_.push_back({start, std::move(characters), font, colour});
}

void Picture::add(Figure figure, Points points)
{
    // Figures without points are dropped, so each stored figure has at least one.
    if (points.empty())
        return;
    // Positions rather than pointers, since points_ may move as it grows. After 5 stored points, a
    // triangle gets firstPoint 5 and pointCount 3.
    figure.firstPoint = static_cast<std::uint32_t>(points_.size());
    figure.pointCount = static_cast<std::uint32_t>(points.size());
    points_.insert(points_.end(), points.begin(), points.end());
    figures_.push_back(figure);
}

} // namespace juvor::platform
