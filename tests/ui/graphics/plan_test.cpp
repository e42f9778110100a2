/*
 * Draws the same flume at the origin and at survey coordinates thousands of kilometres away, and
 * requires the plan pictures to agree figure for figure and text for text. flumeAt builds the
 * model, viewOf derives its view, and figuresOf and textsOf turn a picture into plain values that
 * can be compared. The two later tests go the other way, from a page point back to the grid, and
 * use the distant flume alone. Both aim at node (11, 5), whose place on the page is kNodePage:
 * first through an enlargement marked by two clicks, then through clicks in open windows.
 */
#include "tests/support/desktop.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/graphics/section_fixtures.h"
#include "ui/graphics/animation_window.h"
#include "ui/graphics/colour_map_window.h"
#include "ui/graphics/commands.h"
#include "ui/graphics/contour_window.h"
#include "ui/graphics/editor_picture.h"
#include "ui/graphics/graphics_commands.h"
#include "ui/graphics/map_window.h"
#include "ui/workspace.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace juvor {
namespace {

using platform::Shape;
using namespace testing;

/// Survey coordinates: 6,500 km east and 1,200 km north.
constexpr Vector3 kNational{6.5e6, 1.2e6, 0.0};

/// A flume like the example's, 20 m by 2 m, with a sloping bed and a flow that varies across and along it.
/// Its nodes lie 0.5 m by 0.25 m apart, so that they are as exact far from the datum as near it.
Model flumeAt(Vector3 datum)
{
    const Channel flume{.xnumber = 41,
                        .ynumber = 9,
                        .znumber = 5,
                        .length = 20.0,
                        .width = 2.0,
                        .bedNode = [=](int i, int j) {
                            return datum + Vector3{0.5 * (i - 1), 0.25 * (j - 1), -0.01 * i};
                        }};
    // shaped allocates the arrays, so it has to come before the velocities are written.
    Model model = shaped(flume);
    forEachCellInOrder(model.grid.cells(), [&](int i, int j, int k) {
        model.flow.xvel(i, j, k) = 0.3 + 0.05 * j + 0.02 * k;
        model.flow.yvel(i, j, k) = 0.01 * (i % 4);
    });
    // The shifts are fractions of a page of 700 by 400 units: 0.27 gives 189 and 0.5 gives 200,
    // the offsets in kNodePage.
    model.display = {.yscale = 3.0, .movex = 0.27, .movey = 0.5}; // stretched across, and shifted
    return model;
}

View viewOf(const Model& model)
{
    return defaultView(model.display, Plane::Plan, model.settings.FlagPlotVertical);
}

using Figures = std::vector<std::tuple<Shape, Colour, PointList>>;

// Copies the points out through the picture, so that two pictures compare by shape, colour,
// coordinates and drawing order. The fill pattern is not part of the comparison.
Figures figuresOf(const Picture& picture)
{
    Figures found;
    for (const platform::Figure& figure : picture.figures())
        found.emplace_back(figure.shape, figure.colour,
                           PointList(picture.points(figure).begin(), picture.points(figure).end()));
    return found;
}

std::vector<std::pair<Point, std::string>> textsOf(const Picture& picture)
{
    std::vector<std::pair<Point, std::string>> found;
    for (const platform::Text& text : picture.texts())
        found.emplace_back(text.start, text.characters);
    return found;
}

struct PlanWindow {
    const char* name;
    char graph;
    std::function<Picture(Model&)> draw;
    Shape shows; ///< besides the outline
};

Picture colourMap(Model& model)
{
    // Fresh maxima for each call, so that nothing found in the local flume scales the colours of
    // the distant one.
    RunningMaxima maxima;
    const ColourVariable variable = prepareColourMap(model, maxima, ColourVariable::Velocity);
    return colourMapPicture(model, viewOf(model), variable);
}

/// Terrain points beside the nodes, on the same datum as the grid.
Picture gridEditor(const Model& model)
{
    // Node (1, 1) lies on the datum itself, so reading it back gives the terrain the same offset
    // as the grid. The height stays 0, as in both datums used here.
    const Vector3 datum{model.grid.xval(1, 1), model.grid.yval(1, 1)};
    const std::vector<Vector3> terrain{datum + Vector3{1.0, 0.5, 2.0}, datum + Vector3{19.0, 1.5, 3.0}};
    return editorPicture(model, planMapping(model.grid, viewOf(model)), terrain);
}

TEST(PlanWindows, DrawAFlumeInSurveyCoordinatesAsAtTheOrigin)
{
    const ScratchFolder folder;
    const std::vector<PlanWindow> windows{
        {"map", 'g', [](Model& model) { return mapPicture(model, viewOf(model)); }, Shape::Polyline},
        {"map", 'V', [](Model& model) { return mapPicture(model, viewOf(model)); }, Shape::Polyline},
        {"contour map", 'V', [](Model& model) { return contourPicture(model, viewOf(model)); },
         Shape::Spline},
        {"contour map", 'z', [](Model& model) { return contourPicture(model, viewOf(model)); },
         Shape::Spline},
        {"colour map", 'g', colourMap, Shape::Area},
        {"animation", 'g', [](Model& model) { return animationPicture(model, viewOf(model)); },
         Shape::Polyline},
        {"grid editor", 'g', gridEditor, Shape::Marker},
    };
    for (const auto& [name, graph, draw, shows] : windows) {
        SCOPED_TRACE(testing::Message() << name << " " << graph);
        const auto drawn = [&](Vector3 datum) {
            // Each picture gets its own model, because a draw function may change the one it is
            // given.
            Model model = flumeAt(datum);
            model.display.graph = graph;
            return draw(model);
        };
        const Picture local = drawn({});
        const Picture national = drawn(kNational);
        // Two empty pictures would also be equal. These checks make sure that the window has drawn
        // its own content before the comparison counts.
        ASSERT_THAT(local.figures(), SizeIs(Gt(40)));
        ASSERT_THAT(local.figures(), Contains(testing::Field(&platform::Figure::shape, shows)));
        EXPECT_EQ(figuresOf(national), figuresOf(local));
        EXPECT_EQ(textsOf(national), textsOf(local));
    }
}

// Node (11, 5) lies 5 m along and 1 m across: 35 page units a metre, three times that across, beyond the
// shifts of the view.
constexpr Point kNodePage{189 + 175, 200 + 105};

TEST(PlanWindows, TwoPointEnlargementKeepsTheMarkedNodeInSurveyCoordinates)
{
    const ScratchFolder folder;
    const Model model = flumeAt(kNational);
    View view = viewOf(model);
    TwoPointEnlargement enlargement;
    enlargement.begin();
    enlargement.click({kNodePage.x - 50, kNodePage.y - 10}, view);
    ASSERT_TRUE(enlargement.click({kNodePage.x + 50, kNodePage.y + 10}, view));
    const int k = model.display.znode;
    // The node is the midpoint of the two clicks and must stay where it was on the page. The
    // marked box is 100 units wide on a page of 700, hence the scale of 7.
    EXPECT_EQ(PlanLevel(model, planMapping(model.grid, view, k), k).node({11, 5}), kNodePage);
    EXPECT_DOUBLE_EQ(view.xscale, 7.0);
}

TEST(PlanWindows, AClickInSurveyCoordinatesFindsTheNodeUnderIt)
{
    const std::string animation = " Animation window ";
    const std::string editor = " Input Editor ";
    const ScratchFolder folder;
    Desktop desktop;
    Workspace workspace{.model = flumeAt(kNational)};
    workspace.flags.gFlagInit = true;
    for (const int command : {105, 5410})
        openGraphicsWindow(workspace, *findGraphicsCommand(command), nullptr);

    // Nodes are 17.5 units apart along the flume (0.5 m times 35) and 26.25 across (0.25 m times
    // 105), so a click 3 and 2 units off is still nearest to this node.
    desktop.click(animation, {kNodePage.x + 3, kNodePage.y - 2});
    EXPECT_THAT(pointLists(desktop.movable(animation), Shape::Disc, Colour::Green),
                ElementsAre(ElementsAre(kNodePage, _)));
    desktop.click(editor, {kNodePage.x + 3, kNodePage.y - 2});
    // The click is handled by the window, so the hit is read only after the editor has settled.
    desktop.settle(editor);
    EXPECT_EQ(workspace.withModel([&](const Model&) { return workspace.graphics.editorHit; }),
              (Column{11, 5}));
    desktop.closeAll();
    workspace.threads.waitForAll();
}

} // namespace
} // namespace juvor
