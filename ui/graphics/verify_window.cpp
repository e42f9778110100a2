/*
 * Compares measured profiles with computed ones in a window of its own. loadMeasuredProfiles puts
 * the contents of the file into the workspace, and should run before VerifyProfileThread opens the
 * window that shows them. For each picture, verifyPicture takes the mapping and width scale of the
 * section j = ynode, and drawProfiles sets the profiles side by side, interpolating the model at
 * each measuring position. The user's divisors and projection live in the window and affect the
 * drawing only.
 */
#include "ui/graphics/verify_window.h"

#include "core/results/probe.h"
#include "platform/message_box.h"
#include "ui/graphics/frame.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/title_block.h"
#include "ui/workspace.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace juvor {

using namespace command;

namespace {

// The last number of an entry is a Projection as int; execute casts the chosen one back.
constexpr auto kProjections = std::to_array<Choice>({
    {"~Total", 9124, int(Projection::Speed)},
    {"~X direction", 9125, int(Projection::X)},
    {"~Y direction", 9126, int(Projection::Y)},
    {"~Paralell to plane", 9127, int(Projection::AlongPositions)},
});

constexpr int kMargin = 10;   ///< page units before the first profile
constexpr int kCrossSize = 5; ///< page units from the centre of a cross
constexpr std::size_t kCaptionLength = 45;

using Profiles = std::span<const MeasuredProfile>;

bool isMeasurable(char graph)
{
    // The capital 'V' does not count. computedValues treats every letter but 'c' as velocity and
    // relies on this test having been made before.
    return graph == 'c' || graph == 'v';
}

// The horizontal distance vector, which serves both for the spacing of the profiles and for the
// direction of their line.
Vector3 between(const MeasuredProfile& from, const MeasuredProfile& to)
{
    return {to.x - from.x, to.y - from.y};
}

/// The unit vector along the line of measuring positions, at position p.
Vector3 lineDirection(Profiles profiles, std::size_t p)
{
    // An inner position takes the chord between its two neighbours, an end position that to its
    // only neighbour. For positions (0, 0), (3, 0) and (3, 4) the middle one gets (3, 4) / 5 =
    // (0.6, 0.8). A single position has a chord of no length, where kTiny keeps the division
    // defined and the result is zero.
    const Vector3 chord = between(profiles[p > 0 ? p - 1 : p], profiles[p + 1 < profiles.size() ? p + 1 : p]);
    return chord / (length(chord) + kTiny);
}

// The speed is never negative, but the other projections keep their sign, so their profiles may
// cross to the left of the axis. For a velocity of (3, -4) the four choices give 5, 3, -4 and,
// along (0.6, 0.8), -1.4.
double projected(Vector3 velocity, Projection projection, Vector3 line)
{
    switch (projection) {
    case Projection::X:
        return velocity.x;
    case Projection::Y:
        return velocity.y;
    case Projection::AlongPositions:
        return dot(velocity, line);
    default:
        return length(velocity);
    }
}

/// The selected variable from the bed to the surface. The bed takes the concentration of the cell above it,
/// and the surface the velocity of the cell below it.
std::vector<MeasuredValue> computedValues(const Model& model, const Probe& probe, Projection projection,
                                          Vector3 line)
{
    const Selection selection = selectionOf(model);
    const int top = model.grid.znumber;
    // With znumber = 10 there are 11 levels. Concentration reads cells 2, 2, 3 up to 11, and
    // velocity reads 1, 2 up to 10, 10.
    const auto value = [&](int k) {
        if (selection.graph == 'c')
            return probe.value(model.sediment.conc[selection.lnode], std::max(k, 2));
        const int cell = std::min(k, top);
        return projected({probe.value(model.flow.xvel, cell), probe.value(model.flow.yvel, cell)}, projection,
                         line);
    };
    std::vector<MeasuredValue> values;
    for (int k = 1; k <= top + 1; ++k)
        values.push_back({probe.level(model.grid, k), value(k)});
    return values;
}

/// One profile's place on the page.
struct ProfileAxes {
    int x = 0; ///< of the value 0
    WidthScale width;
    AxisMapping level;

    // The width is added before rounding, so the point is rounded once.
    Point operator()(MeasuredValue at) const { return {pageUnits(x + width(at.value)), level(at.level)}; }
};

void drawOutline(Picture& picture, const ProfileAxes& axes, std::span<const MeasuredValue> values)
{
    std::vector<Point> outline;
    for (const MeasuredValue& value : values)
        outline.push_back(axes(value));
    // Copies rather than references, because the insertion below may move the elements of the
    // vector. There must be at least one value; computedValues delivers znumber + 1.
    const Point bed = outline.front();
    const Point surface = outline.back();
    // From the surface point across to the axis, down the axis to the height of the bed, and back
    // to the first point, which closes the outline.
    outline.insert(outline.end(), {{axes.x, surface.y}, {axes.x, bed.y}, bed});
    picture.polyline(outline, Colour::Blue);
}

void drawCrosses(Picture& picture, const ProfileAxes& axes, std::span<const MeasuredValue> values)
{
    for (const MeasuredValue& value : values) {
        const auto [x, y] = axes(value);
        picture.line({x - kCrossSize, y - kCrossSize}, {x + kCrossSize, y + kCrossSize}, Colour::Red);
        picture.line({x - kCrossSize, y + kCrossSize}, {x + kCrossSize, y - kCrossSize}, Colour::Red);
    }
}

void drawProfiles(Picture& picture, const Model& model, const SectionMapping& mapping, Profiles profiles,
                  const VerifyChoices& choices)
{
    // One scale for all profiles, taken from the computed section and not from the measurements,
    // so that widths can be compared between positions.
    const WidthScale scale = profileScale(model, selectionOf(model), choices.divisors);
    // Kept as long double and rounded for each profile alone, so that rounding errors do not add
    // up along the row.
    long double x = pageUnits(mapping.x.shift + kMargin);
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        // The distance is added before the position is looked up, so a skipped profile still
        // leaves its gap. At 20 page units per metre, positions 3 m and then 5 m apart start at 0,
        // 60 and 160 units from the first.
        if (p > 0)
            x += mapping.x.length(length(between(profiles[p - 1], profiles[p])));
        const std::optional<Probe> probe = Probe::at(model.grid, profiles[p].x, profiles[p].y);
        if (!probe)
            continue;
        const ProfileAxes axes{pageUnits(x), scale, mapping.z};
        drawOutline(picture, axes,
                    computedValues(model, *probe, choices.IndexVerifyProfiles, lineDirection(profiles, p)));
        drawCrosses(picture, axes, profiles[p].values);
    }
}

/// The first measured value gives the reader the scale.
std::string caption(char graph, Profiles profiles)
{
    if (!isMeasurable(graph))
        return fixedText("Select a variable", kCaptionLength);
    // Tested from left to right, so nothing is read from an empty list; the caption then shows 0.
    const double first = profiles.empty() || profiles[0].values.empty() ? 0.0 : profiles[0].values[0].value;
    return label(kCaptionLength, graph == 'c' ? "Conc, prof 1, lev,1 = %lg" : "Velocity, prof 1, lev,1 = %lg",
                 first);
}

WindowKind verifyKind()
{
    const platform::Menu graph{menuItem(kConcentration), menuItem(kVelocityProfiles),
                               platform::submenu("~Projection velocity", withChoices({}, kProjections)),
                               sizeMenu()};
    return {.title = " VerifyProfile ",
            .menu = {moveMenu(), sectionScaleMenu(), platform::submenu("~Graph", graph), timerMenu(),
                     menuItem(kSave)},
            .metafile = "verprof.met",
            .plane = Plane::Longitudinal};
}

class VerifyWindow : public GraphicsWindow {
public:
    explicit VerifyWindow(Workspace& workspace) : GraphicsWindow(workspace, verifyKind()) {}

private:
    Picture draw(Model& model) override
    {
        return verifyPicture(model, view(), memory().measuredProfiles, choices_);
    }

    Redraw execute(int id, Model& model) override
    {
        // Has to come first: changeView knows these two commands as well, but applies them to
        // var_mult_scale, which the profiles do not use. For a variable that is not measurable the
        // command has no effect.
        if (const std::optional<double> step = divisorStep(id)) {
            if (isMeasurable(model.display.graph))
                choices_.divisors.multiply(model.display.graph, *step);
        } else if (const std::optional<int> projection = chosen(kProjections, id)) {
            // A direction along the positions needs two of them; with fewer the previous
            // projection stays.
            const bool hasLine = memory().measuredProfiles.size() >= 2;
            if (hasLine || Projection(*projection) != Projection::AlongPositions)
                choices_.IndexVerifyProfiles = Projection(*projection);
        } else {
            return GraphicsWindow::execute(id, model);
        }
        return Redraw::Yes;
    }

    VerifyChoices choices_;
};

} // namespace

Picture verifyPicture(const Model& model, const View& view, Profiles profiles, const VerifyChoices& choices)
{
    const Selection selection = selectionOf(model);
    const std::optional<SectionMapping> mapping = longitudinalMapping(model.grid, view, selection.ynode);

    Picture picture;
    // Without a mapping or a measurable variable the picture still gets its title block, whose
    // caption asks for a variable in the latter case.
    if (mapping && isMeasurable(selection.graph))
        drawProfiles(picture, model, *mapping, profiles, choices);
    drawTitleBlock(picture, model, sectionTitleBlock("VerifyProfile"), caption(selection.graph, profiles));
    return picture;
}

bool loadMeasuredProfiles(Workspace& workspace, const platform::Window* owner)
{
    // The file is read before withModel is entered, which then only has to move the result. After
    // a failure the profiles loaded earlier stay in place.
    std::optional<std::vector<MeasuredProfile>> profiles = ReadVerify();
    if (profiles)
        workspace.withModel([&](Model&) { workspace.graphics.measuredProfiles = std::move(*profiles); });
    else
        platform::messageBox(owner, "An error occured during reading of the 'verify' file", "Error message",
                             platform::Icon::Error);
    // Still true after the move above, which empties the vector but not the optional.
    return profiles.has_value();
}

void VerifyProfileThread(Workspace& workspace)
{
    // The window is a temporary that lasts until run returns, so the next one starts again with
    // divisors of 1 and Projection::Speed.
    VerifyWindow(workspace).run();
}

} // namespace juvor
