/*
 * Turns one level of the model into a plan picture and shows it in a window. The picture function
 * reads the user's selection, projects the level's nodes onto the page, draws the outline, and
 * then lets one glyph drawer visit the cells with their page centres. That drawer works out its
 * scales once, at construction, so that arrows and bars of one picture can be compared with each
 * other. The title block comes last, with either the arrow legend or the value of the probe cell
 * as its caption. The window class only supplies menus and settings and hands each request to draw
 * on to the picture function.
 */
#include "ui/graphics/map_window.h"

#include "core/base/loops.h"
#include "ui/graphics/arrow.h"
#include "ui/graphics/menus.h"
#include "ui/graphics/plan.h"
#include "ui/graphics/plan_values.h"
#include "ui/graphics/title_block.h"

#include <algorithm>
#include <cmath>

namespace juvor {

namespace {

constexpr double kBarLean = 0.1;            ///< keeps the bars of one column apart
constexpr double kLeastReference = 1e-5;    ///< keeps the divisor of the bars off zero
constexpr double kPressureReference = 0.25; ///< of the largest pressure
constexpr std::size_t kLegendCaptionLength = 40;

Point centreOf(const Corners& p)
{
    // The mean is taken in whole page units and so drops the fraction: corner x values of 10, 10,
    // 21 and 21 add up to 62 and give 15.
    return {(p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4};
}

/// The first of the sizes with the largest share of the bed.
int dominantSize(const Model& model, int i, int j)
{
    const std::vector<Field2>& bedgrain = model.sediment.bedgrain;
    // Sizes count from 1. With no sizes at all this yields 0, the loop is skipped and no share is
    // read.
    int dominant = std::min(1, model.settings.lnumber);
    for (int size = 2; size <= model.settings.lnumber; ++size)
        if (bedgrain[size](i, j) > bedgrain[dominant](i, j))
            dominant = size;
    return dominant;
}

/// The value whose bar has the full glyph length.
double barReference(const Model& model, const Selection& selection)
{
    const int k = selection.znode;
    // Apart from pressure, cell (3, 3) of the shown level sets the scale: a cell with the same
    // value gets a bar of nearly the full glyph length, one with twice the value a bar twice as
    // long. A variable without cell values falls back to the small constant.
    if (selection.graph != 'p')
        return cellValue(model, selection, {3, 3, k}).value_or(0.0) + kLeastReference;
    double largest = 0.0;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        largest = std::max(largest, std::abs(model.flow.Pres(i, j, k)));
    });
    // With a largest pressure of 200 the reference is about 50, so the strongest bar is some four
    // glyph lengths long.
    return kPressureReference * largest + kLeastReference;
}

/// What the map draws in the cells.
class Glyphs {
public:
    // The members are initialised in the order of their declaration, so selection_ must stay ahead
    // of vmax_ and reference_, which are computed from it. The glyph length is half the mean
    // column width on the frame: with xnumber = 34 and a scale of 1 it is 0.5 * 700 / 35 = 10 page
    // units.
    Glyphs(const Model& model, const View& view)
        : model_(model), selection_(selectionOf(model)),
          length_(0.5 * kFrameWidth * view.var_mult_scale / (model.grid.xnumber + 1)),
          vmax_(largestVelocityComponent(model, selection_.znode)),
          reference_(barReference(model, selection_))
    {
    }

    void draw(Picture& picture, int i, int j, Point centre) const
    {
        // The digits of 'b' are drawn before visibility is tested; the other glyphs need a visible
        // centre. Letters without a branch here, such as 'g', 'h' and 'z', leave the cell blank.
        const Cell cell{i, j, selection_.znode};
        if (selection_.graph == 'b')
            drawDigit(picture, centre, dominantSize(model_, i, j));
        else if (!isVisible(centre))
            return;
        else if (selection_.graph == 's')
            drawDigit(picture, centre, model_.sediment.intBedSediment(i, j));
        else if (selection_.graph == 'V')
            drawVelocity(picture, centre, cell);
        else if (std::string_view("cdep").find(selection_.graph) != std::string_view::npos)
            drawBar(picture, centre, cell);
    }

    /// Draws the legend arrow and gives its caption.
    std::string drawLegend(Picture& picture) const
    {
        const double velocity = legendVelocity(double(vmax_ / length_));
        drawLegendArrow(picture, arrowLength(velocity), Colour::DarkGrey);
        return label(kLegendCaptionLength, "Velocity, level %d,  %g m/s arrow: ", selection_.znode, velocity);
    }

private:
    // Linear in the velocity, sign included: with vmax_ = 2 m/s and length_ = 10, a component of
    // -1 m/s gives -5 page units. The divisor cannot be zero, because the largest component is
    // never reported below 0.1 m/s.
    long double arrowLength(long double velocity) const { return velocity / vmax_ * length_; }

    void drawVelocity(Picture& picture, Point centre, Cell cell) const
    {
        const Point tip = pagePoint(centre.x + arrowLength(model_.flow.xvel(cell)),
                                    centre.y + arrowLength(model_.flow.yvel(cell)));
        drawArrow(picture, centre, tip, Colour::Green);
    }

    void drawBar(Picture& picture, Point centre, Cell cell) const
    {
        // A negative value gives a negative rise, so the bar hangs below the centre; for pressure
        // it also changes colour.
        const long double rise = cellValue(model_, selection_, cell).value_or(0.0) / reference_ * length_;
        const bool suction = selection_.graph == 'p' && rise < 0;
        picture.line(centre, pagePoint(centre.x + kBarLean * rise, centre.y + rise),
                     suction ? Colour::Pink : Colour::Green);
    }

    void drawDigit(Picture& picture, Point centre, int number) const
    {
        picture.text(centre, label(1, "%d", number), directed(kMapFont, model_.settings.FlagPlotVertical),
                     Colour::Green);
    }

    const Model& model_;
    Selection selection_;
    long double length_; ///< page units
    double vmax_;        ///< the velocity component whose arrow has that length, m/s
    double reference_;   ///< the value whose bar has it
};

WindowKind mapKind()
{
    using namespace command;
    const platform::Menu variables = menuItems(
        {kConcentration, kVelocity, kDiffusion, kKineticEnergy, kBedSample, kGrid, kPressure, kDominantSize});
    return {.title = " Map Graphics ",
            .menu = planMenu(variables, {kVarEnlarge, kVarShrink}),
            .metafile = "mapfile.met",
            .section = kZnode,
            .sharedView = &GraphicsMemory::mapView};
}

class MapWindow : public GraphicsWindow {
public:
    explicit MapWindow(Workspace& workspace) : GraphicsWindow(workspace, mapKind()) {}

private:
    Picture draw(Model& model) override { return mapPicture(model, view()); }
};

} // namespace

Picture mapPicture(const Model& model, const View& view)
{
    const Selection selection = selectionOf(model);
    const PlanLevel level(model, planMapping(model.grid, view, selection.znode), selection.znode);
    const Glyphs glyphs(model, view);

    Picture picture;
    // The outline goes in first so that arrows, bars and digits are painted over it.
    level.drawOutline(picture, {.withGrid = selection.graph == 'g', .alongJoints = true});
    forEachColumnInOrder(model.grid.cells(),
                         [&](int i, int j) { glyphs.draw(picture, i, j, centreOf(level.corners(i, j))); });
    const bool hasLegend = selection.graph == 'V' && !model.settings.FlagPlotVertical;
    // Drawing the legend adds its arrow to the picture and returns the caption. As an argument it
    // is evaluated before the title block is drawn. A vertical plot of velocities has no legend
    // and shows the probe value instead.
    drawTitleBlock(picture, model, {.name = "Map"},
                   hasLegend ? glyphs.drawLegend(picture) : probeCaption(model, selection));
    return picture;
}

void MapThread(Workspace& workspace)
{
    MapWindow(workspace).run();
}

} // namespace juvor
