#pragma once

#include "platform/picture.h"

#include <array>
#include <cstdint>
#include <string>

// How the attributes of a picture look, on the screen and in a saved picture alike.

namespace juvor::platform {

/// 0xRRGGBB.
std::uint32_t shadeOf(Colour colour);

/// A pattern repeats in squares of this many pixels.
inline constexpr int kTileSize = 8;

/// Whether the pattern covers this pixel of its tile; row 0 is the top one.
bool covers(Pattern pattern, int column, int row);

inline bool isSolid(Pattern pattern)
{
    return pattern == Pattern::Solid || pattern == Pattern::Dense1;
}

bool isFilled(const Figure& figure);

/// Areas are painted without antialiasing, which would leave seams between neighbours.
inline bool isArea(const Figure& figure)
{
    return figure.shape == Shape::Area || figure.shape == Shape::OutlinedArea;
}

/// Lengths of a dash and of a gap, in pixels.
inline constexpr std::array<double, 2> kShortDash = {4.0, 3.0};

/// A star is four strokes, each from its centre minus a ray to its centre plus that ray.
inline constexpr std::array<Point, 4> kStarRays = {{{4, 0}, {0, 4}, {3, 3}, {3, -3}}};

/// Half the side of a square marker, in pixels.
int radiusOf(Marker marker);

/// "Liberation Mono" stands in for Courier.
const char* familyOf(Face face);
int pixelSizeOf(const Font& font);

/// The characters with a blank for each that is not printable ASCII: SVG allows neither control characters
/// nor a UTF-8 sequence that was cut short.
std::string printable(std::string characters);

} // namespace juvor::platform
