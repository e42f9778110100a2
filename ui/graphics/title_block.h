#pragma once

#include "core/base/format.h"
#include "core/model/model.h"
#include "ui/graphics/page.h"

#include <cmath>
#include <string>
#include <string_view>

namespace juvor {

inline constexpr platform::Font kMapFont{platform::Face::Courier, {12, 20}};
inline constexpr platform::Font kSectionFont{platform::Face::Default, {14, 20}};

inline constexpr std::size_t kTitleLength = 30;

/// Where a window's title block differs from the map's.
struct TitleBlock {
    std::string_view name;
    platform::Font font = kMapFont;
    double titleX = 0.1;       ///< where the case title starts, as a fraction of W
    double turnedTitleY = 1.4; ///< the same for turned texts, as a fraction of H
    bool turns = true;         ///< whether FlagPlotVertical turns it
    bool showsTime = true;     ///< whether a transient free surface adds the simulated time
};

/// The corners of the border round a window's picture, and where the line parts its title block off: across
/// at the separator's height above the upright block, up at its x beside the turned one.
inline Point borderLow()
{
    return framePoint(0.0, 0.01);
}
inline Point borderHigh()
{
    return framePoint(1.4, 1.7);
}
inline Point titleSeparator()
{
    return framePoint(0.14, 0.21);
}

/// The title block of the windows that show a vertical section.
constexpr TitleBlock sectionTitleBlock(std::string_view name)
{
    return {.name = name, .font = kSectionFont, .titleX = 0.4, .turns = false};
}

/// The name, the case title, the date line, the caption unless it is empty, and the border.
void drawTitleBlock(Picture& picture, const Model& model, const TitleBlock& block, std::string caption);

/// Only a text at the start of line 0, 1 or 2 of a title block, counted from the top.
void drawTitleLine(Picture& picture, int line, std::string text, platform::Font font, bool turned);

/// The font running downwards if `turned`.
platform::Font directed(platform::Font font, bool turned);

/// Cut, or filled with blanks, to this length.
std::string fixedText(std::string text, std::size_t length);

/// The formatted text at a fixed length. Unlike format it takes a number that is not finite, and says so.
template <typename... Arguments>
std::string label(std::size_t length, std::string_view pattern, const Arguments&... arguments)
{
    const bool finite = (std::isfinite(static_cast<double>(arguments)) && ...);
    return fixedText(finite ? format(pattern, arguments...) : "Not finite", length);
}

} // namespace juvor
