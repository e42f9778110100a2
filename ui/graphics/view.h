#pragma once

#include "core/model/settings.h"
#include "ui/graphics/page.h"

namespace juvor {

/// How a window looks at its picture. x and y are the directions of the page, whatever the picture shows.
struct View {
    double xscale = 1.0, yscale = 1.0; ///< zoom
    double movex = 0.0, movey = 0.0;   ///< shift, as fractions of the reference frame
    double var_mult_scale = 1.0;       ///< size of the map's arrows and bars

    /// The shift in page units.
    long double shiftX() const { return kFrameWidth * movex; }
    long double shiftY() const { return kFrameHeight * movey; }
};

/// What lies on the page: x and y, x and z, or y and z.
enum class Plane { Plan, Longitudinal, Cross };

/// The view that the control file asks for. With texts `turned` and the shifts of a control file without P 2,
/// a plan starts beside the title block, as it starts above it otherwise.
View defaultView(const Display& display, Plane plane, bool turned);

/// Carries out a command that moves or scales; false for any other. Back is left to the caller.
bool changeView(View& view, int id);

/// Two clicks mark a stretch of the page, which then grows about its middle to the width of the frame.
class TwoPointEnlargement {
public:
    void begin() { state_ = State::AwaitsFirst; }
    void cancel() { state_ = State::Idle; }
    bool active() const { return state_ != State::Idle; }

    /// True if the click has changed the view. A second click on the first point does not count.
    bool click(Point point, View& view);

private:
    enum class State { Idle, AwaitsFirst, AwaitsSecond };

    State state_ = State::Idle;
    Point first_;
};

/// The page position that a mouse position stands for.
Point clickedPoint(Point mouse, const Display& display);

} // namespace juvor
