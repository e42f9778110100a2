#pragma once

#include "ui/graphics/page.h"

namespace juvor {

/// Two polylines: tail, tip and left barb; then right barb and tip.
void drawArrow(Picture& picture, Point tail, Point tip, Colour colour);

/// The round velocity, m/s, that the legend shows: that of an arrow of 40 page units, cut to one digit.
/// `velocityPerUnit` is what one page unit of an arrow stands for.
double legendVelocity(double velocityPerUnit);

/// The arrow behind the caption of a horizontal title block; its length is in page units.
void drawLegendArrow(Picture& picture, long double length, Colour colour);

} // namespace juvor
