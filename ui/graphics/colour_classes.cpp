#include "ui/graphics/colour_classes.h"

#include "ui/graphics/title_block.h"

#include <array>

namespace juvor {

using platform::Pattern;

namespace {

// By code.
constexpr std::array kColours{Colour::Background, Colour::Green,    Colour::Blue,      Colour::Black,
                              Colour::Cyan,       Colour::Pink,     Colour::Brown,     Colour::Red,
                              Colour::Yellow,     Colour::PaleGrey, Colour::DarkGrey,  Colour::DarkBlue,
                              Colour::DarkRed,    Colour::DarkPink, Colour::DarkGreen, Colour::DarkCyan,
                              Colour::White};
constexpr std::array kPatterns{
    Pattern::Solid,     Pattern::Blank,     Pattern::Dense1,    Pattern::Dense2,    Pattern::Dense3,
    Pattern::Dense4,    Pattern::Dense5,    Pattern::Dense6,    Pattern::Dense7,    Pattern::Dense8,
    Pattern::Diagonal1, Pattern::Diagonal2, Pattern::Diagonal3, Pattern::Diagonal4, Pattern::Horizontal,
    Pattern::Vertical,  Pattern::Solid};

constexpr std::size_t kLimitLength = 10;

} // namespace

int classOf(const BioData& classes, double value)
{
    int index = classes.count - 1;
    while (index >= 0 && !(classes.limit[index] < value))
        --index;
    return std::min(index + 1, classes.count - 1);
}

platform::Fill fillOf(const BioData& classes, int index)
{
    return {kColours.at(classes.colour[index]), kPatterns.at(classes.pattern[index])};
}

void drawLegend(Picture& picture, const std::vector<LegendEntry>& entries, platform::Font font, bool turned)
{
    // A quarter turn that takes the upright separator onto the turned one, and the left edge to the top.
    const Point separator = framePoint(0.14, 0.21);
    const int top = framePoint(0.0, 1.7).y;
    const auto place = [&](Point upright) {
        return turned ? Point{upright.y - separator.y + separator.x, top - upright.x} : upright;
    };
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const long double rise = 0.09 * static_cast<long double>(index);
        const Point corner = pagePoint(0.08 * kFrameWidth, (0.25 + rise) * kFrameHeight);
        const Point opposite = pagePoint(0.15 * kFrameWidth, (0.34 + rise) * kFrameHeight - 1);
        const std::array box{place(corner), place({opposite.x, corner.y}), place(opposite),
                             place({corner.x, opposite.y})};
        if (entries[index].outlined)
            picture.outlinedArea(box, entries[index].fill);
        else
            picture.area(box, entries[index].fill);
        picture.text(place(opposite), entries[index].label, directed(font, turned));
    }
}

void drawClassLegend(Picture& picture, const BioData& classes, platform::Font font, bool turned)
{
    std::vector<LegendEntry> entries;
    for (int index = 0; index < classes.count; ++index)
        entries.push_back({fillOf(classes, index), label(kLimitLength, "%lf   ", classes.limit[index])});
    drawLegend(picture, entries, font, turned);
}

} // namespace juvor
