/*
 * Keeps the zoom and shift with which a window shows its picture. defaultView takes them from the
 * display settings, changeView alters them by a table of steps, and TwoPointEnlargement by two
 * clicks, for which clickedPoint first converts the mouse position.
 */
#include "ui/graphics/view.h"

#include "ui/graphics/commands.h"

#include <algorithm>
#include <cstdlib>

namespace juvor {

namespace {

/// What a command does to a view. Opposite steps differ a little, so that going to and fro reaches
/// every view in between.
struct Step {
    // The defaults change nothing, so a table entry names only what its command affects.
    int id = 0;
    double movex = 0.0, movey = 0.0;
    double xtimes = 1.0, ytimes = 1.0;
    double xover = 1.0, yover = 1.0;
    double glyphTimes = 1.0;
};

// Enlarge and Shrink together leave 1.2 / 1.25 = 0.96 of the zoom, and Left and Right a shift of
// 0.02. Higher and Lower cancel out.
constexpr auto kSteps = std::to_array<Step>({
    {.id = command::kLeft, .movex = -0.14},
    {.id = command::kRight, .movex = 0.16},
    {.id = command::kUp, .movey = 0.2},
    {.id = command::kDown, .movey = -0.21},
    {.id = command::kEnlarge, .xtimes = 1.2, .ytimes = 1.2},
    {.id = command::kShrink, .xover = 1.25, .yover = 1.25},
    {.id = command::kThick, .xtimes = 1.2},
    {.id = command::kThin, .xover = 1.25},
    {.id = command::kHigher, .ytimes = 1.25},
    {.id = command::kLower, .yover = 1.25},
    {.id = command::kVarEnlarge, .glyphTimes = 2.1},
    {.id = command::kVarShrink, .glyphTimes = 0.5},
    {.id = command::kPageDown, .xtimes = 0.75, .ytimes = 0.75},
    {.id = command::kCtrlUp, .ytimes = 1.3},
    {.id = command::kCtrlDown, .ytimes = 0.7},
    {.id = command::kCtrlLeft, .xtimes = 0.7},
    {.id = command::kCtrlRight, .xtimes = 1.3},
});

/// Of W: clears the title block that turned texts make a column on the left, 0.14 W wide.
constexpr double kBesideTurnedTitle = 0.2;

void enlargeAbout(View& view, Point centre, double factor)
{
    view.xscale *= factor;
    view.yscale *= factor;
    // Keeps the centre where it is on the page. With a shift of 100, a centre at 300 and a factor
    // of 2, the new shift is 100 - 200 = -100; the centre, now 400 from the origin instead of 200,
    // is again at 300.
    view.movex = double(view.movex - (centre.x - view.shiftX()) * (factor - 1.0) / kFrameWidth);
    view.movey = double(view.movey - (centre.y - view.shiftY()) * (factor - 1.0) / kFrameHeight);
}

} // namespace

View defaultView(const Display& display, Plane plane, bool turned)
{
    View view{.xscale = plane == Plane::Cross ? display.yscale : display.xscale,
              .yscale = plane == Plane::Plan ? display.yscale : display.zscale,
              .movex = display.movex,
              .movey = display.movey};
    // Shifts equal to the defaults of Display count as not given.
    const Display unset;
    if (turned && plane == Plane::Plan && display.movex == unset.movex && display.movey == unset.movey)
        view.movex = kBesideTurnedTitle;
    return view;
}

bool changeView(View& view, int id)
{
    const auto step = std::ranges::find(kSteps, id, &Step::id);
    if (step == kSteps.end())
        return false;
    view.movex += step->movex;
    view.movey += step->movey;
    view.xscale = view.xscale * step->xtimes / step->xover;
    view.yscale = view.yscale * step->ytimes / step->yover;
    view.var_mult_scale *= step->glyphTimes;
    return true;
}

bool TwoPointEnlargement::click(Point point, View& view)
{
    if (state_ == State::Idle)
        return false;
    if (state_ == State::AwaitsFirst) {
        first_ = point;
        state_ = State::AwaitsSecond;
        return false;
    }
    // Height counts double: clicks at (100, 100) and (300, 150) give max(200, 100) = 200, and the
    // page grows by kFrameWidth / 200 about (200, 125).
    const int extent = std::max(std::abs(point.x - first_.x), 2 * std::abs(point.y - first_.y));
    // Avoids a division by zero. The state stays AwaitsSecond, so the next click can still
    // complete the pair.
    if (extent < 1)
        return false;
    enlargeAbout(view, {(first_.x + point.x) / 2, (first_.y + point.y) / 2}, double(kFrameWidth / extent));
    state_ = State::Idle;
    return true;
}

Point clickedPoint(Point mouse, const Display& display)
{
    // The product is formed in long double, so a fractional scale is not cut off before pagePoint.
    const long double scale = display.MouseScale;
    return pagePoint(mouse.x * scale, mouse.y * scale);
}

} // namespace juvor
