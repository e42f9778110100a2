/*
 * Defines how colours, patterns, markers and fonts look, as plain numbers without Qt, so that the
 * painter and the SVG writer draw from the same values. Nothing here keeps state.
 */
#include "platform/style.h"

#include <algorithm>

namespace juvor::platform {
namespace {

/// In the order of Colour.
constexpr std::array<std::uint32_t, 17> kShades = {
    0xffffff, 0x14a03c, 0x1f5fe0, 0x000000, 0x2cc9dc, 0xf060c0, 0x96602d, 0xe02424, 0xf5cf1b,
    0xc8c8c8, 0x6e6e6e, 0x14287d, 0x871414, 0x8c2387, 0x0f5a28, 0x0f7d82, 0xffffff,
};

/// An ordered dither: the pixels below any threshold lie evenly spread.
constexpr int kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Both distances divide the tile size, so lines continue unbroken from tile to tile.
constexpr int kClose = kTileSize / 2;
constexpr int kWide = kTileSize;

} // namespace

std::uint32_t shadeOf(Colour colour)
{
    return kShades.at(static_cast<std::size_t>(colour));
}

bool covers(Pattern pattern, int column, int row)
{
    switch (pattern) {
    case Pattern::Solid:
        return true;
    case Pattern::Blank:
        return false;
    case Pattern::Diagonal1:
        return (column + row) % kClose == 0;
    case Pattern::Diagonal2:
        return (column + row) % kWide == 0;
    case Pattern::Diagonal3:
        return (column - row) % kClose == 0;
    case Pattern::Diagonal4:
        return (column - row) % kWide == 0;
    case Pattern::Horizontal:
        return row % kClose == 0;
    case Pattern::Vertical:
        return column % kClose == 0;
    default:
        // Each dense pattern covers an eighth less than the one before.
        const int eighths = 8 - (static_cast<int>(pattern) - static_cast<int>(Pattern::Dense1));
        // Dense1 has 8 eighths and covers all 16 thresholds, as 15 < 16; the next pattern has 7
        // and covers the 14 thresholds below 14. The dense patterns must therefore be consecutive
        // in the enumeration.
        return kDither[row % 4][column % 4] < 2 * eighths;
    }
}

bool isFilled(const Figure& figure)
{
    return isArea(figure) || figure.shape == Shape::Disc ||
           (figure.shape == Shape::Marker && figure.marker == Marker::SolidSquare);
}

int radiusOf(Marker marker)
{
    return marker == Marker::SolidSquare ? 2 : 4;
}

const char* familyOf(Face face)
{
    return face == Face::Courier ? "Liberation Mono" : "monospace";
}

// The smaller limit counts: a box 8 wide and 20 high allows 16 by its height but 10 by its width,
// so the size is 10.
int pixelSizeOf(const Font& font)
{
    // A fixed-pitch character advances by 0.6 of the size.
    return std::max(1, std::min(font.box.height * 4 / 5, font.box.width * 4 / 3));
}

std::string printable(std::string characters)
{
    // Works byte by byte, so the length stays and a two-byte UTF-8 character becomes two blanks.
    std::ranges::replace_if(
        characters, [](unsigned char c) { return c < ' ' || c > '~'; }, ' ');
    return characters;
}

} // namespace juvor::platform
