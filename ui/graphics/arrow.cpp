/*
 * Builds arrows from polylines in whole page units, and finds the round velocity that the legend
 * arrow stands for.
 */
#include "ui/graphics/arrow.h"

#include <cmath>

namespace juvor {

namespace {

constexpr double kLegendLength = 40.0; ///< page units
constexpr int kMostDecades = 10;

Point midpoint(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

/// Five eighths of the way to the tip, and an eighth of the shaft to the side: 1 left, -1 right.
Point barb(Point tail, Point tip, int side)
{
    // For tail (0, 0), tip (80, 0) and side 1 this is (80, 80). The midpoints then run through
    // (40, 40) and (20, 20) to the barb at (50, 10).
    const Point besideTip{tip.x - side * (tip.y - tail.y), tip.y + side * (tip.x - tail.x)};
    return midpoint(midpoint(midpoint(tail, besideTip), tail), tip);
}

} // namespace

void drawArrow(Picture& picture, Point tail, Point tip, Colour colour)
{
    picture.polyline({tail, tip, barb(tail, tip, 1)}, colour);
    picture.line(barb(tail, tip, -1), tip, colour);
}

double legendVelocity(double velocityPerUnit)
{
    double digits = kLegendLength * velocityPerUnit;
    double decade = 1.0;
    // At 0.006 m/s per unit, 0.24 becomes 2.4 with decade 0.1, which gives 0.2 m/s. Zero never
    // reaches 1, so the step limit ends the loop and the result is 0.
    for (int step = 0; step < kMostDecades && (digits > 10.0 || digits < 1.0); ++step) {
        const bool tooLarge = digits > 10.0;
        digits *= tooLarge ? 0.1 : 10.0;
        decade *= tooLarge ? 10.0 : 0.1;
    }
    return std::floor(digits) * decade;
}

void drawLegendArrow(Picture& picture, long double length, Colour colour)
{
    const Point caption = framePoint(0.03, 0.09);
    const Point tail = pagePoint(caption.x + 0.55 * kFrameWidth, caption.y + 0.01 * kFrameHeight);
    drawArrow(picture, tail, {pageUnits(tail.x + length), tail.y}, colour);
}

} // namespace juvor
