/*
 * Writes a picture as an SVG document by formatting text, with no QPainter involved. toSvg() puts
 * the pattern definitions first, then the background, then one path per figure and one element per
 * text, so later elements cover earlier ones. A figure's attributes and its path are made
 * separately, but both depend on its shape, so a new shape concerns attributesOf() and pathOf()
 * alike. Pixel offsets and curve rules equal those of paint(), so a change there belongs here too.
 */
#include "platform/render.h"

#include "core/base/format.h"
#include "platform/style.h"

#include <charconv>
#include <set>

// Written here because Qt's SVG generator garbles fill patterns. Page positions go into the file as they are,
// in a group that turns y upwards.

namespace juvor::platform {
namespace {

std::string nameOf(Colour colour)
{
    char digits[7];
    // Bit 24 makes the number seven hex digits long: 0x0f5a28 gives 10f5a28 and then #0f5a28.
    std::to_chars(digits, std::end(digits), 0x1000000 | shadeOf(colour), 16);
    digits[0] = '#'; // in place of the 1 that kept the leading zeros
    return {digits, std::end(digits)};
}

std::string idOf(Colour colour, Pattern pattern)
{
    return format("fill-%d-%d", colour, pattern);
}

std::string patternDefinition(Colour colour, Pattern pattern)
{
    std::string pixels;
    // One unit square per covered pixel. Row 0 is the top one and y runs upwards where the pattern
    // is used, so row 0 goes to y 7.
    for (int row = 0; row < kTileSize; ++row)
        for (int column = 0; column < kTileSize; ++column)
            if (covers(pattern, column, row))
                appendFormat(pixels, "M%d %dh1v1h-1z", column, kTileSize - 1 - row);
    return format("<pattern id='%s' width='%d' height='%d' patternUnits='userSpaceOnUse'>"
                  "<path fill='%s' d='%s'/></pattern>\n",
                  idOf(colour, pattern), kTileSize, kTileSize, nameOf(colour), pixels);
}

std::string patternDefinitions(const Picture& picture)
{
    // A set, so that each id is defined once however many figures share it.
    std::set<std::pair<Colour, Pattern>> used;
    for (const Figure& figure : picture.figures())
        if (!isSolid(figure.pattern))
            used.emplace(figure.colour, figure.pattern);
    std::string definitions;
    for (const auto& [colour, pattern] : used)
        definitions += patternDefinition(colour, pattern);
    return definitions;
}

std::string attributesOf(const Figure& figure)
{
    const std::string colour = nameOf(figure.colour);
    const std::string fill =
        isSolid(figure.pattern) ? colour : format("url(#%s)", idOf(figure.colour, figure.pattern));
    std::string attributes = format("fill='%s'", isFilled(figure) ? fill : "none");
    // As y runs upwards in the group, (.5 -.5) is half a pixel right and down, to the pixel's
    // centre. Plain areas get no stroke and stay on the pixel edges.
    if (figure.shape != Shape::Area)
        appendFormat(attributes, " stroke='%s' transform='translate(.5 -.5)'", colour);
    if (figure.lineType == LineType::ShortDash)
        appendFormat(attributes, " stroke-dasharray='%g %g'", kShortDash[0], kShortDash[1]);
    if (isArea(figure))
        attributes += " shape-rendering='crispEdges'";
    return attributes;
}

std::string markerPath(Marker marker)
{
    if (marker != Marker::EightPointStar) {
        const int radius = radiusOf(marker);
        return format("m%d %dh%dv%dh%dz", -radius, -radius, 2 * radius, 2 * radius, -2 * radius);
    }
    // Each ray ends with a move back to the centre, where the next one starts: {4, 0} gives m-4
    // 0l8 0m-4 0.
    std::string path;
    for (const auto [x, y] : kStarRays)
        appendFormat(path, "m%d %dl%d %dm%d %d", -x, -y, 2 * x, 2 * y, -x, -y);
    return path;
}

std::string pathOf(const Figure& figure, Picture::Points points)
{
    std::string path = format("M%d %d", points[0].x, points[0].y);
    if (figure.shape == Shape::Marker)
        return path + markerPath(figure.marker);
    if (figure.shape == Shape::Disc) {
        // Two half circles, because an arc whose ends coincide is not drawn.
        const int r = points[1].x - points[0].x;
        return path + format("m%d 0a%d %d 0 0 0 %d 0a%d %d 0 0 0 %d 0z", r, r, r, -2 * r, r, r, 2 * r);
    }
    // Number of points after the first that make whole curves: of 6 points, 1 to 3 follow one C,
    // while 4 and 5 get an L each.
    const std::size_t onCurves = figure.shape == Shape::Spline ? (points.size() - 1) / 3 * 3 : 0;
    for (std::size_t n = 1; n < points.size(); ++n)
        appendFormat(path, "%c%d %d", n > onCurves ? 'L' : n == 1 ? 'C' : ' ', points[n].x, points[n].y);
    return isArea(figure) ? path + "z" : path;
}

std::string escaped(const std::string& characters)
{
    std::string text;
    for (const char c : printable(characters))
        text += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return text;
}

std::string textElement(const Text& text)
{
    // The second flip undoes the group's, so the letters stand upright; preserved space keeps runs
    // of blanks.
    return format("<text transform='translate(%d %d) scale(1 -1) rotate(%d)' font-family='%s, monospace' "
                  "font-size='%d' fill='%s' xml:space='preserve'>%s</text>\n",
                  text.start.x, text.start.y, text.font.direction == Direction::Downwards ? 90 : 0,
                  familyOf(text.font.face), pixelSizeOf(text.font), nameOf(text.colour),
                  escaped(text.characters));
}

} // namespace

std::string toSvg(const Picture& picture, Size page)
{
    std::string svg =
        format("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>\n",
               page.width, page.height, page.width, page.height);
    appendFormat(svg, "<defs>\n%s</defs>\n", patternDefinitions(picture));
    appendFormat(svg, "<rect width='100%%' height='100%%' fill='%s'/>\n", nameOf(Colour::Background));
    // On a page 100 high, y 0 moves to row 99, as in Replay. Even-odd filling and bevelled joins
    // are also QPainter's defaults.
    appendFormat(svg,
                 "<g transform='translate(0 %d) scale(1 -1)' fill-rule='evenodd' stroke-linejoin='bevel'>\n",
                 page.height - 1);
    for (const Figure& figure : picture.figures())
        appendFormat(svg, "<path %s d='%s'/>\n", attributesOf(figure),
                     pathOf(figure, picture.points(figure)));
    for (const Text& text : picture.texts())
        svg += textElement(text);
    return svg + "</g>\n</svg>\n";
}

} // namespace juvor::platform
