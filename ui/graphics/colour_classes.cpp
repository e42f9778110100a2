#include "ui/graphics/colour_classes.h"

#include "ui/graphics/title_block.h"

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

void drawClassLegend(Picture& picture, const BioData& classes, platform::Font font)
{
    for (int index = 0; index < classes.count; ++index) {
        const long double rise = 0.09 * static_cast<long double>(index);
        const Point corner = pagePoint(0.08 * kFrameWidth, (0.25 + rise) * kFrameHeight);
        const Point opposite = pagePoint(0.15 * kFrameWidth, (0.34 + rise) * kFrameHeight - 1);
        picture.box(corner, opposite, fillOf(classes, index));
        picture.text(opposite, label(kLimitLength, "%lf   ", classes.limit[index]), font);
    }
}

} // namespace juvor
