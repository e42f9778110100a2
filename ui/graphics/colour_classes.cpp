/*
 * Sorts values into classes, turns class codes into colours and patterns, and draws the legends
 * for them. A legend is laid out upright first, then moved aside if it would cover the plan, and
 * turned last. The plan's box and the free room are therefore taken back into upright coordinates,
 * so that one set of rules serves both directions.
 */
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
// The position in the table is the code stored in the class records, so reordering either table
// would change how existing records look.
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
    // Looks from the top for the highest limit below the value and takes the class above it. With
    // limits 0, 1 and 2, the value 1 gets class 1, and 5 would get 3 but is held at 2. A NaN is
    // above no limit and ends in class 0.
    while (index >= 0 && !(classes.limit[index] < value))
        --index;
    return std::min(index + 1, classes.count - 1);
}

platform::Fill fillOf(const BioData& classes, int index)
{
    // Here at() throws std::out_of_range for a code outside the tables, which run from 0 to 16.
    return {kColours.at(classes.colour[index]), kPatterns.at(classes.pattern[index])};
}

namespace {

/// Between the legend and the plan, page units.
constexpr int kLegendGap = 14;

/// A quarter turn that takes the upright separator onto the turned one, and the left edge to the top.
class LegendTurn {
public:
    explicit LegendTurn(bool turned) : turned_(turned) {}

    Point operator()(Point upright) const
    {
        // With the separator at (100, 80) and the top at 400, the upright point (30, 90) goes to
        // (110, 370).
        return turned_ ? Point{upright.y - separator_.y + separator_.x, top_ - upright.x} : upright;
    }
    PageBox upright(const PageBox& page) const
    {
        // An empty box has no real corners to turn, so it is passed on unchanged.
        if (!turned_ || page.empty())
            return page;
        PageBox box;
        // The exact inverse of the turn: (110, 370) goes back to (30, 90). Two opposite corners
        // are enough, as a quarter turn keeps the sides parallel to the axes; take() puts low and
        // high in order again.
        for (const Point corner : {page.low, page.high})
            box.take(Point{top_ - corner.y, corner.x - separator_.x + separator_.y});
        return box;
    }

private:
    bool turned_;
    Point separator_ = titleSeparator();
    int top_ = borderHigh().y;
};

struct LegendLayout {
    std::vector<std::array<Point, 4>> boxes;
    std::vector<platform::Text> labels;
};

/// Upright, with the column at the left.
LegendLayout uprightLegend(const std::vector<LegendEntry>& entries, platform::Font font)
{
    LegendLayout layout;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const long double rise = 0.09 * static_cast<long double>(index);
        const Point corner = pagePoint(0.08 * kFrameWidth, (0.25 + rise) * kFrameHeight);
        // Box 0 ends one unit below 0.34 of the frame height, where box 1 begins, so that
        // neighbours do not share an edge.
        const Point opposite = pagePoint(0.15 * kFrameWidth, (0.34 + rise) * kFrameHeight - 1);
        // The corners run round the box, as an outline needs them; crosswise they would give two
        // triangles.
        layout.boxes.push_back({corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}});
        layout.labels.push_back({.start = opposite, .characters = entries[index].label, .font = font});
    }
    return layout;
}

PageBox extentOf(const LegendLayout& layout)
{
    PageBox extent;
    for (const auto& box : layout.boxes)
        for (const Point corner : box)
            extent.take(corner);
    // The labels stand to the right of the boxes and may reach the plan before the boxes do.
    for (const platform::Text& label : layout.labels)
        extent.take(textBox(label));
    return extent;
}

/// How far the column moves along the upright x axis to stand clear of the plan.
int clearingShift(const PageBox& legend, const PageBox& plan, const PageBox& room)
{
    if (!legend.overlaps(plan))
        return 0;
    // For a legend from 40 to 120 and a plan from 100 to 500, the shift to the right is 500 + 14 -
    // 40 = 474 and the one to the left is 100 - 14 - 120 = -34. The right is tried first.
    for (const int shift :
         {plan.high.x + kLegendGap - legend.low.x, plan.low.x - kLegendGap - legend.high.x}) {
        const PageBox moved = legend.shifted({shift, 0});
        if (room.holds(moved) && !moved.overlaps(plan))
            return shift;
    }
    return 0;
}

} // namespace

void drawLegend(Picture& picture, const std::vector<LegendEntry>& entries, platform::Font font, bool turned,
                const PageBox& plan)
{
    const LegendTurn place(turned);
    const LegendLayout layout = uprightLegend(entries, font);
    // Inside the border, above the upright title block or beside the turned one.
    const Point roomLow =
        turned ? Point{titleSeparator().x, borderLow().y} : Point{borderLow().x, titleSeparator().y};
    const Point roomHigh = borderHigh();
    // One unit inside the lines, so that a shifted legend does not touch the border or the
    // separator.
    const PageBox room = place.upright({{roomLow.x + 1, roomLow.y + 1}, {roomHigh.x - 1, roomHigh.y - 1}});
    const int shift = clearingShift(extentOf(layout), place.upright(plan), room);

    // The shift comes before the turn, since it was found along the upright x axis. On a turned
    // page it moves the legend along y.
    const auto moved = [&](Point upright) { return place({upright.x + shift, upright.y}); };
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto& [a, b, c, d] = layout.boxes[index];
        const std::array box{moved(a), moved(b), moved(c), moved(d)};
        if (entries[index].outlined)
            picture.outlinedArea(box, entries[index].fill);
        else
            picture.area(box, entries[index].fill);
        picture.text(moved(layout.labels[index].start), entries[index].label, directed(font, turned));
    }
}

void drawClassLegend(Picture& picture, const BioData& classes, platform::Font font, bool turned,
                     const PageBox& plan)
{
    std::vector<LegendEntry> entries;
    // The last class shows its limit too, although classOf() also puts larger values into it.
    for (int index = 0; index < classes.count; ++index)
        entries.push_back({fillOf(classes, index), label(kLimitLength, "%lf   ", classes.limit[index])});
    drawLegend(picture, entries, font, turned, plan);
}

} // namespace juvor
