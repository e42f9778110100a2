#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace juvor::platform {

enum class Colour : std::uint8_t {
    Background,
    Green,
    Blue,
    Black,
    Cyan,
    Pink,
    Brown,
    Red,
    Yellow,
    PaleGrey,
    DarkGrey,
    DarkBlue,
    DarkRed,
    DarkPink,
    DarkGreen,
    DarkCyan,
    White,
};

/// What lies under a fill shows through the gaps of its pattern. Dense1 has no gaps, Dense8 the widest.
enum class Pattern : std::uint8_t {
    Solid,
    Blank,
    Dense1,
    Dense2,
    Dense3,
    Dense4,
    Dense5,
    Dense6,
    Dense7,
    Dense8,
    Diagonal1, ///< rising, close
    Diagonal2, ///< rising, wide
    Diagonal3, ///< falling, close
    Diagonal4, ///< falling, wide
    Horizontal,
    Vertical,
};

enum class LineType : std::uint8_t { Solid, ShortDash };

enum class Marker : std::uint8_t { EightPointStar, Square, SolidSquare };

enum class Face : std::uint8_t { Default, Courier };

enum class Direction : std::uint8_t { Horizontal, Downwards };

struct Fill {
    Colour colour = Colour::Black;
    Pattern pattern = Pattern::Solid;

    friend bool operator==(Fill, Fill) = default;
};

/// Both faces have a fixed pitch. A character advances by at most 0.8 box widths and 0.48 box heights.
struct Font {
    Face face = Face::Default;
    Size box = {12, 20};
    Direction direction = Direction::Horizontal;

    friend bool operator==(Font, Font) = default;
};

enum class Shape : std::uint8_t { Polyline, Spline, Area, OutlinedArea, Disc, Marker };

/// One entry of the display list; Picture::points gives its points.
struct Figure {
    Shape shape = Shape::Polyline;
    Colour colour = Colour::Black;
    Pattern pattern = Pattern::Solid;
    LineType lineType = LineType::Solid;
    Marker marker = Marker::Square;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
};

struct Text {
    Point start; ///< of the base line
    std::string characters;
    Font font;
    Colour colour = Colour::Black;
};

/// A display list in page units: one unit is one logical pixel. Figures are painted in the order in which
/// they were added, and the texts on top of them. A picture is plain data: building one needs no display.
class Picture {
public:
    using Points = std::span<const Point>;

    void line(Point from, Point to, Colour colour, LineType type = LineType::Solid);
    void polyline(Points points, Colour colour, LineType type = LineType::Solid);
    void polyline(std::initializer_list<Point> points, Colour colour, LineType type = LineType::Solid);

    /// Cubic Bezier curves: a start point, then two control points and an end point for each curve.
    /// One or two points left over are joined by straight lines.
    void spline(Points points, Colour colour);

    /// A filled polygon with no boundary line. Areas that share an edge leave no seam.
    void area(Points corners, Fill fill);
    void outlinedArea(Points corners, Fill fill);
    /// An area with four corners.
    void box(Point corner, Point opposite, Fill fill);
    /// A filled and outlined circle. Its points are the centre and the rightmost point of the rim.
    void disc(Point centre, int radius, Fill fill);

    void marker(Point centre, Marker marker, Colour colour);
    void text(Point start, std::string characters, Font font = {}, Colour colour = Colour::Black);

    const std::vector<Figure>& figures() const { return figures_; }
    const std::vector<Text>& texts() const { return texts_; }
    Points points(const Figure& figure) const
    {
        return Points(points_).subspan(figure.firstPoint, figure.pointCount);
    }

private:
    void add(Figure figure, Points points);

    std::vector<Figure> figures_;
    std::vector<Point> points_;
    std::vector<Text> texts_;
};

} // namespace juvor::platform
