/*
 * Does the arithmetic of the page: it turns computed positions into bounded whole units and
 * handles rectangles, including the one a text may paint. A box starts out inverted, with its low
 * corner at the upper limit, and the operations on boxes rely on that state to recognise
 * emptiness.
 */
#include "ui/graphics/page.h"

#include <algorithm>
#include <cmath>

namespace juvor {

int pageUnits(long double position)
{
    // The range is tested before the cast, since converting a value that int cannot hold is
    // undefined. 12.9 gives 12, -12.9 gives -12 and 3e9 gives 1000000. A NaN fails both
    // comparisons and ends at the positive limit.
    if (std::isless(std::abs(position), static_cast<long double>(kPageLimit)))
        return static_cast<int>(position);
    return std::isless(position, 0.0L) ? -kPageLimit : kPageLimit;
}

void PageBox::take(Point point)
{
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
}

void PageBox::take(const PageBox& other)
{
    // The inverted corners of an empty box would otherwise stretch this one to the page limits.
    if (!other.empty()) {
        take(other.low);
        take(other.high);
    }
}

bool PageBox::overlaps(const PageBox& other) const
{
    // Boxes that merely share an edge count as overlapping.
    return !empty() && !other.empty() && low.x <= other.high.x && other.low.x <= high.x &&
           low.y <= other.high.y && other.low.y <= high.y;
}

bool PageBox::holds(const PageBox& other) const
{
    return low.x <= other.low.x && other.high.x <= high.x && low.y <= other.low.y && other.high.y <= high.y;
}

PageBox PageBox::shifted(Point by) const
{
    return empty() ? *this : PageBox{{low.x + by.x, low.y + by.y}, {high.x + by.x, high.y + by.y}};
}

PageBox textBox(const platform::Text& text)
{
    // When no character is painted, find_last_not_of returns npos, and adding 1 wraps it to 0.
    const std::size_t painted = text.characters.find_last_not_of(' ') + 1; // 0 for blanks only
    if (painted == 0)
        return {};
    const int along = static_cast<int>(std::ceil(0.8 * static_cast<double>(painted * text.font.box.width)));
    const int above = text.font.box.height;
    const int below = text.font.box.height / 4;
    const Point start = text.start;
    // The same extents turned a quarter clockwise. Ten characters in a box 8 wide and 16 high
    // reach 64 along, 16 above and 4 below; from (100, 50) that is (100, 46) to (164, 66) level,
    // and (96, -14) to (116, 50) downwards.
    if (text.font.direction == platform::Direction::Downwards)
        return {{start.x - below, start.y - along}, {start.x + above, start.y}};
    return {{start.x, start.y - below}, {start.x + along, start.y + above}};
}

} // namespace juvor
