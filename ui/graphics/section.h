#pragma once

#include "core/model/model.h"
#include "platform/window.h"
#include "ui/graphics/page.h"
#include "ui/graphics/plan.h"
#include "ui/graphics/view.h"

#include <optional>
#include <string>
#include <string_view>

/// What the windows that show a vertical section have in common. The corners of a cell are, in this order,
/// lower left, upper left, upper right and lower right.
namespace juvor {

/// The velocity that is drawn one width unit long, as a share of the largest component in the section.
inline constexpr double kVelocityShare = 0.3;

/// From a coordinate in metres to one direction of the page.
struct AxisMapping {
    double origin = 0.0;   ///< m
    double factor = 1.0;   ///< page units per metre
    long double shift = 0; ///< where the origin lies on the page

    long double length(double metres) const { return static_cast<long double>(factor) * metres; }
    int operator()(double metres) const { return pageUnits(length(metres - origin) + shift); }
};

struct SectionMapping {
    AxisMapping x, z;
};

/// From a value to the length of its arrow or the width of its profile.
struct WidthScale {
    double reference = 1.0; ///< the value that is drawn one width unit long
    long double unit = 1;   ///< page units

    long double operator()(double value) const { return static_cast<long double>(value) / reference * unit; }
};

/// Whether a section of this size, m, can be fitted to the page.
bool hasExtent(double width, double height);

/// The edges of a cell that are walls, in red, and those that are bed or surface. With "XCYC" coordinates
/// the ends of the section are marked too.
void drawCellBounds(Picture& picture, const Model& model, Plane plane, Cell cell, const Corners& corners);

/// A green arrow from the centre of a cell; the components are in page units.
void drawCellArrow(Picture& picture, const Corners& corners, long double dx, long double dy);

/// Draws the legend arrow and returns the caption that leads up to it. The pattern takes the number of the
/// section and the arrow's velocity.
std::string drawVelocityLegend(Picture& picture, std::string_view pattern, int section, WidthScale scale);

/// What VarEnlarge or VarShrink multiplies a divisor of widths by; nothing for any other command.
std::optional<double> divisorStep(int id);

platform::MenuItem sectionScaleMenu();

} // namespace juvor
