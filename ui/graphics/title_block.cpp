/*
 * Draws the border of a window's picture and the three text lines of its title block, upright
 * along the bottom or turned along the left side. drawTitleBlock decides once whether the block is
 * turned and hands that on, so that texts, font and separator agree.
 */
#include "ui/graphics/title_block.h"

#include <array>
#include <ctime>
#include <utility>

namespace juvor {

namespace {

constexpr std::array kLineY{0.15, 0.09, 0.03};      ///< fractions of H
constexpr std::array kTurnedLineX{0.1, 0.06, 0.02}; ///< fractions of W
constexpr std::size_t kDateLength = 35;
constexpr std::size_t kDateAndTimeLength = 69;

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct; localtime would hand out a buffer shared by all threads.
    localtime_r(&now, &local);
    std::array<char, 2 * kDateLength> text{};
    // strftime returns the length without the closing null, or 0 if the text does not fit, which
    // gives an empty string.
    return {text.data(), std::strftime(text.data(), text.size(), "JUVOR TAV-VRN    Date: %d %b %Y", &local)};
}

std::string dateLine(const Model& model, bool showsTime)
{
    if (!showsTime || model.settings.FlagTFS != 1)
        return fixedText(today(), kDateLength);
    // The first iteration stands for time 0: Iter = 101 with a step of 0.5 s shows 50.000 sec.
    const double time = double(model.iteration.Iter - 1) * model.settings.TimeStep;
    return fixedText(today() + label(kDateAndTimeLength, "    Comp. time: %9.3lf sec.", time),
                     kDateAndTimeLength);
}

void drawBorder(Picture& picture, bool turned)
{
    const auto [left, bottom] = borderLow();
    const auto [right, top] = borderHigh();
    const Point separator = titleSeparator();
    // The first corner is repeated at the end to close the border.
    picture.polyline({{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}},
                     Colour::Black);
    if (turned)
        picture.line({separator.x, bottom}, {separator.x, top}, Colour::Black);
    else
        picture.line({left, separator.y}, {right, separator.y}, Colour::Black);
}

} // namespace

void drawTitleBlock(Picture& picture, const Model& model, const TitleBlock& block, std::string caption)
{
    const bool turned = block.turns && model.settings.FlagPlotVertical;
    drawTitleLine(picture, 0, std::string(block.name), block.font, turned);
    picture.text(turned ? framePoint(kTurnedLineX[0], block.turnedTitleY)
                        : framePoint(block.titleX, kLineY[0]),
                 fixedText(model.settings.Title, kTitleLength), directed(block.font, turned));
    drawTitleLine(picture, 2, dateLine(model, block.showsTime), block.font, turned);
    if (!caption.empty())
        drawTitleLine(picture, 1, std::move(caption), block.font, turned);
    drawBorder(picture, turned);
}

void drawTitleLine(Picture& picture, int line, std::string text, platform::Font font, bool turned)
{
    // at() throws for a line outside 0 to 2.
    const Point start = turned ? framePoint(kTurnedLineX.at(line), 1.65) : framePoint(0.03, kLineY.at(line));
    picture.text(start, std::move(text), directed(font, turned));
}

platform::Font directed(platform::Font font, bool turned)
{
    font.direction = turned ? platform::Direction::Downwards : platform::Direction::Horizontal;
    return font;
}

std::string fixedText(std::string text, std::size_t length)
{
    text.resize(length, ' ');
    return text;
}

} // namespace juvor
