#pragma once

#include "core/base/loops.h"
#include "core/grid/block_links.h"
#include "tests/support/channel.h"
#include "ui/graphics/page.h"

#include <ostream>
#include <string>
#include <vector>

namespace juvor {

namespace platform {

inline void PrintTo(Point point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

} // namespace platform

/// 70 m by 40 m and 2 m deep, so that each of its 7 by 4 cells is 100 page units square. Its P 2 puts the
/// origin at the lower left of the page.
inline Model basin(int lnumber = 1)
{
    const Channel channel{
        .xnumber = 8, .ynumber = 5, .znumber = 4, .lnumber = lnumber, .length = 70, .width = 40, .level = 2};
    Model model = channel.allocated();
    model.geometry.m_armap.fill(100.0);
    model.display.movey = 0.0;
    return model;
}

enum class Bank { Right, Left };

/// The basin with a branch of three cells' length on one bank, from x = 10 m to 50 m.
inline Model branchedBasin(Bank bank)
{
    const bool right = bank == Bank::Right;
    const auto node = [right](int i, int j) {
        if (i <= 8)
            return Vector3{10.0 * (i - 1), 10.0 * (j - 1)};
        return right ? Vector3{10.0 * j, -10.0 * (i - 8)} : Vector3{60.0 - 10.0 * j, 40.0 + 10.0 * (i - 8)};
    };
    Model model = Channel{.xnumber = 11, .ynumber = 5, .znumber = 4, .bedNode = node}.allocated(
        {.MBNo = 1, .MBSkjot{0, 8}, .MBStart{0, right ? 3 : -3}});
    MultiBlockInit(model.grid, model.settings, model.blocks);
    model.geometry.m_armap.fill(100.0);
    return model;
}

using PointList = std::vector<Point>;

/// The points of each figure of this shape and colour.
inline std::vector<PointList> pointLists(const Picture& picture, platform::Shape shape, Colour colour)
{
    std::vector<PointList> found;
    for (const platform::Figure& figure : picture.figures())
        if (figure.shape == shape && figure.colour == colour)
            found.emplace_back(picture.points(figure).begin(), picture.points(figure).end());
    return found;
}

/// The text that starts at this point, without the blanks at its end; empty if there is none.
inline std::string textAt(const Picture& picture, Point start)
{
    for (const platform::Text& text : picture.texts())
        if (text.start == start)
            return text.characters.substr(0, text.characters.find_last_not_of(' ') + 1);
    return {};
}

inline constexpr Point kCaptionStart{20, 35};

} // namespace juvor
