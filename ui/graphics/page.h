#pragma once

#include "platform/picture.h"

/// The page of a graphics window: whole units of one pixel, with the origin at the lower left.
namespace juvor {

using platform::Colour;
using platform::Picture;
using platform::Point;

/// The reference frame, W by H, into which a model is fitted and of which shifts and layout are fractions.
/// Their type makes every page position a product in extended precision.
inline constexpr long double kFrameWidth = 700;
inline constexpr long double kFrameHeight = 400;

/// Holds the border, which is 1.4 W by 1.7 H.
inline constexpr platform::Size kWindowSize{984, 684};

/// No page position is further from the origin, so that hundreds of them can be added as integers.
inline constexpr int kPageLimit = 1'000'000;

/// Truncated toward zero and clipped to the page limit. What is not a number lands beyond the window.
int pageUnits(long double position);

inline Point pagePoint(long double x, long double y)
{
    return {pageUnits(x), pageUnits(y)};
}

/// A rectangle of the page, edges included; empty until it takes a point.
struct PageBox {
    Point low{kPageLimit, kPageLimit};
    Point high{-kPageLimit, -kPageLimit};

    bool empty() const { return low.x > high.x || low.y > high.y; }
    void take(Point point);
    void take(const PageBox& other);
    bool overlaps(const PageBox& other) const;
    bool holds(const PageBox& other) const;
    PageBox shifted(Point by) const;
};

/// Where a text may paint: a character of a fixed pitch advances by at most 0.8 of its box's width, and the
/// glyphs stand in the box's height, a quarter of it below the base line. Trailing blanks paint nothing.
PageBox textBox(const platform::Text& text);

/// The point at these fractions of the reference frame.
inline Point framePoint(double x, double y)
{
    return pagePoint(x * kFrameWidth, y * kFrameHeight);
}

} // namespace juvor
