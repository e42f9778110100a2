/*
 * Draws the parts that the windows of vertical sections share: cell edges, arrows in cells and the
 * velocity legend. It also supplies their scale menu and the factors by which its width commands
 * change a divisor.
 */
#include "ui/graphics/section.h"

#include "ui/graphics/arrow.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/title_block.h"

#include <cmath>

namespace juvor {

using namespace command;

namespace {

constexpr std::size_t kLegendCaptionLength = 40;

} // namespace

bool hasExtent(double width, double height)
{
    // A NaN fails the comparisons; the sum is infinite as soon as one of the two is, so a single
    // test covers both.
    return width > 0.0 && height > 0.0 && std::isfinite(width + height);
}

void drawCellBounds(Picture& picture, const Model& model, Plane plane, Cell cell, const Corners& corners)
{
    const auto drawEdge = [&](Point from, Point to, bool isWall, bool isBoundary, Colour boundary) {
        // A wall takes precedence: an edge that is both wall and boundary is drawn once, in red.
        if (isWall || isBoundary)
            picture.line(from, to, isWall ? Colour::Red : boundary);
    };
    const bool across = plane == Plane::Cross;
    const int column = across ? cell.j : cell.i;
    const int lastColumn = across ? model.grid.ynumber : model.grid.xnumber;
    const int sideWall = across ? model.walls.WallJ(cell) : model.walls.WallI(cell);
    const int levelWall = model.walls.WallK(cell);
    const bool xcyc = model.settings.FlagXCYC;

    const auto [lowerLeft, upperLeft, upperRight, lowerRight] = corners;
    // A wall value of 1 marks the left or lower edge of the cell, and -1 the right or upper one.
    drawEdge(lowerLeft, upperLeft, sideWall == 1, xcyc && column == 2, Colour::Green);
    drawEdge(lowerRight, upperRight, sideWall == -1, xcyc && column == lastColumn, Colour::Green);
    drawEdge(lowerLeft, lowerRight, levelWall == 1, cell.k == 2, xcyc ? Colour::Green : Colour::Blue);
    drawEdge(upperLeft, upperRight, levelWall == -1, cell.k == model.grid.znumber, Colour::Blue);
}

void drawCellArrow(Picture& picture, const Corners& corners, long double dx, long double dy)
{
    const auto [a, b, c, d] = corners;
    const long double x = 0.25L * (a.x + b.x + c.x + d.x);
    const long double y = 0.25L * (a.y + b.y + c.y + d.y);
    drawArrow(picture, pagePoint(x, y), pagePoint(x + dx, y + dy), Colour::Green);
}

std::string drawVelocityLegend(Picture& picture, std::string_view pattern, int section, WidthScale scale)
{
    // The quotient is the velocity per page unit; the arrow below is then drawn with the same
    // scale as those in the picture.
    const double velocity = legendVelocity(double(scale.reference / scale.unit));
    drawLegendArrow(picture, scale(velocity), Colour::Green);
    return label(kLegendCaptionLength, pattern, section, velocity);
}

std::optional<double> divisorStep(int id)
{
    // These change a divisor, so the smaller number enlarges. One step each way leaves 0.5 * 2.1 =
    // 1.05 of the former divisor.
    if (id == kVarEnlarge)
        return 0.5;
    if (id == kVarShrink)
        return 2.1;
    return std::nullopt;
}

platform::MenuItem sectionScaleMenu()
{
    return scaleMenu({kEnlarge, kShrink, kThick, kThin, kHigher, kLower, kBack, kVarEnlarge, kVarShrink});
}

} // namespace juvor
